/*
 * Runs the --chart command without a window. PrintedDialogs stands in for the editor's dialogs, so
 * start-up problems go to standard error and any question is answered Cancel. WriteChartCommand
 * makes both paths absolute before the start-up folder is entered, loads the note names and the
 * defaults into a fresh bank, reads the scene file over them, and hands the bank to WriteChart.
 * The exit status tells failures apart: 2 for the scene file, 1 for the start-up files or the
 * chart.
 */
#include "app/ChartCommand.h"

#include "app/ChartExport.h"
#include "app/CommandLine.h"
#include "app/EditorSettings.h"
#include "app/EnterStartupFolder.h"
#include "app/UserDialogs.h"
#include "files/SceneFile.h"
#include "files/SceneFileError.h"
#include "scene/DefaultParams.h"
#include "scene/TextLines.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <exception>

namespace korvo {

namespace {

void PrintError(const QString& text)
{
    std::fprintf(stderr, "%s: %s\n", SettingsApplication, text.toLocal8Bit().constData());
}

// Without a window every message goes to standard error and nothing is asked.
class PrintedDialogs : public UserDialogs {
public:
    // Every question is printed and answered Cancel, so no step waits for a reply that cannot
    // come.
    DialogAnswer ask(DialogIcon, const QString& text, DialogButtons) override
    {
        PrintError(text);
        return DialogAnswer::Cancel;
    }
    void inform(const QString&) override {}
    void warn(const QString& text) override { PrintError(text); }
    void error(const QString& text) override { PrintError(text); }
    // With no window, no file can be chosen: each picker answers with nothing.
    std::optional<QString> openFile(const QString&) override { return std::nullopt; }
    std::optional<QString> saveFile(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> saveChartFile(const QString&, const QString&) override { return std::nullopt; }
    bool choosePrinter(QPrinter&) override { return false; }
};

} // namespace

int WriteChartCommand(const CommandLine& line)
{
    // Both names mean the folder the command was given in, which the start-up
    // folder may replace as the working folder.
    const QString out = QFileInfo(line.chart).absoluteFilePath();
    const QString file = QFileInfo(line.file).absoluteFilePath();
    PrintedDialogs dialogs;
    // A false return ends the command with status 1; its reasons were already printed through
    // dialogs.
    if (!EnterStartupFolder(dialogs))
        return 1;
    SceneBank bank;
    NoteNames notes;
    try {
        notes = LoadTextLines(NoteNamesFileName);
        // The defaults fill the bank first, so the scene file read below lands over them.
        LoadDefaults(bank, LoadTextLines(DefaultParamsFileName));
    } catch (const std::exception& e) {
        PrintError(QString::fromLocal8Bit(e.what()));
        return 1;
    }
    try {
        const std::string path = QFile::encodeName(file).toStdString();
        // A folder is refused before any reading, with its reason in the same message form as a
        // read error.
        if (QFileInfo(file).isDir())
            throw SceneFileError(CannotOpenMessage(path, "it is a folder, not a scene file"));
        try {
            ReadSceneFile(path, bank);
        } catch (const SceneFileError& e) {
            // Rewrapped so the message names the file; the outer catch prints it and returns 2.
            throw SceneFileError(CannotOpenMessage(path, e.what()));
        }
    } catch (const SceneFileError& e) {
        PrintError(QString::fromLocal8Bit(e.what()));
        return 2;
    }
    // Without --scene, chartScene is 0: an .svg or .png shows scene 1, and onlyThatScene is false,
    // so a .pdf holds all four scenes. With --scene 3, both use scene 3 and the .pdf holds that
    // page alone.
    const int scene = line.chartScene == 0 ? 1 : line.chartScene;
    const QString problem = WriteChart(out, {bank, notes, line.chartDisplay, scene, line.chartScene != 0});
    if (!problem.isEmpty()) {
        PrintError(problem);
        return 1;
    }
    return 0;
}

} // namespace korvo
