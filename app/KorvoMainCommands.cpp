// The File and Edit menu commands: scene files, copy and paste of controls,
// numbering the selected controls in sequence, and whole scenes.
#include "app/KorvoMain.h"
#include "app/RecentFilesMenu.h"
#include "app/SceneDocument.h"
#include "app/SceneTransfer.h"
#include "app/UserDialogs.h"
#include "app/widgets/ControlListBox.h"
#include "editor/SelectionEdit.h"
#include "files/SceneFileName.h"

#include <QFile>
#include <QFileInfo>

namespace korvo {

namespace {

// Turns a Qt path into the local 8-bit file name encoding, the form kept in
// state_.CurrentFileName; RememberSceneFile and SaveAs turn it back with QFile::decodeName.
std::string LocalPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

void TFormMain::New1Click()
{
    // Starts new scenes only when AskToSaveChanges returns true, and then refreshes the panel
    // through ControlListClick.
    if (AskToSaveChanges())
        Document->newScenes([this] { ControlListClick(); });
}

void TFormMain::Open1Click()
{
    if (!AskToSaveChanges())
        return;
    // A cancelled dialog gives an empty optional, so nothing is opened.
    if (const auto chosen = dialogs_.openFile(settings_.sceneFolder()))
        OpenSceneFile(*chosen);
}

void TFormMain::OpenSceneFile(const QString& chosen, bool wholeOrNothing)
{
    Document->open(chosen, wholeOrNothing, [this] { ControlListClick(); });
    // Whatever open does, the chosen file is added to the recent files and its folder becomes the
    // start folder for later dialogs.
    RememberSceneFile(LocalPath(chosen));
}

void TFormMain::Save1Click()
{
    // Untitled scenes have no file name yet, so Save goes through the Save As dialog.
    if (state_.CurrentFileName.empty()) {
        SaveAs();
        return;
    }
    SaveTo(state_.CurrentFileName);
}

void TFormMain::Saveas1Click()
{
    SaveAs();
}

bool TFormMain::SaveAs()
{
    // The file being edited, or a stamped name in the folder last used.
    const QFileInfo known(QFile::decodeName(state_.CurrentFileName.c_str()));
    // A relative or empty current name falls back to the remembered scene folder.
    const QString folder = known.isAbsolute() ? known.absolutePath() : settings_.sceneFolder();
    const QString name = state_.CurrentFileName.empty() ? QFile::decodeName(StampedSceneFileName().c_str())
                                                        : known.fileName();
    // A cancelled dialog changes nothing: the next Save of untitled scenes asks again.
    const auto chosen = dialogs_.saveFile(folder, name);
    if (!chosen)
        return false;
    // Returns true only once a path was chosen and written, so callers can tell a save apart from
    // a cancel.
    SaveTo(LocalPath(*chosen));
    return true;
}

void TFormMain::SaveTo(const std::string& path)
{
    Document->saveTo(path);
    RememberSceneFile(path);
}

void TFormMain::RememberSceneFile(const std::string& path)
{
    const QString file = QFile::decodeName(path.c_str());
    // The recent list is updated before fill() so that the menu shows the new entry at once.
    settings_.addRecentFile(file);
    settings_.rememberSceneFolderOf(file);
    RecentFiles->fill();
}

void TFormMain::Copy1Click()
{
    CopyControl(state_.Clipboard, state_.Bank.Current(), state_.SelectedKind, ControlList->itemIndex());
}

void TFormMain::Peast1Click()
{
    // Onto each selected control.
    RecordStep(QStringLiteral("Paste"), [this] {
        bool matches = false;
        for (int entry : state_.Selection.entries())
            matches = PasteControl(state_.Clipboard, state_.Bank.Current(), state_.SelectedKind, entry) || matches;
        if (matches)
            ControlListClick();
    });
}

void TFormMain::NumberInSequence1Click()
{
    // Kept outside the lambda so that the message is shown only after the undo step has been
    // recorded.
    SequenceResult result;
    RecordStep(QStringLiteral("Number in Sequence"), [&] {
        result = NumberInSequence(state_.Bank.Current(), state_.Selection.entries());
        if (result.numbered > 0)
            ControlListClick();
    });
    if (!result.message.empty())
        dialogs_.inform(QString::fromStdString(result.message));
}

void TFormMain::CopyScene1Click()
{
    Scenes->copyScene();
}

void TFormMain::PasteScene1Click()
{
    Scenes->pasteScene();
}

void TFormMain::SwapSceneWithClick(int scene)
{
    Scenes->swapWith(scene);
}

void TFormMain::ScenesDropped(int from, int to)
{
    Scenes->swap(from, to);
}

void TFormMain::ImportScene1Click()
{
    Scenes->importScene();
}

void TFormMain::ExportScene1Click()
{
    Scenes->exportScene();
}

void TFormMain::ResetToDefaults1Click()
{
    // The selected controls, or with "Common" selected the common settings; none
    // resets nothing.
    const std::vector<int>& selected = state_.Selection.entries();
    if (!selected.empty())
        Scenes->resetControls(selected);
}

void TFormMain::ResetScene1Click()
{
    Scenes->resetScene();
}

} // namespace korvo
