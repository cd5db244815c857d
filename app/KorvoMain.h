#pragma once
// The main window: the controller picture with its overlay labels, the scene
// buttons, the control list and the property panels, and the menus. Its parts
// (the scene document, the picture, the panels, the link, Open Recent, the
// placement) own their widgets and state; each handler hands its work to them.

#include "app/EditorSettings.h"
#include "app/MenuTable.h"
#include "device/DeviceLink.h"
#include "editor/BankSnapshot.h"
#include "editor/EditorState.h"
#include "editor/PropertyBindings.h"
#include "editor/SceneCheck.h"
#include "scenetext/ChartContent.h"

#include <QMainWindow>
#include <span>
#include <concepts>
#include <functional>
#include <vector>

class QLabel;
class QMenu;
class QUrl;
class QWidget;

namespace korvo {

class CheckScenesWindow;
class ControlListBox;
class ControllerPicture;
class ControllerWindow;
class LiveViewPart;
class DropDownList;
class HelpWindow;
class MidiMonitor;
class LinkPart;
class PropertyPanels;
class RecentFilesMenu;
class RecoveryKeeper;
class SceneDocument;
class SceneTransfer;
class UserDialogs;
class WindowPlacement;

class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    // Runs the start-up steps. Throws FileOpenError when a start-up file cannot be
    // read. The controller is looked for on the given MIDI service.
    TFormMain(UserDialogs& dialogs, std::unique_ptr<MidiPorts> midi, QWidget* parent = nullptr);
    ~TFormMain() override;

    EditorState& state() { return state_; }
    const EditorState& state() const { return state_; }

    // The MIDI service, the pair found, the capture ring, the image.
    DeviceLink& link();

    // A termination signal: unsaved changes go to the recovery file at once, the
    // MIDI ports are closed, and the program ends with status 0 without questions.
    [[noreturn]] void EndOnSignal();

    // The selected control-list entries, in list order: one or more controls of
    // one kind, or "Common" (0) alone.
    const std::vector<int>& selectedControls() const { return state_.Selection.entries(); }

    // Once its first paint is on the screen the window makes what it does not show
    // yet (the panels of the other kinds of control); true when that is done.
    bool fullyBuilt() const;

    // A scene file (an absolute path) to open once the window is up and the
    // recovery question, if any, is answered.
    void openAtStart(const QString& path) { startFile_ = path; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    // Handlers, named after their element and event.
    void FormCreate();
    void FormShow();
    void Quit1Click();
    // Shows the list's selected entry and the selection it belongs to (an entry
    // outside the selection becomes the only one selected).
    void ControlListClick();
    // A plain click on a list entry, by the user.
    void ControlListUserClick();
    // A click with Ctrl or Shift on a list entry.
    void ControlListModifiedClick(int controlIndex, Qt::KeyboardModifiers modifiers);
    // An overlay label or a control's body, by the entry it stands for.
    void Label31Click(int controlIndex, Qt::KeyboardModifiers modifiers);
    void SelectControl(int controlIndex, ClickWay way);
    void SelectAllOfThisKind1Click();
    void NumberInSequence1Click();
    void SceneButton1Click();
    void SelDispChange();
    void About1Click();
    void KorvoEditorHelp1Click();

    // Property editing: every editor of the panels stores through its binding.
    void StoreEdit(PropertyEditor editor);
    void FillPanel(int controlIndex);

    // Pad number entry.
    void RxSpinButton1TopClick();
    void RxSpinButton1BottomClick();
    void SelPadAssignTypeChange();
    void EditPadCCNumberChange();
    void StepPadNumberBy(int step);

    // Copy and paste.
    void Copy1Click();
    void Peast1Click();

    // Whole scenes: handed to SceneTransfer.
    void CopyScene1Click();
    void PasteScene1Click();
    void SwapSceneWithClick(int scene);
    void ScenesDropped(int from, int to);
    void ImportScene1Click();
    void ExportScene1Click();
    void ResetToDefaults1Click();
    void ResetScene1Click();

    // Scene files.
    void New1Click();
    void Open1Click();
    void Save1Click();
    void Saveas1Click();
    bool SaveAs();
    void SaveTo(const std::string& path);
    // The one way a scene file is opened: by File > Open, the command line, a drop
    // and Open Recent. The scenes, the name Save writes, no unsaved changes.
    // wholeOrNothing: a file that cannot be read whole changes nothing (else a
    // short file has replaced what it holds, as File > Open always did).
    void OpenSceneFile(const QString& path, bool wholeOrNothing = false);
    void OpenFileArgument();
    void OpenRecentClick(const QString& path);
    void OpenDropped(const QList<QUrl>& urls);
    // A file just opened or saved: first in Open Recent, its folder the dialogs' start.
    void RememberSceneFile(const std::string& path);

    // Charts of the scenes, with the labels of the display mode shown.
    void ExportChart1Click();
    void PrintChart1Click();
    ChartDisplay ChartDisplayShown() const;

    // Communication with the controller.
    void ReadSceneData1Click();
    void SendSceneData1Click();
    void MIDIServiceClick(MidiService service);
    void VerifyafterSend1Click();
    void MIDIMonitor1Click();

    // The controller seen live (KorvoMainLive.cpp): the Controller window, Live
    // View, Learn (Esc turns it off).
    void Controller1Click();
    void ControllerSearchClick();
    void LiveView1Click();
    void Learn1Click();
    void LearnOffClick();
    void LiveStopped(const QString& why);
    void Learned(int scene, int controlIndex);
    void StartLiveView(); // at start-up, when it was on last time

    // The scene check: Edit > Check Scenes opens its window; while it is open the
    // check runs again as the scenes change, and the labels of the current scene's
    // controls with findings are marked.
    void CheckScenes1Click();
    void RefreshCheck();
    void MarkFindings();
    // A finding chosen, or a control learned: its scene and control selected as a
    // click on the scene's button and then on the control would.
    void ShowSceneControl(int scene, int controlIndex);

    // Undo and redo: an action that may change the scenes is one undo step
    // (SceneDocument::record); a step put back shows its scene and control.
    void RecordStep(const QString& name, const std::function<void()>& action, int mergeKey = -1);
    void ShowStep(const StepSelection& selection);

    // The unsaved-changes state: the title's marker and the recovery file follow it.
    void UpdateModified();
    void UpdateTitle();
    // The one save question: true when the caller may go on (Yes and a successful
    // Save as, or No); false for Cancel or a save that did not happen.
    bool AskToSaveChanges();
    void DiscardRecovery();
    // At start-up: scenes left unsaved by an editor that is no longer running.
    void OfferRecovery();

    void BuildLayout();
    void BuildMenu();
    void BuildUndoRedo(QMenu* edit);
    void BuildSwapSceneWith(QMenu* edit);
    using Row = MenuRow<TFormMain>;
    static std::span<const Row> Menus();
    void BuildTabOrder();
    // A panel's editors were made: their handlers, and the tab order again.
    void ConnectEditors(PropertyPanel panel);
    // The overview of the display mode chosen on the picture's labels and buttons.
    void ShowOverview();
    // Runs a handler; an error that escapes it is shown and the program goes on.
    void Guarded(const std::function<void()>& handler);
    // How a connected handler runs: guarded, or as a command (RunCommand).
    enum class Guard { Handler, Command };
    // The one way a handler is connected to a signal: a handler of this window,
    // taking the signal's arguments, or a call without arguments.
    template <class Sender, class Signal, class... Args>
    void ConnectGuarded(Sender* sender, Signal signal, void (TFormMain::*handler)(Args...), Guard guard = Guard::Handler)
    {
        connect(sender, signal, this, [this, handler, guard](Args... args) {
            RunGuarded(guard, [&] { (this->*handler)(args...); });
        });
    }
    template <class Sender, class Signal, std::invocable Call>
    void ConnectGuarded(Sender* sender, Signal signal, Call call, Guard guard = Guard::Handler)
    {
        connect(sender, signal, this, [this, call, guard] { RunGuarded(guard, call); });
    }
    void RunGuarded(Guard guard, const std::function<void()>& handler)
    {
        guard == Guard::Command ? RunCommand(handler) : Guarded(handler);
    }
    // A command of a menu item, a shortcut or a button: FinishTyping, then the
    // handler, guarded.
    void RunCommand(const std::function<void()>& handler);
    // The box with the focus takes the nearer bound for a number beyond its range
    // and stores it, as leaving the box does, so that what a command saves or sends
    // is what the panel shows.
    void FinishTyping();
    // The pad number box in Control Change mode: a number beyond 0..127 becomes the
    // nearer bound.
    void FinishPadNumber();
    void RepaintNow();

    UserDialogs& dialogs_;
    EditorSettings settings_;
    LinkPart* Links;
    SceneDocument* Document;
    EditorState& state_; // the document's
    RecoveryKeeper* recovery_ = nullptr;
    QString startFile_; // opened once the window is up

    bool shownOnce_ = false;
    // The scenes as first shown are set: from then on changes are kept for recovery.
    bool startedClean_ = false;
    // The panel is being filled: what its editors store goes to the current control
    // only. Blanking: editors whose field differs among the selected controls are
    // emptied, which stores nothing.
    bool filling_ = false;
    bool blanking_ = false;

    HelpWindow* HelpWindow1 = nullptr; // made by the first Help > Korvo Editor Help
    ControllerWindow* ControllerWindow1 = nullptr; // made by the first Communication > Controller…
    LiveViewPart* Live = nullptr;
    QAction* LiveView1 = nullptr;
    QAction* Learn1 = nullptr;
    QAction* LearnOff = nullptr;
    MidiMonitor* MidiMonitor1 = nullptr; // made by the first Communication > MIDI Monitor
    CheckScenesWindow* CheckScenesWindow1 = nullptr; // made by the first Edit > Check Scenes
    std::vector<Finding> findings_; // shown in it

    // The parts of the window.
    WindowPlacement* Placement = nullptr;
    ControllerPicture* Picture = nullptr;
    RecentFilesMenu* RecentFiles = nullptr;
    PropertyPanels* Panels = nullptr;
    SceneTransfer* Scenes = nullptr;

    // Components, named as in the layout; tests find them by objectName.
    ControlListBox* ControlList = nullptr;
    QLabel* StaticText1 = nullptr;
    DropDownList* SelDisp = nullptr;
};

} // namespace korvo
