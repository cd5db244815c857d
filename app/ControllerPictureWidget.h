#pragma once
// Draws the controller picture stretched to the widget's bounds.

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>
#include <future>

namespace korvo {

class ControllerPictureWidget : public QWidget {
    Q_OBJECT
public:
    // With a background (the colour of what lies beneath), the picture at its
    // design size is drawn at once on a thread of its own, while the window builds
    // its other widgets, and kept: the first paint and every repaint under an
    // overlay label copy it. Without one, each paint draws it.
    explicit ControllerPictureWidget(QWidget* parent = nullptr, const QColor& background = QColor());
    ~ControllerPictureWidget() override;

    // The controls' bodies answer the mouse: a left click on one reports its
    // control-list entry, the pointer is a pointing hand over them, and hovering
    // shows summary(entry) as the tooltip.
    void answerBodies(std::function<QString(int)> summary);

signals:
    void clicked();
    void bodyClicked(int controlIndex, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    // The body under a point of the widget, or 0.
    int bodyAt(const QPointF& point) const;

    std::function<QString(int)> summary_; // set when the bodies answer
    int pressedBody_ = 0;
    std::future<QImage> drawing_;
    QImage drawn_;
};

} // namespace korvo
