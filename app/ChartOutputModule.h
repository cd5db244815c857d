#pragma once
// The chart's outputs that need Qt's print support and SVG modules: printing
// (QPrinter, QPrintDialog) and .svg pages (QSvgGenerator). They live in a module
// of their own (app/chartoutput/, korvo-chart-output.so in lib/korvo/modules
// beside the program's bin/ folder), loaded when a chart is first printed or
// written as SVG, so that the editor starts without those libraries. Each call
// answers with the reason when the module cannot be loaded.

#include <QString>
#include <functional>

class QIODevice;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace korvo {

// Writes an .svg drawing of width x height to device, painted by paint. An empty
// text, or why nothing was written.
QString WriteSvgDrawing(QIODevice& device, int width, int height, const QString& title,
                        const std::function<void(QPainter&)>& paint);

// An A4 printer named docName: choose sets it up (false: the user cancelled),
// then paint prints on it. An empty text, or why nothing was printed.
QString PrintPages(const QString& docName, const std::function<bool(QPrinter&)>& choose,
                   const std::function<void(QPagedPaintDevice&)>& paint);

// The system's print dialog over parent: true when the user chose to print.
bool ChoosePrinterInDialog(QPrinter& printer, QWidget* parent, const QString& title);

} // namespace korvo
