// Program entry.
#include "app/ArtworkDrawnByTheBuild.h"
#include "app/ChartCommand.h"
#include "app/CommandLine.h"
#include "app/EditorSettings.h"
#include "app/EditorMidiPorts.h"
#include "app/EnterStartupFolder.h"
#include "app/FontSetUpThread.h"
#include "app/Program.h"
#include "app/QtDialogs.h"
#include "korvo/Version.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char* argv[])
{
    QCoreApplication::setOrganizationName(QLatin1String(korvo::SettingsOrganisation));
    QCoreApplication::setApplicationName(QLatin1String(korvo::SettingsApplication));
    QCoreApplication::setApplicationVersion(QLatin1String(korvo::KorvoVersion));
    // --help and --version work without a display.
    QStringList rawArguments;
    for (int i = 0; i < argc; ++i)
        rawArguments << QString::fromLocal8Bit(argv[i]);
    if (const auto status = korvo::AnswerHelpOrVersion(rawArguments))
        return *status;

    // Text comes next: fontconfig is set up beside QApplication's start.
    korvo::FontSetUpThread fonts;
    // A chart is drawn without a window, so it needs no display.
    const bool chart = korvo::AsksForChart(rawArguments);
    if (chart)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fonts.ready();
    const korvo::CommandLine line = korvo::ReadCommandLine(app.arguments());
    if (line.exitStatus)
        return *line.exitStatus;
    if (!line.chart.isEmpty())
        return korvo::WriteChartCommand(line);
    app.setWindowIcon(korvo::IconDrawnByTheBuild());
    app.setDesktopFileName(QString::fromLatin1(korvo::KorvoDesktopId));
    // May change the working folder: file names from the command line are made
    // absolute before this.
    const QString file = line.file.isEmpty() ? QString() : QFileInfo(line.file).absoluteFilePath();
    korvo::QtDialogs dialogs;
    if (!korvo::EnterStartupFolder(dialogs))
        return 1;
    return korvo::RunEditor(app, dialogs, korvo::EditorMidiPorts(), file);
}
