// The controller seen live: the Controller window, Live View and Learn. The
// work is done by ControllerWindow and LiveViewPart.
#include "app/ControllerPicture.h"
#include "app/ControllerWindow.h"
#include "app/KorvoMain.h"
#include "app/LinkPart.h"
#include "app/LiveViewPart.h"
#include "app/UserDialogs.h"
#include "app/widgets/ControlListBox.h"

#include <QAction>

namespace korvo {

void TFormMain::Controller1Click()
{
    // The window is made on the first click only, and its signals are connected then. Later clicks
    // just refresh it and bring it to the front.
    if (!ControllerWindow1) {
        ControllerWindow1 = new ControllerWindow(this, Links->link(), settings_);
        ConnectGuarded(ControllerWindow1, &ControllerWindow::searchClicked, &TFormMain::ControllerSearchClick);
        ConnectGuarded(ControllerWindow1, &ControllerWindow::pairChosen, [this] {
            // After another pair is chosen, Live View's input is reopened on it. An empty reason
            // means it reopened or was not listening, so only a failure is shown in the window.
            if (const QString why = Live->reopen(); !why.isEmpty())
                ControllerWindow1->showSearchResult(why);
        });
    }
    ControllerWindow1->refresh();
    ControllerWindow1->show();
    ControllerWindow1->raise();
    ControllerWindow1->activateWindow();
}

void TFormMain::ControllerSearchClick()
{
    const LinkResult found = Links->search();
    ControllerWindow1->showSearchResult(found.Ok() ? QStringLiteral("The controller answered.")
                                                   : QString::fromStdString(ReasonText(found)));
    ControllerWindow1->refresh();
}

void TFormMain::LiveView1Click()
{
    const QString why = Live->setLiveView(LiveView1->isChecked());
    // The item is set to the state Live View actually reached, so a failed start unchecks it
    // again. Only that reached state is kept in the settings.
    LiveView1->setChecked(Live->liveView());
    settings_.setLiveView(Live->liveView());
    if (!why.isEmpty())
        dialogs_.warn(QStringLiteral("Live View cannot start.\n") + why);
}

void TFormMain::Learn1Click()
{
    const QString why = Live->setLearn(Learn1->isChecked());
    Learn1->setChecked(Live->learning());
    // LearnOff can be used only while learning is on.
    LearnOff->setEnabled(Live->learning());
    if (!why.isEmpty())
        dialogs_.warn(QStringLiteral("Learn needs the controller.\n") + why);
}

void TFormMain::LearnOffClick()
{
    // Unchecked first, so that Learn1Click turns learning off as a click on the item would.
    Learn1->setChecked(false);
    Learn1Click();
}

void TFormMain::LiveStopped(const QString& why)
{
    // Live View has already turned both modes off. The menu items, LearnOff and the kept setting
    // are brought in line before the reason is shown.
    LiveView1->setChecked(false);
    Learn1->setChecked(false);
    LearnOff->setEnabled(false);
    settings_.setLiveView(false);
    dialogs_.warn(why);
}

// As a click on the scene's button and then on the control's label would.
void TFormMain::Learned(int scene, int controlIndex)
{
    // Nothing changes when the learned scene and control are already shown, so learning the same
    // control again does nothing.
    if (scene != state_.Bank.CurrentScene || ControlList->itemIndex() != controlIndex)
        ShowSceneControl(scene, controlIndex);
}

void TFormMain::StartLiveView()
{
    // Live View starts only if it was kept as on. It goes through the click handler, so a failed
    // start warns, unchecks the item and clears the setting.
    if (!settings_.liveView())
        return;
    LiveView1->setChecked(true);
    LiveView1Click();
}

} // namespace korvo
