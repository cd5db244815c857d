#include "app/KorvoMain.h"

#include "app/About.h"
#include "app/CheckScenesWindow.h"
#include "app/ControllerPicture.h"
#include "app/HelpWindow.h"
#include "app/LinkPart.h"
#include "app/PropertyPanels.h"
#include "app/RecoveryKeeper.h"
#include "app/SceneDocument.h"
#include "app/UserDialogs.h"
#include "app/UserKorvoFolder.h"
#include "app/WindowLayout.h"
#include "app/WindowPlacement.h"
#include "app/widgets/ControlListBox.h"
#include "app/widgets/DropDownList.h"
#include "app/widgets/SpinEdit.h"
#include "editor/ControlIndex.h"
#include "editor/OverviewTexts.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <exception>

namespace korvo {

TFormMain::TFormMain(UserDialogs& dialogs, std::unique_ptr<MidiPorts> midi, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      Links(new LinkPart(this, std::move(midi), settings_)),
      Document(new SceneDocument(this, [this] { return ControlList->itemIndex(); })),
      state_(Document->state())
{
    // A fixed single border: system menu and minimise button, no maximise button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // A scene file dropped anywhere on the window opens (the text boxes take no drops).
    setAcceptDrops(true);
    Placement = new WindowPlacement(this);
    connect(Document, &SceneDocument::changed, this, &TFormMain::UpdateModified);
    ConnectGuarded(Document, &SceneDocument::showStep, &TFormMain::ShowStep);
    const QString recoveryFolder = RecoveryFolder();
    if (!recoveryFolder.isEmpty())
        recovery_ = new RecoveryKeeper(
            QFile::encodeName(recoveryFolder).toStdString(),
            [this](const std::string& message) {
                dialogs_.warn(QStringLiteral("Unsaved scenes cannot be kept for recovery after a crash.\n%1")
                                  .arg(QString::fromLocal8Bit(message.c_str())));
            },
            this);
    BuildLayout();
    FormCreate();
}

TFormMain::~TFormMain() = default;

bool TFormMain::fullyBuilt() const { return Panels->allBuilt(); }

void TFormMain::FormCreate()
{
    Placement->centreOnWorkArea();
    state_.DefaultParams = LoadTextLines(DefaultParamsFileName);
    state_.NoteNames = LoadTextLines(NoteNamesFileName);
    SelDisp->setItemIndex(ItemOf(DisplayMode::CCNoteNumber));
    Panels->placeBeside(ControlList->geometry());
    state_.Bank.CurrentScene = 1;
}

void TFormMain::FormShow()
{
    LoadDefaults(state_.Bank, state_.DefaultParams);
    Picture->checkScene(1);
    SceneButton1Click();
    // The scenes as first shown are the clean state; nothing before it can be undone.
    startedClean_ = true;
    Document->startClean();
    Picture->hideFrame();
    // Asked once the window is on the screen; a file named on the command line is
    // opened after that, so that restored scenes get the save question first.
    QTimer::singleShot(0, this, [this] {
        Guarded([this] { OfferRecovery(); });
        Guarded([this] { OpenFileArgument(); });
        Guarded([this] { StartLiveView(); });
    });
}

void TFormMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    Guarded([this] { FormShow(); });
    Placement->centreOnceFramed();
}

void TFormMain::moveEvent(QMoveEvent* e)
{
    QMainWindow::moveEvent(e);
    Placement->moved();
}

void TFormMain::Quit1Click()
{
    close();
}

void TFormMain::closeEvent(QCloseEvent* e)
{
    // File > Quit, the close box, the system menu and Alt+F4 all ask the same.
    bool close = false;
    RunCommand([&] { close = AskToSaveChanges(); });
    if (close)
        e->accept();
    else
        e->ignore();
}

void TFormMain::Guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        dialogs_.error(QString::fromLocal8Bit(e.what()));
    }
}

void TFormMain::RunCommand(const std::function<void()>& handler)
{
    Guarded([this] { FinishTyping(); });
    Guarded(handler);
}

void TFormMain::FinishTyping()
{
    QWidget* focused = focusWidget();
    if (auto* box = qobject_cast<SpinEdit*>(focused))
        box->finishTyping();
    else if (Panels->isPadNumberBox(focused))
        FinishPadNumber();
}

void TFormMain::ControlListClick()
{
    const int index = ControlList->itemIndex();
    if (index != state_.Selection.current())
        state_.Selection.click(index, ClickWay::Plain);
    state_.SelectedKind = ControlAt(index).kind;
    const PropertyPanels::PanelChange change = Panels->showPanelOf(index);
    Picture->select(state_.Selection.entries(), index);
    ControlList->showSelection(state_.Selection.entries(), index);
    // A fill that rewrites stored values (a number beyond its box's range) is a
    // change of its own, undone as one step.
    RecordStep(QStringLiteral("Select %1").arg(QString::fromStdString(ControlEntryName(index))),
               [&] { FillPanel(index); });

    Panels->keepFocus(change);

    Picture->frameSelected(index == 0);
    ShowOverview();
}

void TFormMain::ControlListUserClick()
{
    SelectControl(ControlList->itemIndex(), ClickWay::Plain);
}

namespace {

ClickWay WayOf(Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ShiftModifier)
        return ClickWay::Run;
    if (modifiers & Qt::ControlModifier)
        return ClickWay::Toggle;
    return ClickWay::Plain;
}

} // namespace

void TFormMain::ControlListModifiedClick(int controlIndex, Qt::KeyboardModifiers modifiers)
{
    SelectControl(controlIndex, WayOf(modifiers));
}

void TFormMain::Label31Click(int controlIndex, Qt::KeyboardModifiers modifiers)
{
    SelectControl(controlIndex, WayOf(modifiers));
}

void TFormMain::SelectControl(int controlIndex, ClickWay way)
{
    state_.Selection.click(controlIndex, way);
    ControlList->setItemIndex(state_.Selection.current());
    ControlListClick();
}

void TFormMain::SelectAllOfThisKind1Click()
{
    state_.Selection.selectAllOfKind();
    ControlListClick();
}

void TFormMain::SceneButton1Click()
{
    // A box of a panel that the scene's "Common" hides finishes its edit (a number
    // beyond the range becomes the bound) for the control it belongs to, before the
    // scene changes; the focus then goes to the first editor of "Common".
    QWidget* left = Panels->panelHolding(focusWidget());
    const bool leaves = left && left != Panels->panel(PropertyPanel::Common);
    if (leaves)
        focusWidget()->clearFocus();
    state_.Bank.CurrentScene = Picture->checkedScene(state_.Bank.CurrentScene);
    ControlList->setItemIndex(0);
    ControlListClick();
    if (leaves)
        Panels->firstEditorOf(Panels->panel(PropertyPanel::Common))->setFocus(Qt::OtherFocusReason);
}

void TFormMain::ShowOverview()
{
    Picture->showOverview(ComputeOverview(state_.Bank, SelDisp->itemIndex(), state_.NoteNames));
    MarkFindings();
}

void TFormMain::CheckScenes1Click()
{
    if (!CheckScenesWindow1) {
        CheckScenesWindow1 = new CheckScenesWindow(this);
        ConnectGuarded(CheckScenesWindow1, &CheckScenesWindow::findingChosen, &TFormMain::ShowSceneControl, Guard::Command);
        ConnectGuarded(CheckScenesWindow1, &CheckScenesWindow::openChanged, &TFormMain::RefreshCheck);
        ConnectGuarded(Document, &SceneDocument::changed, &TFormMain::RefreshCheck);
        // The picture, down to the control area, stays in view.
        Placement->placeBeside(CheckScenesWindow1, centralWidget()->y() + ControlAreaPlace.top);
    }
    CheckScenesWindow1->show();
    CheckScenesWindow1->raise();
    CheckScenesWindow1->activateWindow();
}

void TFormMain::RefreshCheck()
{
    if (CheckScenesWindow1 && CheckScenesWindow1->isVisible()) {
        findings_ = CheckScenes(state_.Bank, state_.NoteNames);
        CheckScenesWindow1->showFindings(findings_);
    } else {
        findings_.clear();
    }
    MarkFindings();
}

void TFormMain::MarkFindings()
{
    Picture->markControls(EntriesWithFindings(findings_, state_.Bank.CurrentScene));
}

void TFormMain::ShowSceneControl(int scene, int controlIndex)
{
    if (scene != state_.Bank.CurrentScene) {
        Picture->checkScene(scene);
        SceneButton1Click();
    }
    SelectControl(controlIndex, ClickWay::Plain);
}

void TFormMain::SelDispChange()
{
    ShowOverview();
}

void TFormMain::KorvoEditorHelp1Click()
{
    if (!HelpWindow1) {
        auto* help = new HelpWindow(this);
        const QString path = HelpFilePath();
        if (!help->load(path)) {
            delete help;
            dialogs_.warn(QStringLiteral("The user manual cannot be read: %1")
                              .arg(path.isEmpty() ? QString::fromLatin1(HelpFileName) : QDir::toNativeSeparators(path)));
            return;
        }
        HelpWindow1 = help;
    }
    HelpWindow1->show();
    HelpWindow1->raise();
    HelpWindow1->activateWindow();
}

void TFormMain::About1Click()
{
    TFormAbout about(this);
    about.exec();
}

} // namespace korvo
