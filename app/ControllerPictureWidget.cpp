#include "app/ControllerPictureWidget.h"

#include "app/ControllerArtwork.h"

#include <QMouseEvent>
#include <QPainter>

namespace korvo {

ControllerPictureWidget::ControllerPictureWidget(QWidget* parent, const QImage& drawn) : QWidget(parent), drawn_(drawn)
{
}

void ControllerPictureWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!drawn_.isNull() && size() == drawn_.size() && devicePixelRatioF() == 1.0)
        p.drawImage(0, 0, drawn_);
    else
        PaintControllerPicture(p, QRectF(rect()));
}

void ControllerPictureWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit clicked();
    QWidget::mouseReleaseEvent(e);
}

} // namespace korvo
