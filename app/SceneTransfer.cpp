/*
 * Moves single scenes between the current scene, the clipboard and JSON files, and swaps or resets
 * scenes and controls. Each change of the bank runs inside SceneDocument::record, so it becomes
 * one undo step and calls reshow_ to show the result. Reading and choosing happen before record,
 * so a failed read or a cancel leaves no step. The scene folder is remembered in the settings
 * after an import or export that succeeds.
 */
#include "app/SceneTransfer.h"

#include "app/EditorSettings.h"
#include "app/SceneDocument.h"
#include "app/UserDialogs.h"
#include "editor/SceneOperations.h"
#include "files/SafeFileWrite.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <algorithm>

namespace korvo {

namespace {

std::string LocalPath(const QString& path)
{
    // Converts to the local 8-bit file-name encoding for the file functions that take a
    // std::string.
    return QFile::encodeName(path).toStdString();
}

// A file name made of the scene's name: letters, digits, blanks, "-" and "_" kept.
QString ExportName(const SceneBank& bank)
{
    QString name = QString::fromStdString(SceneNameAsShown(bank.Current())).trimmed();
    // For example, "Lead/Bass 2" gives "Lead_Bass 2.json". A name that trims to nothing gives
    // "Scene 4.json" when scene 4 is current.
    for (QChar& c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char(' ') && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    if (name.isEmpty())
        name = QStringLiteral("Scene %1").arg(bank.CurrentScene);
    return name + QStringLiteral(".json");
}

} // namespace

SceneTransfer::SceneTransfer(QObject* parent, SceneDocument& document, UserDialogs& dialogs,
                             EditorSettings& settings, std::function<void()> reshow)
    : QObject(parent), document_(document), dialogs_(dialogs), settings_(settings), reshow_(std::move(reshow))
{
}

void SceneTransfer::copyScene() const
{
    const EditorState& s = document_.state();
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(OneSceneJson(s.Bank, s.NoteNames, s.Bank.CurrentScene)));
}

void SceneTransfer::pasteScene()
{
    EditorState& s = document_.state();
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    TSceneRecord scene;
    try {
        // The clipboard text is parsed before record, so text that is not a scene leaves no undo
        // step.
        scene = ReadOneSceneJson(text, s.NoteNames, s.DefaultParams);
    } catch (const SceneSourceError& e) {
        dialogs_.warn(QStringLiteral("The clipboard does not hold a scene (%1).").arg(QString::fromStdString(e.what())));
        return;
    }
    document_.record(QStringLiteral("Paste Scene"), [&] {
        s.Bank.Current() = scene;
        reshow_();
    });
}

void SceneTransfer::swapWith(int scene)
{
    // The current scene and the one given trade places; scene is the other scene's number.
    swap(document_.state().Bank.CurrentScene, scene);
}

void SceneTransfer::swap(int a, int b)
{
    // min and max name the step the same way in both orders, so swap(5, 2) is named "Swap Scenes 2
    // and 5". reshow_ runs only when SwapScenes reports a swap.
    document_.record(QStringLiteral("Swap Scenes %1 and %2").arg(std::min(a, b)).arg(std::max(a, b)), [&] {
        if (SwapScenes(document_.state().Bank, a, b))
            reshow_();
    });
}

void SceneTransfer::importScene()
{
    EditorState& s = document_.state();
    const auto chosen = dialogs_.openSceneSource(settings_.sceneFolder());
    if (!chosen)
        return;
    ImportableScenes file;
    try {
        file = ReadImportableScenes(LocalPath(*chosen), s.NoteNames, s.DefaultParams);
    } catch (const SceneSourceError& e) {
        dialogs_.warn(QString::fromLocal8Bit(e.what()));
        return;
    }
    settings_.rememberSceneFolderOf(*chosen);
    QStringList lines;
    for (const int n : file.held)
        lines << QString::fromStdString(SceneChoiceText(file.bank, n));
    const auto line = dialogs_.chooseFromList(QStringLiteral("Import Scene"),
                                              QStringLiteral("The scene to put in place of Scene %1:")
                                                  .arg(s.Bank.CurrentScene),
                                              lines);
    if (!line)
        return;
    // An index outside held is refused before it is used to index held.
    if (*line < 0 || *line >= static_cast<int>(file.held.size())) {
        dialogs_.warn(QStringLiteral("%1 holds no such scene.").arg(*chosen));
        return;
    }
    // held holds scene numbers counted from 1, hence the - 1 when indexing Scenes.
    const TSceneRecord scene = file.bank.Scenes[static_cast<std::size_t>(file.held[static_cast<std::size_t>(*line)] - 1)];
    document_.record(QStringLiteral("Import Scene"), [&] {
        s.Bank.Current() = scene;
        reshow_();
    });
}

void SceneTransfer::exportScene()
{
    const EditorState& s = document_.state();
    const auto chosen = dialogs_.saveJsonFile(settings_.sceneFolder(), ExportName(s.Bank));
    if (!chosen)
        return;
    // Throws with a message naming the file; the file then keeps what it held.
    WriteFileSafely(LocalPath(*chosen), OneSceneJson(s.Bank, s.NoteNames, s.Bank.CurrentScene));
    // The folder is remembered only when the write did not throw.
    settings_.rememberSceneFolderOf(*chosen);
}

void SceneTransfer::resetControls(const std::vector<int>& controlIndexes)
{
    EditorState& s = document_.state();
    // A single entry names the control in the step. Any other count, empty included, gives a name
    // such as "Reset to Defaults (3)" for three entries.
    const QString name = controlIndexes.size() == 1
                             ? QStringLiteral("Reset %1").arg(QString::fromStdString(ControlEntryName(controlIndexes.front())))
                             : QStringLiteral("Reset to Defaults (%1)").arg(controlIndexes.size());
    document_.record(name, [&] {
        ResetControls(s.Bank, s.DefaultParams, controlIndexes);
        reshow_();
    });
}

void SceneTransfer::resetScene()
{
    EditorState& s = document_.state();
    document_.record(QStringLiteral("Reset Scene %1").arg(s.Bank.CurrentScene), [&] {
        ResetScene(s.Bank, s.DefaultParams);
        reshow_();
    });
}

} // namespace korvo
