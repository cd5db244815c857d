/*
 * Paints the label as its prepared picture, drawn at the top left, or as QLabel paints its text
 * when no picture matches the widget's size.
 */
#include "app/widgets/PrerenderedLabel.h"

#include <QPainter>

namespace korvo {

PrerenderedLabel::PrerenderedLabel(const QString& text, const QImage& picture, QWidget* parent)
    : QLabel(text, parent), picture_(picture)
{
}

void PrerenderedLabel::paintEvent(QPaintEvent* e)
{
    // A smaller picture would leave part of the label unpainted and a larger one would be cut off,
    // so only an exact size is drawn.
    if (picture_.isNull() || picture_.size() != size()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter(this).drawImage(0, 0, picture_);
}

} // namespace korvo
