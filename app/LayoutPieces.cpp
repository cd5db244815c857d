/*
 * Provides the fonts, the fixed black text and the outlined shapes that the main window's fixed
 * layout is drawn with. ShapeWidget paints a fill and a one-pixel outline and lets mouse events
 * pass through to the widgets under it.
 */
#include "app/LayoutPieces.h"

#include <QPainter>
#include <QPalette>

namespace korvo {

QFont ArialPixels(int pixels, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void FixedText(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, Qt::black); // in every colour group
    w->setPalette(p);
}

ShapeWidget::ShapeWidget(QWidget* parent, QColor fill, int radius) : QWidget(parent), fill_(fill), radius_(radius)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, radius_ > 0);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(fill_);
    // The rectangle is inset by half a pixel so the one-pixel pen lies on whole pixels inside the
    // widget rather than being cut in half at its edges.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (radius_ > 0)
        p.drawRoundedRect(r, radius_, radius_);
    else
        p.drawRect(r);
}

} // namespace korvo
