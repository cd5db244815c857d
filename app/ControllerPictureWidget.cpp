#include "app/ControllerPictureWidget.h"

#include "app/ControllerArtwork.h"

#include <QMouseEvent>
#include <QPainter>

namespace korvo {

ControllerPictureWidget::ControllerPictureWidget(QWidget* parent, const QColor& background) : QWidget(parent)
{
    if (!background.isValid())
        return;
    // Drawn over the background, so that showing it is a plain copy of pixels.
    drawing_ = std::async(std::launch::async, [background] {
        QImage image(ControllerPictureWidth, ControllerPictureHeight, QImage::Format_RGB32);
        image.fill(background);
        QPainter p(&image);
        PaintControllerPicture(p, QRectF(image.rect()));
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
