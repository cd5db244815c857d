#include "app/ControllerPictureWidget.h"

#include "app/ControllerArtwork.h"

#include <QMouseEvent>
#include <QPainter>

namespace korvo {

ControllerPictureWidget::ControllerPictureWidget(QWidget* parent, const QColor& background) : QWidget(parent)
{
    if (!background.isValid())
        return;
    // Drawn over the background, so that showing it is a plain copy of pixels
    // under the few moving parts.
    drawing_ = std::async(std::launch::async, [background] {
        QImage image(ControllerPictureWidth, ControllerPictureHeight, QImage::Format_RGB32);
        image.fill(background);
        QPainter p(&image);
        PaintControllerBase(p, QRectF(image.rect()));
        return image;
    });
}

// A drawing still running ends here, before the application it needs can.
ControllerPictureWidget::~ControllerPictureWidget()
{
    if (drawing_.valid())
        drawing_.wait();
}

void ControllerPictureWidget::paintEvent(QPaintEvent*)
{
    if (drawing_.valid())
        drawn_ = drawing_.get();
    QPainter p(this);
    // Other sizes and high-density screens are drawn for their own pixels.
    if (!drawn_.isNull() && size() == drawn_.size() && devicePixelRatioF() == 1.0) {
        p.drawImage(0, 0, drawn_);
        PaintControllerPose(p, QRectF(rect()), pose_);
    } else {
        PaintControllerPicture(p, QRectF(rect()), pose_);
    }
    if (painted_)
        painted_();
}

void ControllerPictureWidget::setPose(const ControllerPose& pose, std::span<const int> changedLabels)
{
    pose_ = pose;
    const double sx = width() / double(ControllerPictureWidth);
    const double sy = height() / double(ControllerPictureHeight);
    for (const int label : changedLabels) {
        const QRectF area = LiveArea(label);
        if (!area.isEmpty())
            update(QRectF(area.x() * sx, area.y() * sy, area.width() * sx, area.height() * sy).toAlignedRect());
    }
}

void ControllerPictureWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit clicked();
    QWidget::mouseReleaseEvent(e);
}

} // namespace korvo
