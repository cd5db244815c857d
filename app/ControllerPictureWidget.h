#pragma once
// Draws the controller picture stretched to the widget's bounds.

#include <QImage>
#include <QWidget>
#include <functional>

namespace korvo {

class ControllerPictureWidget : public QWidget {
    Q_OBJECT
public:
    // drawn: the picture already drawn at its design size over what lies beneath
    // it; each paint at that size copies its pixels. Without it (or at another size
    // or on a high-density screen) each paint draws the picture.
    explicit ControllerPictureWidget(QWidget* parent = nullptr, const QImage& drawn = QImage());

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
    QImage drawn_;
};

} // namespace korvo
