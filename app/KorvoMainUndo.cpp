// Undo and redo of every change of the scenes, the unsaved-changes state and the
// one question asked before unsaved scenes are replaced.
#include "app/ControllerPicture.h"
#include "app/KorvoMain.h"
#include "app/RecoveryKeeper.h"
#include "app/SceneDocument.h"
#include "app/LinkPart.h"
#include "app/UserDialogs.h"
#include "app/widgets/ControlListBox.h"

#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace korvo {

void TFormMain::RecordStep(const QString& name, const std::function<void()>& action, int mergeKey)
{
    Document->record(name, action, mergeKey);
}

void TFormMain::ShowStep(const StepSelection& selection)
{
    Picture->checkScene(selection.scene);
    ControlList->setItemIndex(selection.controlIndex);
    ControlListClick();
}

void TFormMain::UpdateTitle()
{
    // The file's name, then the program's, as desktop programs do; "[*]" is where
    // the desktop's modified marker goes.
    const QString program = QStringLiteral("Controller editor");
    if (state_.CurrentFileName.empty())
        setWindowTitle(program + QStringLiteral("[*]"));
    else
        setWindowTitle(QFileInfo(QFile::decodeName(state_.CurrentFileName.c_str())).fileName() +
                       QStringLiteral("[*] - ") + program);
}

void TFormMain::UpdateModified()
{
    UpdateTitle();
    const bool modified = state_.Modified();
    setWindowModified(modified);
    // The defaults loaded at start-up are no changes of the user's: nothing is
    // written for them.
    if (recovery_ && startedClean_)
        recovery_->changed(modified, state_.Bank, state_.CurrentFileName);
}

bool TFormMain::AskToSaveChanges()
{
    if (!state_.Modified())
        return true;
    switch (dialogs_.ask(DialogIcon::Warning, SaveChangesQuestion, DialogButtons::YesNoCancel)) {
    case DialogAnswer::Yes:
        // Unsaved scenes are never lost: a cancelled or failed save stops the command.
        return SaveAs();
    case DialogAnswer::No:
        DiscardRecovery();
        return true;
    default:
        return false;
    }
}

void TFormMain::OfferRecovery()
{
    if (!recovery_)
        return;
    recovery_->offerOrphans(dialogs_, [this](const RecoveredScenes& found) {
        RecordStep(QStringLiteral("Restore Unsaved Scenes"), [&] {
            state_.Bank.Scenes = found.Scenes;
            state_.CurrentFileName = found.FileName;
            ControlListClick();
        });
    });
}

void TFormMain::EndOnSignal()
{
    if (recovery_)
        recovery_->writeNow();
    Links->endNow();
    std::fflush(nullptr);
    std::_Exit(0);
}

void TFormMain::DiscardRecovery()
{
    if (recovery_)
        recovery_->discard();
}

} // namespace korvo
