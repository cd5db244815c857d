#pragma once
// Draws the controller picture stretched to the widget's bounds, its knobs,
// sliders, pads and keys as the live view last placed them.

#include "app/ControllerArtwork.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <span>

namespace korvo {

class ControllerPictureWidget : public QWidget {
    Q_OBJECT
public:
    // drawn: the picture without its moving parts (PaintControllerBase), already
    // drawn at its design size over what lies beneath it; each paint at that size
    // copies its pixels and draws the moving parts over them. Without it (or at
    // another size or on a high-density screen) each paint draws the whole picture.
    explicit ControllerPictureWidget(QWidget* parent = nullptr, const QImage& drawn = QImage());

    // The controls' bodies answer the mouse: a left click on one reports its
    // control-list entry, the pointer is a pointing hand over them, and hovering
    // shows summary(entry) as the tooltip.
    void answerBodies(std::function<QString(int)> summary);
    // The controls as they stand now; only the areas of the controls under the
    // given overlay labels (indexes into OverlayLabelPlaces) are painted again.
    void setPose(const ControllerPose& pose, std::span<const int> changedLabels);
    const ControllerPose& pose() const { return pose_; }

    // Called after each paint (the live-view benchmark's timing).
    void onPainted(std::function<void()> painted) { painted_ = std::move(painted); }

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
    QImage drawn_; // without the moving parts
    ControllerPose pose_;
    std::function<void()> painted_;
};

} // namespace korvo
