/*
 * Writes chart files by their extension and paints paged output. WriteChart checks the extension
 * and opens a QSaveFile. Each format then takes its own path: a QPdfWriter fed by PaintChartPages,
 * the loaded SVG module painting one page, or an image holding only the picture. Every path ends
 * in commit, so a failure leaves any file already at that path as it was. PageOf builds a scene's
 * page content from the source each time it is needed.
 */
#include "app/ChartExport.h"

#include "app/ChartOutputModule.h"
#include "app/ChartPainter.h"
#include "app/ControllerArtwork.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace korvo {

namespace {

// An .svg page is drawn on an A4 proportioned box of this width.
constexpr int SvgWidth = 1000;
// With 20 units of margin on each side, the .svg page is painted in a 960 x 1374 box.
constexpr int SvgHeight = 1414;

ChartPage PageOf(const ChartSource& source, int scene)
{
    return MakeChartPage(source.bank, scene, source.display, source.notes);
}

QString Named(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

void PaintChartPages(QPagedPaintDevice& device, const ChartSource& source)
{
    QPainter painter(&device);
    const QRectF area(0, 0, device.width(), device.height());
    bool first = true;
    // Scenes run from 1 to SceneCount; with onlyThatScene only source.scene is painted, so scene 2
    // alone gives a one-page document.
    for (int scene = 1; scene <= SceneCount; ++scene) {
        if (source.onlyThatScene && scene != source.scene)
            continue;
        // newPage is called before every page except the first, so no blank page leads the
        // document.
        if (!first)
            device.newPage();
        first = false;
        PaintChartPage(painter, area, PageOf(source, scene));
    }
}

QString WriteChart(const QString& path, const ChartSource& source)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Compared in lower case, so "Chart.PDF" is written as a .pdf.
    if (suffix != QLatin1String("pdf") && suffix != QLatin1String("svg") && suffix != QLatin1String("png"))
        return QStringLiteral("A chart is written as a .pdf, .svg or .png file, not as \"%1\".").arg(Named(path));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("The chart cannot be written to \"%1\": %2").arg(Named(path), file.errorString());
    bool painted = true;
    if (suffix == QLatin1String("pdf")) {
        QPdfWriter pdf(&file);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
        pdf.setTitle(QStringLiteral("Korvo scene chart"));
        pdf.setCreator(QStringLiteral("korvo-editor"));
        PaintChartPages(pdf, source);
    } else if (suffix == QLatin1String("svg")) {
        const ChartPage page = PageOf(source, source.scene);
        const QString problem =
            WriteSvgDrawing(file, SvgWidth, SvgHeight, QStringLiteral("Korvo scene chart"), [&](QPainter& painter) {
                PaintChartPage(painter, QRectF(20, 20, SvgWidth - 40, SvgHeight - 40), page);
            });
        if (!problem.isEmpty())
            return QStringLiteral("The chart cannot be written to \"%1\": %2").arg(Named(path), problem);
    } else {
        // The .png holds the picture alone, at ChartImageScale times its design size, without the
        // page's heading or table.
        QImage image(ControllerPictureWidth * ChartImageScale, ControllerPictureHeight * ChartImageScale,
                     QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            PaintChartPicture(painter, QRectF(image.rect()), PageOf(source, source.scene));
        }
        painted = image.save(&file, "PNG");
    }
    // Nothing reaches path unless painting succeeded and commit replaced the file whole.
    if (!painted || !file.commit())
        return QStringLiteral("The chart cannot be written to \"%1\": %2").arg(Named(path), file.errorString());
    return {};
}

} // namespace korvo
