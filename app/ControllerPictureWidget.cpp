#include "app/ControllerPictureWidget.h"

#include <QMouseEvent>
#include <QPainter>

namespace korvo {

ControllerPictureWidget::ControllerPictureWidget(QWidget* parent, const QImage& drawn) : QWidget(parent), drawn_(drawn)
{
}

void ControllerPictureWidget::paintEvent(QPaintEvent*)
{
    {
        QPainter p(this);
        if (!drawn_.isNull() && size() == drawn_.size() && devicePixelRatioF() == 1.0) {
            p.drawImage(0, 0, drawn_);
            PaintControllerPose(p, QRectF(rect()), pose_);
        } else {
            PaintControllerPicture(p, QRectF(rect()), pose_);
        }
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
