#pragma once
// A label that paints a picture of its text drawn beforehand (by the build)
// instead of the text, so that showing it loads no font; the text stays its own,
// for accessibility. Without a picture of its size it paints as QLabel does.

#include <QImage>
#include <QLabel>

namespace korvo {

class PrerenderedLabel : public QLabel {
public:
    PrerenderedLabel(const QString& text, const QImage& picture, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QImage picture_;
};

} // namespace korvo
