#include "app/widgets/OverlayLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTextDocument>

namespace korvo {

OverlayLabel::OverlayLabel(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    // A click puts the keyboard focus here, out of any box of the panel it replaces
    // (mousePressEvent). Not through Qt::ClickFocus: QLabel gives every label that
    // can take the focus a text control of its own, and building 45 of them was the
    // largest part of the window's start-up.
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
}

void OverlayLabel::setCaption(const QString& caption)
{
    caption_ = caption;
    QString shown = caption;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setText(shown);
}

void OverlayLabel::setOpaque(bool opaque)
{
    setAutoFillBackground(opaque);
    update();
}

void OverlayLabel::setFlash(bool flash)
{
    if (flash == flash_)
        return;
    flash_ = flash;
    update();
}

void OverlayLabel::setMarked(bool marked)
{
    if (marked_ == marked)
        return;
    marked_ = marked;
    update();
}

void OverlayLabel::paintEvent(QPaintEvent*)
{
    // The text laid out as QLabel does for a label with a text control (as these
    // labels had), so that it looks the same: one document serves every label.
    static QTextDocument* const document = [] {
        auto* d = new QTextDocument; // kept to the program's end
        d->setUndoRedoEnabled(false);
        d->setDocumentMargin(0);
        return d;
    }();
    // Emptied first: each setting lays out again what the document holds.
    document->clear();
    document->setDefaultFont(font());
    QTextOption option = document->defaultTextOption();
    option.setAlignment(alignment());
    option.setWrapMode(QTextOption::WordWrap);
    document->setDefaultTextOption(option);
    const QRectF area = contentsRect();
    document->setTextWidth(area.width());
    document->setPlainText(text());
    const qreal height = document->documentLayout()->documentSize().height();
    const QRect laid =
        QRectF(area.x(), area.y() + qMax((area.height() - height) / 2, qreal(0)), area.width(), area.height())
            .toAlignedRect();

    QStyleOption style;
    style.initFrom(this);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = style.palette;
    if (foregroundRole() != QPalette::Text && isEnabled())
        context.palette.setColor(QPalette::Text, context.palette.color(foregroundRole()));
    QPainter painter(this);
    if (flash_) {
        // A faint light and a pale frame, so that lime and black captions stay
        // readable and the mark's orange stays apart.
        painter.fillRect(rect(), QColor(255, 220, 80, 60));
        painter.setPen(QPen(QColor(255, 238, 150), 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    if (marked_) {
        // Orange stands out on the dark controls and on the white keys alike, and
        // from the blue of the selected label.
        painter.setPen(QPen(QColor(255, 120, 0), 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    painter.translate(laid.topLeft());
    painter.setClipRect(laid.translated(-laid.x(), -laid.y()));
    document->documentLayout()->draw(&painter, context);
}

void OverlayLabel::mousePressEvent(QMouseEvent* e)
{
    setFocus(Qt::MouseFocusReason); // as Qt::ClickFocus would, for any button
    pressed_ = e->button() == Qt::LeftButton;
    QLabel::mousePressEvent(e);
}

void OverlayLabel::mouseReleaseEvent(QMouseEvent* e)
{
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    const Qt::KeyboardModifiers modifiers = e->modifiers();
    pressed_ = false;
    QLabel::mouseReleaseEvent(e);
    if (click)
        emit clicked(modifiers);
}

} // namespace korvo
