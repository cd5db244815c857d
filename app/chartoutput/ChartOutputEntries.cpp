// The entries of the chart output module (see app/ChartOutputModule.h): the only
// code of the editor that uses Qt's print support and SVG modules. Only these
// symbols are exported.
#include <QIODevice>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSvgGenerator>
#include <functional>

#define KORVO_ENTRY extern "C" __attribute__((visibility("default")))

KORVO_ENTRY bool KorvoWriteSvg(QIODevice* device, int width, int height, const QString* title,
                               const std::function<void(QPainter&)>* paint)
{
    QSvgGenerator svg;
    svg.setOutputDevice(device);
    svg.setSize(QSize(width, height));
    svg.setViewBox(QRect(0, 0, width, height));
    svg.setTitle(*title);
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    (*paint)(painter);
    return painter.end();
}

KORVO_ENTRY bool KorvoPrintPages(const QString* docName, const std::function<bool(QPrinter&)>* choose,
                                 const std::function<void(QPagedPaintDevice&)>* paint)
{
    QPrinter printer;
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(*docName);
    if (!(*choose)(printer))
        return false;
    (*paint)(printer);
    return true;
}

KORVO_ENTRY bool KorvoChoosePrinter(QPrinter* printer, QWidget* parent, const QString* title)
{
    QPrintDialog dialog(printer, parent);
    dialog.setWindowTitle(*title);
    return dialog.exec() == QDialog::Accepted;
}
