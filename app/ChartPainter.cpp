#include "app/ChartPainter.h"

#include "app/ControllerArtwork.h"
#include "app/OverlayLabelPlaces.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <numeric>

namespace korvo {

namespace {

// Where the picture lies in the window: label places are given in the window's
// coordinates.
constexpr QPointF PictureOrigin(38, 26);

// A page is laid out on this width; its height follows the area's proportions.
constexpr qreal PageWidth = 1000;
constexpr qreal ColumnGap = 24;
constexpr qreal CellPadding = 4;

const QColor LimeText(0, 255, 0);
const QColor LabelGround(25, 25, 25);
const QColor HeadFill(225, 225, 225);
const QColor GridLine(160, 160, 160);

QString Shown(const std::string& bytes)
{
    QString text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QFont ArialOf(qreal pixels, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(1, qRound(pixels)));
    font.setBold(bold);
    return font;
}

// Lines a section takes: its caption, its heads (two lines) and its rows.
int LinesOf(const ChartSection& s)
{
    return static_cast<int>(s.rows.size()) + 3;
}

// The widest word of a head: heads break between words onto two lines.
qreal WidestWord(const QFontMetricsF& metrics, const QString& head)
{
    qreal widest = 0;
    for (const QString& word : head.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

// The sections before the second column starts: the split that keeps the longer
// column shortest.
std::size_t SplitPoint(const std::vector<ChartSection>& sections, int& longest)
{
    int total = 0;
    for (const ChartSection& s : sections)
        total += LinesOf(s) + 1;
    std::size_t best = sections.size();
    longest = total;
    int left = 0;
    for (std::size_t k = 0; k < sections.size(); ++k) {
        left += LinesOf(sections[k]) + 1;
        const int worst = std::max(left, total - left);
        if (worst < longest) {
            longest = worst;
            best = k + 1;
        }
    }
    return best;
}

// Paints a section from top within width, lines of lineHeight; the text shrinks
// when its columns would not fit.
qreal PaintSection(QPainter& p, const ChartSection& s, qreal left, qreal top, qreal width, qreal lineHeight)
{
    const qreal fontPixels = lineHeight * 0.62;
    QFont font = ArialOf(fontPixels);
    QFont bold = ArialOf(fontPixels, true);
    // Each column as wide as its widest text, then all scaled to fill the width.
    std::vector<qreal> widths(s.heads.size(), 0);
    const QFontMetricsF boldMetrics(bold, p.device());
    const QFontMetricsF metrics(font, p.device());
    for (std::size_t c = 0; c < s.heads.size(); ++c) {
        widths[c] = WidestWord(boldMetrics, Shown(s.heads[c]));
        for (const auto& row : s.rows)
            if (c < row.size())
                widths[c] = std::max(widths[c], metrics.horizontalAdvance(Shown(row[c])));
        widths[c] += 2 * CellPadding;
    }
    const qreal needed = std::accumulate(widths.begin(), widths.end(), qreal(0));
    if (needed > width) {
        const qreal shrink = width / needed;
        font = ArialOf(fontPixels * shrink);
        bold = ArialOf(fontPixels * shrink, true);
    }
    for (qreal& w : widths)
        w *= width / needed;

    p.setFont(bold);
    p.setPen(Qt::black);
    p.drawText(QRectF(left, top, width, lineHeight), Qt::AlignLeft | Qt::AlignBottom, Shown(s.caption));
    qreal y = top + lineHeight;
    auto row = [&](const std::vector<std::string>& cells, bool head) {
        const qreal height = head ? 2 * lineHeight : lineHeight;
        if (head)
            p.fillRect(QRectF(left, y, width, height), HeadFill);
        p.setFont(head ? bold : font);
        qreal x = left;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const QRectF cell(x, y, widths[c], height);
            p.setPen(QPen(GridLine, 0.5));
            p.drawRect(cell);
            p.setPen(Qt::black);
            if (c < cells.size())
                p.drawText(cell.adjusted(CellPadding, 0, -CellPadding, 0),
                           Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, Shown(cells[c]));
            x += widths[c];
        }
        y += height;
    };
    row(s.heads, true);
    for (const auto& cells : s.rows)
        row(cells, false);
    return y;
}

} // namespace

void PaintChartPicture(QPainter& painter, const QRectF& target, const ChartPage& page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(target.topLeft());
    painter.scale(target.width() / ControllerPictureWidth, target.height() / ControllerPictureHeight);
    PaintControllerPicture(painter, QRectF(0, 0, ControllerPictureWidth, ControllerPictureHeight));
    // The labels as the window lays them over the picture, in its font.
    painter.setFont(ArialOf(13));
    for (std::size_t i = 0; i < OverlayLabelPlaces.size(); ++i) {
        const OverlayLabelPlace& place = OverlayLabelPlaces[i];
        const QRectF box(place.left - PictureOrigin.x(), place.top - PictureOrigin.y(), place.width, place.height);
        const QString text = Shown(page.labels[i]);
        const int flags = Qt::AlignCenter | Qt::TextWordWrap;
        if (place.lime && !text.isEmpty()) {
            // Lime text reaches past a black key onto the white ones: it keeps a dark
            // ground of its own.
            painter.setPen(Qt::NoPen);
            painter.setBrush(LabelGround);
            const QRectF laid = QFontMetricsF(painter.font()).boundingRect(box, flags, text);
            painter.drawRoundedRect(laid.adjusted(-2, 0, 2, 0), 3, 3);
        }
        painter.setPen(place.lime ? LimeText : QColor(Qt::black));
        painter.drawText(box, flags, text);
    }
    painter.restore();
}

void PaintChartPage(QPainter& painter, const QRectF& area, const ChartPage& page)
{
    painter.save();
    const qreal scale = area.width() / PageWidth;
    const qreal pageHeight = area.height() / scale;
    painter.translate(area.topLeft());
    painter.scale(scale, scale);

    painter.setPen(Qt::black);
    painter.setFont(ArialOf(30, true));
    const QRectF headingBox(0, 0, PageWidth, 44);
    painter.drawText(headingBox, Qt::AlignLeft | Qt::AlignTop, Shown(page.heading));

    const qreal pictureHeight = PageWidth * ControllerPictureHeight / ControllerPictureWidth;
    const QRectF picture(0, headingBox.bottom(), PageWidth, pictureHeight);
    PaintChartPicture(painter, picture, page);

    int longest = 0;
    const std::size_t split = SplitPoint(page.sections, longest);
    const qreal tableTop = picture.bottom() + 16;
    const qreal lineHeight = std::min<qreal>(26, (pageHeight - tableTop) / std::max(longest, 1));
    const qreal columnWidth = (PageWidth - ColumnGap) / 2;
    qreal y = tableTop;
    for (std::size_t k = 0; k < page.sections.size(); ++k) {
        if (k == split)
            y = tableTop;
        const qreal left = k < split ? 0 : columnWidth + ColumnGap;
        y = PaintSection(painter, page.sections[k], left, y, columnWidth, lineHeight) + lineHeight;
    }
    painter.restore();
}

} // namespace korvo
