/*
 * Loads the chart-output library on first use and forwards three calls to it. Loaded resolves the
 * library's three entry points once, in a function-local static, and keeps either all three or
 * none, with the load error kept as the reason. Each wrapper passes its arguments by pointer
 * across the library boundary. When an entry is missing, WriteSvgDrawing and PrintPages return
 * that reason, and ChoosePrinterInDialog answers false.
 */
#include "app/ChartOutputModule.h"

#include "files/InstalledDataFolder.h"

#include <QFile>
#include <QLibrary>

namespace korvo {

namespace {

using WriteSvgEntry = bool (*)(QIODevice*, int, int, const QString*, const std::function<void(QPainter&)>*);
using PrintPagesEntry = bool (*)(const QString*, const std::function<bool(QPrinter&)>*,
                                 const std::function<void(QPagedPaintDevice&)>*);
using ChoosePrinterEntry = bool (*)(QPrinter*, QWidget*, const QString*);

struct Module {
    WriteSvgEntry writeSvg = nullptr;
    PrintPagesEntry printPages = nullptr;
    ChoosePrinterEntry choosePrinter = nullptr;
    // Empty whenever all three entries resolved.
    QString problem; // why it could not be loaded
};

// Loaded once, on the GUI thread, and kept to the program's end.
const Module& Loaded()
{
    // The static is set up on the first call only, so a failed load is never retried; every later
    // call gets the same Module.
    static const Module module = [] {
        Module m;
        QLibrary library(QFile::decodeName((InstalledModuleFolder() / "korvo-chart-output.so").c_str()));
        if (library.load()) {
            m.writeSvg = reinterpret_cast<WriteSvgEntry>(library.resolve("KorvoWriteSvg"));
            m.printPages = reinterpret_cast<PrintPagesEntry>(library.resolve("KorvoPrintPages"));
            m.choosePrinter = reinterpret_cast<ChoosePrinterEntry>(library.resolve("KorvoChoosePrinter"));
        }
        // If any entry is missing, all are cleared, so each wrapper needs to check only its own
        // pointer.
        if (!m.writeSvg || !m.printPages || !m.choosePrinter) {
            m = {};
            m.problem = QStringLiteral("The chart printing and SVG module cannot be loaded: %1").arg(library.errorString());
        }
        return m;
    }();
    return module;
}

} // namespace

QString WriteSvgDrawing(QIODevice& device, int width, int height, const QString& title,
                        const std::function<void(QPainter&)>& paint)
{
    const Module& m = Loaded();
    if (!m.writeSvg)
        return m.problem;
    return m.writeSvg(&device, width, height, &title, &paint) ? QString() : QStringLiteral("The drawing failed.");
}

QString PrintPages(const QString& docName, const std::function<bool(QPrinter&)>& choose,
                   const std::function<void(QPagedPaintDevice&)>& paint)
{
    const Module& m = Loaded();
    if (!m.printPages)
        return m.problem;
    // Once the module is loaded, this returns an empty text whether the user printed or cancelled
    // in choose.
    m.printPages(&docName, &choose, &paint);
    return {};
}

bool ChoosePrinterInDialog(QPrinter& printer, QWidget* parent, const QString& title)
{
    const Module& m = Loaded();
    // With no module, the dialog is never shown and the answer is false.
    return m.choosePrinter && m.choosePrinter(&printer, parent, &title);
}

} // namespace korvo
