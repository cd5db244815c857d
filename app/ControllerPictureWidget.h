#pragma once
// Draws the controller picture stretched to the widget's bounds, its knobs,
// sliders, pads and keys as the live view last placed them.

#include "app/ControllerArtwork.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>
#include <future>
#include <span>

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

    // The controls as they stand now; only the areas of the controls under the
    // given overlay labels (indexes into OverlayLabelPlaces) are painted again.
    void setPose(const ControllerPose& pose, std::span<const int> changedLabels);
    const ControllerPose& pose() const { return pose_; }

    // Called after each paint (the live-view benchmark's timing).
    void onPainted(std::function<void()> painted) { painted_ = std::move(painted); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    std::future<QImage> drawing_;
    QImage drawn_; // without the moving parts
    ControllerPose pose_;
    std::function<void()> painted_;
};

} // namespace korvo
