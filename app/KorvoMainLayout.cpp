// The main window put together: the client area, its parts in their stacking
// order (places from app/WindowLayout.h), the control list, the display selector,
// the menus and the tab order.
#include "app/ControllerPicture.h"
#include "app/KorvoMain.h"
#include "app/LayoutPieces.h"
#include "app/LinkPart.h"
#include "app/LiveViewPart.h"
#include "app/MenuTable.h"
#include "app/PropertyPanels.h"
#include "app/RecentFilesMenu.h"
#include "app/SceneDocument.h"
#include "app/SceneTransfer.h"
#include "app/TextConversion.h"
#include "app/widgets/ControlListBox.h"
#include "app/widgets/DropDownList.h"
#include "editor/ControlIndex.h"
#include "editor/ListItems.h"
#include "editor/SelectionEdit.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QUndoStack>
#include <algorithm>
#include <functional>
#include <utility>
#include <string_view>

namespace korvo {

namespace {

// The client area, painted in the window's blue. The colour stays out of its
// palette: every child would inherit it as its own window colour, from which the
// style draws the outlines of lists, boxes and buttons, and their focus outline
// (the highlight's blue) would no longer stand out from them.
class ClientArea : public QWidget {
public:
    using QWidget::QWidget;
    // Runs once, when the first paint has reached the screen.
    std::function<void()> afterFirstPaint;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), WindowColour);
        if (afterFirstPaint)
            QTimer::singleShot(0, this, std::exchange(afterFirstPaint, {}));
    }
};

} // namespace

void TFormMain::BuildLayout()
{
    setWindowTitle(QStringLiteral("Controller editor"));
    auto* client = new ClientArea(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(ClientWidth, ClientHeight);
    client->setFont(ArialPixels(14));
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    Picture = new ControllerPicture(client);
    ConnectGuarded(Picture, &ControllerPicture::controlClicked, &TFormMain::Label31Click, Guard::Command);
    Picture->showSummaries([this](int controlIndex) {
        return QString::fromLatin1(ControlSummary(state_.Bank.Current(), controlIndex, state_.NoteNames).c_str());
    });

    // The control area.
    ControlList = Place(new ControlListBox(client), "ControlList", ControlListPlace);
    for (int i = 0; i < ControlEntryCount; ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(ControlEntryName(i)), ControlList);
        item->setSizeHint(QSize(0, 16));
    }
    ControlList->setItemIndex(-1);
    ConnectGuarded(ControlList, &ControlListBox::clickedByUser, &TFormMain::ControlListUserClick);
    ConnectGuarded(ControlList, &ControlListBox::modifiedClick, &TFormMain::ControlListModifiedClick);

    // The display selector.
    StaticText1 = Place(new QLabel(QStringLiteral("Display Select"), client), "StaticText1", DisplaySelectCaptionPlace);
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FixedText(StaticText1);
    const Box& d = DisplaySelectPlace;
    SelDisp = Place(new DropDownList(client), "SelDisp", d.left, d.top, EditorWidth, EditorHeight);
    SelDisp->addItems(Items(DisplayModeItems));
    SelDisp->setItemIndex(-1);
    SelDisp->setMaxVisibleItems(17);
    // 137 pixels wide, or wider to the right when the font needs it to show its
    // longest item ("Upper/Right Value") whole.
    SelDisp->setGeometry(d.left, d.top, std::max(d.width, SelDisp->sizeHint().width()), d.height);
    ConnectGuarded(SelDisp, &DropDownList::changedByUser, &TFormMain::SelDispChange);

    // The scene button bar.
    Picture->buildSceneBar(client, this);
    ConnectGuarded(Picture, &ControllerPicture::sceneClicked, &TFormMain::SceneButton1Click, Guard::Command);
    // The drag's source waits until the drop returns: swap once it has.
    connect(Picture, &ControllerPicture::scenesDropped, this, [this](int from, int to) {
        QMetaObject::invokeMethod(this, [this, from, to] { RunCommand([&] { ScenesDropped(from, to); }); },
                                  Qt::QueuedConnection);
    });
    Scenes = new SceneTransfer(this, *Document, dialogs_, settings_, [this] { ControlListClick(); });

    // The property panels; FormCreate stacks them beside the list and shows Common.
    // The panels not shown are made once the window is on the screen.
    Panels = new PropertyPanels(client, state_, ControlList);
    connect(Panels, &PropertyPanels::built, this, &TFormMain::ConnectEditors);
    ConnectGuarded(Panels, &PropertyPanels::padNumberLeft, &TFormMain::FinishPadNumber);
    ConnectGuarded(Panels, &PropertyPanels::padNumberStep, &TFormMain::StepPadNumberBy);
    client->afterFirstPaint = [this] { Panels->buildAll(); };

    Links->buildProgress(client);
    Live = new LiveViewPart(this, *Links, *Picture, state_);
    ConnectGuarded(Live, &LiveViewPart::stopped, &TFormMain::LiveStopped);
    ConnectGuarded(Live, &LiveViewPart::learned, &TFormMain::Learned, Guard::Command);
    // Esc ends Learn; enabled only while it is on, so that Esc means nothing else then.
    LearnOff = new QAction(this);
    LearnOff->setObjectName(QStringLiteral("LearnOff"));
    LearnOff->setShortcut(QKeySequence(Qt::Key_Escape));
    LearnOff->setShortcutContext(Qt::WindowShortcut);
    LearnOff->setEnabled(false);
    addAction(LearnOff);
    ConnectGuarded(LearnOff, &QAction::triggered, &TFormMain::LearnOffClick, Guard::Command);

    BuildMenu();
    BuildTabOrder();
}

// The menus, in order. The parts put their own items at their Part rows: Open
// Recent, Undo and Redo, and the link's MIDI Service and Verify after Send.
std::span<const TFormMain::Row> TFormMain::Menus()
{
    static const Row rows[] = {
        {Row::Menu, "File1", "&File"},
        {Row::Item, "New1", "&New", Qt::CTRL | Qt::Key_N, &TFormMain::New1Click},
        {Row::Item, "Open1", "&Open", Qt::CTRL | Qt::Key_O, &TFormMain::Open1Click},
        {Row::Part, "OpenRecent"},
        {Row::Item, "Save1", "&Save", Qt::CTRL | Qt::Key_S, &TFormMain::Save1Click},
        {Row::Item, "Saveas1", "Save &as", Qt::CTRL | Qt::ALT | Qt::Key_S, &TFormMain::Saveas1Click},
        {Row::Separator, "SceneFilesSeparator"},
        {Row::Item, "ImportScene1", "&Import Scene…", {}, &TFormMain::ImportScene1Click},
        {Row::Item, "ExportScene1", "&Export Scene…", {}, &TFormMain::ExportScene1Click},
        {Row::Separator, "ChartSeparator1"},
        {Row::Item, "ExportChart1", "Export C&hart…", {}, &TFormMain::ExportChart1Click},
        {Row::Item, "PrintChart1", "&Print Chart…", Qt::CTRL | Qt::Key_P, &TFormMain::PrintChart1Click},
        {Row::Separator, "N1"},
        {Row::Item, "Quit1", "&Quit", Qt::CTRL | Qt::Key_Q, &TFormMain::Quit1Click},

        {Row::Menu, "Edit1", "&Edit"},
        {Row::Part, "UndoRedo"},
        {Row::Separator, "N2"},
        {Row::Item, "Copy1", "&Copy", Qt::CTRL | Qt::Key_C, &TFormMain::Copy1Click},
        {Row::Item, "Peast1", "&Paste", Qt::CTRL | Qt::Key_V, &TFormMain::Peast1Click},
        {Row::Separator, "N3"},
        {Row::Item, "SelectAllOfThisKind1", "Select &All of This Kind", Qt::CTRL | Qt::SHIFT | Qt::Key_A,
         &TFormMain::SelectAllOfThisKind1Click},
        {Row::Item, "NumberInSequence1", "&Number in Sequence", Qt::CTRL | Qt::SHIFT | Qt::Key_N,
         &TFormMain::NumberInSequence1Click},
        {Row::Separator, "CheckSeparator1"},
        {Row::Item, "CheckScenes1", "C&heck Scenes…", QKeyCombination(Qt::Key_F7), &TFormMain::CheckScenes1Click},
        {Row::Separator, "WholeScenesSeparator"},
        {Row::Item, "CopyScene1", "Copy &Scene", Qt::CTRL | Qt::SHIFT | Qt::Key_C, &TFormMain::CopyScene1Click},
        {Row::Item, "PasteScene1", "Paste Sc&ene", Qt::CTRL | Qt::SHIFT | Qt::Key_V, &TFormMain::PasteScene1Click},
        {Row::Part, "SwapSceneWith"},
        {Row::Separator, "ResetSeparator"},
        {Row::Item, "ResetToDefaults1", "Reset to &Defaults", {}, &TFormMain::ResetToDefaults1Click},
        {Row::Item, "ResetScene1", "Reset Scene to De&faults", {}, &TFormMain::ResetScene1Click},

        {Row::Menu, "Comminucation1", "&Communication"},
        {Row::Item, "ReadSceneData1", "&Read Scene Data", Qt::CTRL | Qt::Key_L, &TFormMain::ReadSceneData1Click},
        {Row::Item, "SendSceneData1", "&Send Scene Data", Qt::CTRL | Qt::Key_T, &TFormMain::SendSceneData1Click},
        {Row::Separator, "N4"},
        {Row::Item, "Controller1", "&Controller\u2026", {}, &TFormMain::Controller1Click},
        {Row::CheckItem, "LiveView1", "&Live View", QKeyCombination(Qt::Key_F8), &TFormMain::LiveView1Click,
         &TFormMain::LiveView1},
        {Row::CheckItem, "Learn1", "L&earn", Qt::CTRL | Qt::SHIFT | Qt::Key_L, &TFormMain::Learn1Click,
         &TFormMain::Learn1},
        {Row::Item, "MIDIMonitor1", "MIDI M&onitor", Qt::CTRL | Qt::Key_M, &TFormMain::MIDIMonitor1Click},
        {Row::Part, "Link"},

        {Row::Menu, "Help1", "&Help"},
        {Row::Item, "KorvoEditorHelp1", "Korvo Editor &Help", QKeyCombination(Qt::Key_F1), &TFormMain::KorvoEditorHelp1Click},
        {Row::Item, "About1", "&About", Qt::CTRL | Qt::Key_H, &TFormMain::About1Click},
    };
    return rows;
}

void TFormMain::BuildMenu()
{
    auto* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // Every menu and item has an access key (the letter after "&"), none twice in
    // one menu.
    auto connectItem = [this](QAction* action, void (TFormMain::*handler)()) {
        ConnectGuarded(action, &QAction::triggered, handler, Guard::Command);
    };
    BuildMenus<TFormMain>(bar, Menus(), this, connectItem, [this](QMenu* menu, const char* part) {
        const std::string_view name(part);
        if (name == "OpenRecent") {
            RecentFiles = new RecentFilesMenu(menu, settings_);
            ConnectGuarded(RecentFiles, &RecentFilesMenu::chosen, &TFormMain::OpenRecentClick, Guard::Command);
        } else if (name == "UndoRedo") {
            BuildUndoRedo(menu);
        } else if (name == "SwapSceneWith") {
            BuildSwapSceneWith(menu);
        } else if (name == "Link") {
            Links->buildMenu(menu);
            ConnectGuarded(Links, &LinkPart::serviceChosen, &TFormMain::MIDIServiceClick, Guard::Command);
            ConnectGuarded(Links, &LinkPart::verifyToggled, &TFormMain::VerifyafterSend1Click, Guard::Command);
        }
    });
}

// Edit > Swap Scene With: Scene 1 to Scene 4, the current scene disabled.
void TFormMain::BuildSwapSceneWith(QMenu* edit)
{
    QMenu* swap = edit->addMenu(QStringLiteral("S&wap Scene With"));
    swap->setObjectName(QStringLiteral("SwapSceneWith1"));
    for (int n = 1; n <= SceneCount; ++n) {
        QAction* a = swap->addAction(QStringLiteral("Scene &%1").arg(n));
        a->setObjectName(QStringLiteral("SwapWithScene%1").arg(n));
        ConnectGuarded(a, &QAction::triggered, [this, n] { SwapSceneWithClick(n); }, Guard::Command);
    }
    connect(swap, &QMenu::aboutToShow, this, [this, swap] {
        const auto actions = swap->actions();
        for (int i = 0; i < actions.size(); ++i)
            actions[i]->setEnabled(i + 1 != state_.Bank.CurrentScene);
    });
}

void TFormMain::BuildUndoRedo(QMenu* edit)
{
    // The undo stack keeps the actions' texts ("Undo Paste") and enabled states.
    QUndoStack* undoStack = Document->undoStack();
    QAction* Undo1 = undoStack->createUndoAction(edit, QStringLiteral("&Undo"));
    Undo1->setObjectName(QStringLiteral("Undo1"));
    Undo1->setShortcuts(QKeySequence::Undo);
    QAction* Redo1 = undoStack->createRedoAction(edit, QStringLiteral("&Redo"));
    Redo1->setObjectName(QStringLiteral("Redo1"));
    Redo1->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // Undo and Redo run as the other commands do.
    disconnect(Undo1, &QAction::triggered, undoStack, &QUndoStack::undo);
    disconnect(Redo1, &QAction::triggered, undoStack, &QUndoStack::redo);
    ConnectGuarded(Undo1, &QAction::triggered, [undoStack] { undoStack->undo(); }, Guard::Command);
    ConnectGuarded(Redo1, &QAction::triggered, [undoStack] { undoStack->redo(); }, Guard::Command);
    for (QAction* a : {Undo1, Redo1}) {
        a->setShortcutContext(Qt::WindowShortcut);
        edit->addAction(a);
    }
}

void TFormMain::BuildTabOrder()
{
    // The list, then the editors of each panel in the panel's own order, then the
    // display selector. Hidden panels are skipped; the static text and the scene
    // buttons take no focus.
    const QList<QWidget*> order = QList<QWidget*>{ControlList} + Panels->tabOrder() + QList<QWidget*>{SelDisp};
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    StaticText1->setFocusPolicy(Qt::NoFocus);
}

} // namespace korvo
