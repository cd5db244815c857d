/*
 * Paints the controller picture and turns mouse events over the controls' bodies into clicks,
 * pointer shapes and tooltips. A paint copies the prepared base image and adds the moving parts
 * when that image matches the widget's size at a device pixel ratio of 1; otherwise it draws the
 * whole picture. setPose stores the pose and invalidates only the changed controls' areas, scaled
 * from design coordinates to the widget. Body lookups scale the point the opposite way.
 */
#include "app/ControllerPictureWidget.h"

#include "app/ControllerArtwork.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace korvo {

ControllerPictureWidget::ControllerPictureWidget(QWidget* parent, const QImage& drawn) : QWidget(parent), drawn_(drawn)
{
}

void ControllerPictureWidget::paintEvent(QPaintEvent*)
{
    {
        // The painter's scope ends before painted_ runs, so the callback comes after painting is
        // finished.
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
    // Design coordinates to widget pixels: at 1426 pixels wide, sx is 2, and an area at x 100 is
    // repainted from x 200.
    const double sx = width() / double(ControllerPictureWidth);
    const double sy = height() / double(ControllerPictureHeight);
    for (const int label : changedLabels) {
        const QRectF area = LiveArea(label);
        if (!area.isEmpty())
            update(QRectF(area.x() * sx, area.y() * sy, area.width() * sx, area.height() * sy).toAlignedRect());
    }
}

void ControllerPictureWidget::answerBodies(std::function<QString(int)> summary)
{
    summary_ = std::move(summary);
    setMouseTracking(true);
}

int ControllerPictureWidget::bodyAt(const QPointF& point) const
{
    // Bodies answer only after answerBodies; a zero size would otherwise divide by zero.
    if (!summary_ || width() <= 0 || height() <= 0)
        return 0;
    return ControlBodyAt(QPointF(point.x() * ControllerPictureWidth / width(),
                                 point.y() * ControllerPictureHeight / height()));
}

void ControllerPictureWidget::mousePressEvent(QMouseEvent* e)
{
    // Any other button clears the pressed body, so its release cannot complete a click.
    pressedBody_ = e->button() == Qt::LeftButton ? bodyAt(e->position()) : 0;
    QWidget::mousePressEvent(e);
}

void ControllerPictureWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        // Emitted for every left release, whether or not it lands on a body.
        emit clicked();
        // A press and a release on the same body is a click on it.
        const int body = bodyAt(e->position());
        if (body != 0 && body == pressedBody_)
            emit bodyClicked(body, e->modifiers());
    }
    pressedBody_ = 0;
    QWidget::mouseReleaseEvent(e);
}

void ControllerPictureWidget::mouseMoveEvent(QMouseEvent* e)
{
    if (summary_) {
        const Qt::CursorShape shape = bodyAt(e->position()) != 0 ? Qt::PointingHandCursor : Qt::ArrowCursor;
        if (cursor().shape() != shape)
            setCursor(shape);
    }
    QWidget::mouseMoveEvent(e);
}

bool ControllerPictureWidget::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip && summary_) {
        auto* help = static_cast<QHelpEvent*>(e);
        const int body = bodyAt(help->pos());
        if (body != 0)
            QToolTip::showText(help->globalPos(), summary_(body), this);
        else
            QToolTip::hideText();
        // The event counts as handled even without a body, once the tooltip is hidden.
        return true;
    }
    return QWidget::event(e);
}

} // namespace korvo
