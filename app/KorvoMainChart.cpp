// The chart commands: File > Export Chart and File > Print Chart.
#include "app/ChartExport.h"
#include "app/ChartOutputModule.h"
#include "app/KorvoMain.h"
#include "app/UserDialogs.h"
#include "app/widgets/DropDownList.h"

#include <QFileInfo>

namespace korvo {

ChartDisplay TFormMain::ChartDisplayShown() const
{
    // The display mode chosen on the window; "all" while none is.
    const int mode = SelDisp->itemIndex();
    if (mode >= 0 && mode < static_cast<int>(DisplayModeItems.size()))
        return {false, static_cast<DisplayMode>(mode)};
    return {};
}

void TFormMain::ExportChart1Click()
{
    // Beside the scene file being edited, named after it.
    const QFileInfo known(QFile::decodeName(state_.CurrentFileName.c_str()));
    const QString folder = known.isAbsolute() ? known.absolutePath() : settings_.sceneFolder();
    const QString name = (known.isAbsolute() ? known.completeBaseName() : QStringLiteral("Korvo scenes")) +
                         QStringLiteral(" chart.pdf");
    const auto chosen = dialogs_.saveChartFile(folder, name);
    if (!chosen)
        return;
    const QString problem =
        WriteChart(*chosen, {state_.Bank, state_.NoteNames, ChartDisplayShown(), state_.Bank.CurrentScene});
    if (!problem.isEmpty())
        dialogs_.warn(problem);
}

void TFormMain::PrintChart1Click()
{
    const QString problem = PrintPages(
        QStringLiteral("Korvo scene chart"), [this](QPrinter& printer) { return dialogs_.choosePrinter(printer); },
        [this](QPagedPaintDevice& printer) {
            PaintChartPages(printer, {state_.Bank, state_.NoteNames, ChartDisplayShown(), state_.Bank.CurrentScene});
        });
    if (!problem.isEmpty())
        dialogs_.warn(problem);
}

} // namespace korvo
