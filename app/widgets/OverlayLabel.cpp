#include "app/widgets/OverlayLabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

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

void OverlayLabel::layOutText()
{
    const QString text = this->text();
    const QFont font = this->font();
    const int width = contentsRect().width();
    const Qt::Alignment alignment = this->alignment() & Qt::AlignHorizontal_Mask;
    if (width == laidWidth_ && alignment == laidAlignment_ && text == laidText_ && font == laidFont_)
        return;
    laidText_ = text;
    laidFont_ = font;
    laidWidth_ = width;
    laidAlignment_ = alignment;
    paragraphs_.clear();
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WordWrap);
    qreal y = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        auto layout = std::make_unique<QTextLayout>(paragraph, font);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            // A word wider than the label starts at its left edge, as in a document.
            if (line.naturalTextWidth() > width)
                line.setLineWidth(line.naturalTextWidth());
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout->endLayout();
        paragraphs_.push_back(std::move(layout));
    }
    laidHeight_ = y;
}

void OverlayLabel::paintEvent(QPaintEvent*)
{
    layOutText();
    const QRectF area = contentsRect();
    const QRect laid =
        QRectF(area.x(), area.y() + qMax((area.height() - laidHeight_) / 2, qreal(0)), area.width(), area.height())
            .toAlignedRect();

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
    QStyleOption style;
    style.initFrom(this);
    const bool ownColour = foregroundRole() != QPalette::Text && isEnabled();
    painter.setPen(style.palette.color(ownColour ? foregroundRole() : QPalette::Text));
    painter.translate(laid.topLeft());
    painter.setClipRect(QRect(QPoint(0, 0), laid.size()));
    for (const auto& paragraph : paragraphs_)
        paragraph->draw(&painter, QPointF(0, 0));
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
