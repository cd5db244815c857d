#pragma once
// Small pieces the parts of the main window build their fixed layout from: a
// widget put at its pixel place under its name, the window's fixed colours and
// fonts, and the outlined shapes drawn behind the controls.

#include "app/WindowLayout.h"

#include <QColor>
#include <QFont>
#include <QWidget>

namespace korvo {

inline const QColor WindowColour(0, 128, 192);

// Arial at a size in pixels (the layout is in pixels).
QFont ArialPixels(int pixels, bool bold = false);

// Names a widget and puts it at its place in its parent.
template <class W>
W* Place(W* w, const char* name, int left, int top, int width, int height)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(left, top, width, height);
    return w;
}
template <class W>
W* Place(W* w, const char* name, const Box& box)
{
    return Place(w, name, box.left, box.top, box.width, box.height);
}

// Text on the window's own fixed colours (the blue, the grey of the control area)
// is black, whatever the desktop's palette: its colours come from one source.
void FixedText(QWidget* w);

// A filled rectangle with a thin outline, optionally rounded; clicks go through it.
class ShapeWidget : public QWidget {
public:
    ShapeWidget(QWidget* parent, QColor fill, int radius);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor fill_;
    int radius_;
};

} // namespace korvo
