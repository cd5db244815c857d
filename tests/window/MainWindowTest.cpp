// Start-up, layout, quit prompt, selection highlight and overview of the main window.
#include "UserActions.h"
#include "WindowFixture.h"
#include "app/About.h"
#include "app/ArtworkDrawnByTheBuild.h"
#include "app/ControllerArtwork.h"
#include "app/ControllerPicture.h"
#include "app/PropertyPanels.h"
#include "app/LayoutPieces.h"
#include "app/Program.h"
#include "app/WindowPlacement.h"
#include "app/widgets/ControlListBox.h"
#include "app/widgets/DropDownList.h"
#include "app/widgets/OverlayLabel.h"
#include "app/widgets/SpinEdit.h"
#include "scene/TextLines.h"

#include <QApplication>
#include <QFrame>
#include <QMenuBar>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

using namespace korvo;
using korvo::test::WindowFixture;
using namespace korvo::test;

// Each slot that needs a window builds its own WindowFixture, so no state carries over from one
// slot to the next; each _data slot feeds its same-named slot row by row.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void startUpState();
    void fixedClientArea();
    void artworkDrawnByTheBuildIsTheDrawingOfToday();
    void centring_data();
    void centring();
    void snapping();
    void quitPrompt_data();
    void quitPrompt();
    void cancelledSaveKeepsProgramOpen();
    void missingStartupFileEndsWithTheError();
    void outOfRangeDefaultsStillStart();
    void tabOrder();
    void panelsAreMadeWhenFirstNeeded();
    void labelClickSelectsItsEntry();
    void focusFollowsTheSelection_data();
    void focusFollowsTheSelection();
    void sceneButtonsAreExclusive();
    void overviewFollowsDisplaySelect();
    void aboutBoxIsModalCentredAndClosesOnClick();
};

void MainWindowTest::startUpState()
{
    WindowFixture f;
    TFormMain& w = f.window();
    QCOMPARE(f.state().Modified(), false);
    QCOMPARE(f.state().Bank.CurrentScene, 1);
    QCOMPARE(Find<ControlListBox>(w, "ControlList")->itemIndex(), 0);
    QCOMPARE(Find<DropDownList>(w, "SelDisp")->currentText(), QStringLiteral("CC/Note Number"));
    // At start the selection frame sits at x = -100, out of view, because entry 0 highlights no
    // control's label.
    QCOMPARE(Find<QFrame>(w, "Panel2")->x(), -100);
    QVERIFY(Find<QWidget>(w, "PanelCommon")->isVisible());
    for (QWidget* panel : {Find<QWidget>(w, "PanelGroup"), Find<QWidget>(w, "PanelKonb"), Find<QWidget>(w, "PanelPad"), Find<QWidget>(w, "PanelKey")}) {
        QVERIFY(!panel->isVisible());
        // All five property panels share one rectangle, and only the one for the selected kind is
        // visible; at start that is Common.
        QCOMPARE(panel->geometry(), Find<QWidget>(w, "PanelCommon")->geometry()); // stacked in one place
    }
    // No label is opaque at start: opacity is the highlight, which only a selected control's label
    // gets.
    for (int i = 0; i < OverlayLabelCount; ++i)
        QVERIFY(!Label(w, i)->isOpaque());
    // The frame is out of view but keeps the size of the first label, the selected one.
    QCOMPARE(Find<QFrame>(w, "Panel2")->geometry().size(), Label(w, 0)->size() + QSize(2, 2));
    QVERIFY(SceneButton(w, 0)->isChecked());
    QCOMPARE(SceneButton(w, 0)->text(), QStringLiteral("SCENE1"));
    // The first refresh replaced the placeholders.
    QCOMPARE(Label(w, 4)->caption(), QStringLiteral("CC#\r74"));
    QCOMPARE(Label(w, 0)->caption(), QStringLiteral("Global"));
    // The "[*]" is where Qt puts the modified mark; with isWindowModified false it shows nothing.
    QCOMPARE(w.windowTitle(), QStringLiteral("Controller editor[*]"));
    QVERIFY(!w.isWindowModified());
}

void MainWindowTest::fixedClientArea()
{
    WindowFixture f;
    TFormMain& w = f.window();
    // The client area is fixed at 792x546 and the minimum equals the maximum, so the window cannot
    // be resized or maximised; the pixel positions below rely on that and on the 14 px Arial font.
    QCOMPARE(w.centralWidget()->size(), QSize(792, 546));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(w.centralWidget()->font().family(), QStringLiteral("Arial"));
    QCOMPARE(w.centralWidget()->font().pixelSize(), 14);
    // Label52 is Key-2; the selection frame drawn round it in labelClickSelectsItsEntry is one
    // pixel larger on each side, 87,201,44x50.
    QCOMPARE(f.find<QWidget>(QStringLiteral("Label52"))->geometry(), QRect(88, 202, 42, 48));
    QCOMPARE(f.find<QWidget>(QStringLiteral("EditPadCCNumber"))->geometry(), QRect(136, 40, 124, 24));
}

// The window shows the picture, the control area's caption and the icon the build
// drew; they must be there and be what the artwork code draws now (the picture over
// the window's blue, without the moving parts, which the window draws over it), or
// the window would start slowly (drawing them) or show an old drawing.
void MainWindowTest::artworkDrawnByTheBuildIsTheDrawingOfToday()
{
    const QImage built = PictureDrawnByTheBuild();
    QVERIFY(!built.isNull());
    // The reference is painted now: the window's blue first, then only the controller's base,
    // which is exactly what the stored picture must hold.
    QImage today(ControllerPictureWidth, ControllerPictureHeight, QImage::Format_RGB32);
    today.fill(WindowColour);
    QPainter p(&today);
    PaintControllerBase(p, QRectF(today.rect()));
    p.end();
    // QImage equality compares every pixel, so a change to the painting code without rebuilding
    // the stored picture fails here.
    QCOMPARE(built, today);
    QCOMPARE(ControlCaptionDrawnByTheBuild(), ControlCaptionImage(ControlCaptionPlace.width, ControlCaptionPlace.height));
    // Each icon is converted to premultiplied ARGB first so both images share one pixel format
    // before they are compared.
    for (int size : ControllerIconSizes)
        QCOMPARE(IconImageDrawnByTheBuild(size),
                 ControllerIconImage(size).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void MainWindowTest::centring_data()
{
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("expected");
    // Position = area origin + (area size − window size) / 2: (1280−800)/2 = 240 and (1024−600)/2
    // = 212.
    QTest::newRow("larger area") << QRect(0, 0, 1280, 1024) << QSize(800, 600) << QPoint(240, 212);
    // The area's offset is added: 100+240 = 340 and 30+(994−600)/2 = 30+197 = 227.
    QTest::newRow("area with offset") << QRect(100, 30, 1280, 994) << QSize(800, 600) << QPoint(340, 227);
    // An odd difference of 101 rounds down to 50 on both axes.
    QTest::newRow("difference of 101") << QRect(0, 0, 901, 701) << QSize(800, 600) << QPoint(50, 50);
    QTest::newRow("exactly as wide") << QRect(10, 20, 800, 600) << QSize(800, 600) << QPoint(10, 20);
    // When the window is larger than the area, the result is the area's top-left corner rather
    // than a point before it.
    QTest::newRow("smaller area") << QRect(10, 20, 640, 480) << QSize(800, 600) << QPoint(10, 20);
}

void MainWindowTest::centring()
{
    QFETCH(QRect, workArea);
    QFETCH(QSize, window);
    QFETCH(QPoint, expected);
    QCOMPARE(WindowPlacement::CentredPosition(workArea, window), expected);
}

void MainWindowTest::snapping()
{
    const QRect area(0, 0, 1280, 1000);
    // With a 10 px snap distance, a left edge 8 px from the area's left is pulled to 0.
    QCOMPARE(WindowPlacement::SnappedPosition(QRect(8, 300, 800, 600), area, 10), QPoint(0, 300));
    // At 11 px the edge is beyond the distance and the position is kept.
    QCOMPARE(WindowPlacement::SnappedPosition(QRect(11, 300, 800, 600), area, 10), QPoint(11, 300));
    // The right edge 475+800 = 1275 and the bottom 395+600 = 995 lie 5 px from 1280 and 1000, so
    // both axes snap flush: x = 480, y = 400.
    QCOMPARE(WindowPlacement::SnappedPosition(QRect(475, 395, 800, 600), area, 10), QPoint(480, 400));
    // An edge outside the area, the top at −7, is snapped back to 0 as well.
    QCOMPARE(WindowPlacement::SnappedPosition(QRect(200, -7, 800, 600), area, 10), QPoint(200, 0));
}

void MainWindowTest::quitPrompt_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("useCloseBox");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("prompts");
    // The answer queued for this row is never used: an unmodified program quits without asking,
    // which the prompt count of 0 proves.
    QTest::newRow("unmodified quits at once") << false << false << int(DialogAnswer::Cancel) << true << 0;
    // No quits without saving and leaves the modified flag as it was, as the last check shows.
    QTest::newRow("No closes without saving") << true << false << int(DialogAnswer::No) << true << 1;
    QTest::newRow("Cancel keeps running") << true << false << int(DialogAnswer::Cancel) << false << 1;
    // The close box goes through the same save question as the Quit menu item.
    QTest::newRow("close box asks too") << true << true << int(DialogAnswer::Cancel) << false << 1;
    QTest::newRow("close box, No") << true << true << int(DialogAnswer::No) << true << 1;
}

void MainWindowTest::quitPrompt()
{
    QFETCH(bool, modified);
    QFETCH(bool, useCloseBox);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(int, prompts);
    WindowFixture f;
    SetModified(f, modified);
    // One scripted answer is queued per row; the fixture's dialogs give it to the save question
    // instead of showing a real message box.
    f.dialogs.answers.push_back(DialogAnswer(answer));
    if (useCloseBox)
        f.window().close();
    else
        Find<QAction>(f.window(), "Quit1")->trigger();
    // A closed window is no longer visible, so visibility tells whether the quit went through.
    QCOMPARE(f.window().isVisible(), !closes);
    QCOMPARE(f.dialogs.shown.filter(QStringLiteral("ask: Warning: Do you want to save changes?")).size(), prompts);
    QCOMPARE(f.state().Modified(), modified);
}

void MainWindowTest::cancelledSaveKeepsProgramOpen()
{
    WindowFixture f;
    SetModified(f, true);
    f.dialogs.answers = {DialogAnswer::Yes};
    // Yes asks for a file name; when none comes back, the quit is abandoned and the modified flag
    // stays set.
    f.dialogs.files = {QString()}; // the save dialog is cancelled
    Find<QAction>(f.window(), "Quit1")->trigger();
    QVERIFY(f.window().isVisible());
    QCOMPARE(f.state().Modified(), true);
}

void MainWindowTest::missingStartupFileEndsWithTheError()
{
    // An empty temporary directory as the working directory means DefPara.ini cannot be found at
    // start.
    QTemporaryDir empty;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(empty.path());
    test::ScriptedDialogs dialogs;
    const int status = RunEditor(*qApp, dialogs, nullptr);
    // The working directory is restored before any QCOMPARE, because a failing comparison returns
    // from the slot and would leave it changed for the slots after it.
    QDir::setCurrent(previous);
    QCOMPARE(status, 1);
    QCOMPARE(dialogs.shown.size(), 1);
    // The error names the canonical path, so the expected text is built from the canonical form of
    // the temporary path too.
    QCOMPARE(dialogs.shown.front(), QStringLiteral("error: Cannot open file \"%1/DefPara.ini\". No such file or directory")
                                        .arg(QDir(empty.path()).canonicalPath()));
}

void MainWindowTest::outOfRangeDefaultsStillStart()
{
    // The defaults text holds values outside their lists; start-up must accept them, keep the bank
    // unmodified and still show the window.
    WindowFixture f("SceneName1=odd\nMIDICh=17\nKeyTrans=0\nSceneMIDICh=-1\n");
    TFormMain& w = f.window();
    QCOMPARE(Label(w, 0)->caption(), QString()); // channel 17 names no item
    QCOMPARE(f.state().Modified(), false);
    QVERIFY(w.isVisible());
}

void MainWindowTest::tabOrder()
{
    WindowFixture f;
    TFormMain& w = f.window();
    // Key clicks go to the focus widget, which Qt tracks only for the active window, so the window
    // is made active first.
    QApplication::setActiveWindow(&w);
    Find<ControlListBox>(w, "ControlList")->setFocus();
    QStringList visited;
    // Ten Tabs from the list pass nine stops and reach EditSceneName again, showing that the order
    // closes into a cycle.
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    // The constant velocities are greyed (the shipped curves are "Normal") and skipped.
    const QStringList expected = {"EditSceneName",       "SelSceneMIDICh",      "SelPianoKeyCh", "EditBendSpeed",
                                  "EditKeyTrans",        "SelKeyVelocityCurve", "SelPadVelocityCurve",
                                  "SelDisp",             "ControlList",         "EditSceneName"};
    QCOMPARE(visited, expected);
}

// The window shows itself before it makes the panels it does not show; a panel is
// made whole when an editor of it is first wanted, once, and joins the tab order.
void MainWindowTest::panelsAreMadeWhenFirstNeeded()
{
    QWidget client;
    QWidget elsewhere(&client);
    EditorState state;
    // PropertyPanels is built without a main window; its tab order stays empty and no editor
    // exists until one is asked for.
    PropertyPanels panels(&client, state, &elsewhere);
    QSignalSpy built(&panels, &PropertyPanels::built);
    QVERIFY(panels.tabOrder().isEmpty());
    QCOMPARE(client.findChild<QWidget*>(QStringLiteral("EditKonbCCNumber")), nullptr);

    // Asking for one editor builds its whole panel: the sibling SelKonbEnable appears, the pad
    // panel's editors do not, and built fires once with KnobOrSlider.
    QWidget* cc = panels.editor(PropertyEditor::KnobCCNumber);
    QCOMPARE(cc->objectName(), QStringLiteral("EditKonbCCNumber"));
    QCOMPARE(cc->parentWidget(), panels.panel(PropertyPanel::KnobOrSlider));
    QVERIFY(client.findChild<QWidget*>(QStringLiteral("SelKonbEnable")));
    QCOMPARE(client.findChild<QWidget*>(QStringLiteral("EditPadCCNumber")), nullptr);
    QCOMPARE(panels.editor(PropertyEditor::KnobURValue)->parentWidget(), cc->parentWidget());
    QCOMPARE(built.size(), 1);
    QCOMPARE(built[0][0].value<PropertyPanel>(), PropertyPanel::KnobOrSlider);

    QVERIFY(!panels.allBuilt());
    // buildAll makes the remaining four panels, five built signals in all, and does not rebuild
    // the knob panel, since the first editor pointer comes back again.
    panels.buildAll();
    QVERIFY(panels.allBuilt());
    QCOMPARE(built.size(), 5);
    QCOMPARE(panels.editor(PropertyEditor::KnobCCNumber), cc);
    // Once every panel exists, the tab order holds one editor for each entry of EditorPlaces,
    // starting with the scene name.
    QCOMPARE(panels.tabOrder().size(), static_cast<qsizetype>(std::size(EditorPlaces)));
    QCOMPARE(panels.tabOrder().first()->objectName(), QStringLiteral("EditSceneName"));
    QVERIFY(panels.padNumberButton());
}

void MainWindowTest::labelClickSelectsItsEntry()
{
    WindowFixture f;
    TFormMain& w = f.window();
    auto* key2 = f.find<OverlayLabel>(QStringLiteral("Label52"));
    // The click selects the label's list entry, 22 (Key-2), switches the selected kind to Key and
    // makes the label opaque.
    QTest::mouseClick(key2, Qt::LeftButton);
    QCOMPARE(Find<ControlListBox>(w, "ControlList")->itemIndex(), 22);
    QCOMPARE(Find<ControlListBox>(w, "ControlList")->currentItem()->text(), QStringLiteral("Key-2"));
    QCOMPARE(f.state().SelectedKind, ControlKind::Key);
    QVERIFY(key2->isOpaque());
    // The frame wraps the label with a one-pixel border: the label at 88,202,42x48 gives
    // 87,201,44x50.
    QCOMPARE(Find<QFrame>(w, "Panel2")->geometry(), QRect(87, 201, 44, 50));

    auto* knob3 = f.find<OverlayLabel>(QStringLiteral("Label37"));
    QTest::mouseClick(knob3, Qt::LeftButton);
    // Label37 is Knob-3, entry 7; selecting it also clears the highlight of the label selected
    // before.
    QCOMPARE(Find<ControlListBox>(w, "ControlList")->itemIndex(), 7);
    QVERIFY(!key2->isOpaque());
    QVERIFY(knob3->isOpaque());
    QCOMPARE(Find<QFrame>(w, "Panel2")->geometry(), QRect(284, 39, 48, 38));
    QVERIFY(Find<QWidget>(w, "PanelKonb")->isVisible());

    // Back to "Common": no highlight, the frame out of view, the reference kept.
    Find<ControlListBox>(w, "ControlList")->setFocus();
    QTest::keyClick(Find<ControlListBox>(w, "ControlList"), Qt::Key_Home);
    QVERIFY(!knob3->isOpaque());
    // Only x changes, to −100; y and size stay those of the Knob-3 frame.
    QCOMPARE(Find<QFrame>(w, "Panel2")->geometry(), QRect(-100, 39, 48, 38));
}

using UserStep = std::function<void(TFormMain&)>;

void MainWindowTest::focusFollowsTheSelection_data()
{
    QTest::addColumn<int>("entry");     // selected first
    QTest::addColumn<QString>("caret"); // where the focus is then
    QTest::addColumn<UserStep>("step");
    QTest::addColumn<QString>("focus"); // where it is afterwards
    QTest::addColumn<int>("scene");
    // Builds a step that sends the key to whatever widget has focus when the step runs, not when
    // the row is made.
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = {}) {
        return UserStep([k, m](TFormMain&) { QTest::keyClick(QApplication::focusWidget(), k, m); });
    };
    // Clicking a label moves the focus to that label; Label35 is Label(w, 4).
    QTest::newRow("label click, caret in the Common panel")
        << 0 << "EditBendSpeed" << UserStep([](TFormMain& w) { QTest::mouseClick(Label(w, 4), Qt::LeftButton); })
        << "Label35" << 1;
    // Down in the list moves to entry 1 and keeps the focus in the list.
    QTest::newRow("list moved with the keyboard") << 0 << "ControlList" << key(Qt::Key_Down) << "ControlList" << 1;
    // The scene change takes the list back to Common, so the knob panel holding the caret goes and
    // the focus moves to the first Common editor, EditSceneName.
    QTest::newRow("scene button, caret in a knob's box")
        << 5 << "EditKonbCCNumber"
        << UserStep([](TFormMain& w) { QTest::mouseClick(SceneButton(w, 1), Qt::LeftButton); }) << "EditSceneName"
        << 2;
    QTest::newRow("Alt+3, caret in a pad's box") << 13 << "EditPadCCNumber" << key(Qt::Key_3, Qt::AltModifier)
                                                 << "EditSceneName" << 3;
    // The caret is already in the Common panel, which stays, so the focus is kept.
    QTest::newRow("Alt+4, caret in the Common panel") << 0 << "EditKeyTrans" << key(Qt::Key_4, Qt::AltModifier)
                                                      << "EditKeyTrans" << 4;
    // Down changes Knob-1's CC number; after moving to Key-1 (entry 21), Ctrl+Z undoes that change
    // and brings back the knob panel, so the key's box goes and the focus lands on the knob
    // panel's first editor.
    QTest::newRow("undo back to a knob, caret in a key's box")
        << 5 << "EditKonbCCNumber" << UserStep([](TFormMain& w) {
               QTest::keyClick(Find<SpinEdit>(w, "EditKonbCCNumber"), Qt::Key_Down);
               Select(w, 21);
               Find<SpinEdit>(w, "EditKeyONValue")->setFocus();
               QTest::keyClick(Find<SpinEdit>(w, "EditKeyONValue"), Qt::Key_Z, Qt::ControlModifier);
           }) << "SelKonbEnable" << 1;
    QTest::newRow("paste that greys the box with the caret")
        << 6 << "ControlList" << UserStep([](TFormMain& w) {
               // With Knob-2's enable cleared in the state, Ctrl+C copies entry 6; pasting it onto
               // Knob-1 greys the CC number box holding the caret, so the focus moves to
               // SelKonbEnable.
               w.state().Bank.Current().KonbEnable[1] = 0; // Knob-2, copied onto Knob-1
               QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);
               Select(w, 5);
               Find<SpinEdit>(w, "EditKonbCCNumber")->setFocus();
               QTest::keyClick(Find<SpinEdit>(w, "EditKonbCCNumber"), Qt::Key_V, Qt::ControlModifier);
               QVERIFY(!Find<SpinEdit>(w, "EditKonbCCNumber")->isEnabled());
           }) << "SelKonbEnable" << 1;
}

// The focus stays where the user put it, and a box of a panel that goes hands it
// to the first editor of the new panel; the arrow keys afterwards never reach
// "Display Select".
void MainWindowTest::focusFollowsTheSelection()
{
    QFETCH(int, entry);
    QFETCH(QString, caret);
    QFETCH(UserStep, step);
    QFETCH(QString, focus);
    QFETCH(int, scene);
    WindowFixture f;
    TFormMain& w = f.window();
    QApplication::setActiveWindow(&w);
    Select(w, entry);
    f.find<QWidget>(caret)->setFocus();
    step(w);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(f.state().Bank.CurrentScene, scene);
    // Down, Up, Down go to wherever the focus ended; on SelDisp they would change the display
    // mode, so the unchanged index shows they went elsewhere.
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Down})
        QTest::keyClick(QApplication::focusWidget(), k);
    QCOMPARE(Find<DropDownList>(w, "SelDisp")->itemIndex(), ItemOf(DisplayMode::CCNoteNumber));
}

void MainWindowTest::sceneButtonsAreExclusive()
{
    WindowFixture f;
    TFormMain& w = f.window();
    // SceneButton(w, 2) selects scene 3; clicking it again keeps it down rather than releasing it.
    QTest::mouseClick(SceneButton(w, 2), Qt::LeftButton);
    QCOMPARE(f.state().Bank.CurrentScene, 3);
    QTest::mouseClick(SceneButton(w, 2), Qt::LeftButton);
    QVERIFY(SceneButton(w, 2)->isChecked());
    QCOMPARE(f.state().Bank.CurrentScene, 3);
    int down = 0;
    for (int n = 0; n < SceneCount; ++n)
        down += SceneButton(w, n)->isChecked();
    // Exactly one of the SceneCount buttons is down, and the scene change leaves the list on entry
    // 0.
    QCOMPARE(down, 1);
    QCOMPARE(Find<ControlListBox>(w, "ControlList")->itemIndex(), 0);
}

void MainWindowTest::overviewFollowsDisplaySelect()
{
    WindowFixture f;
    TFormMain& w = f.window();
    // Marking the state clean first lets the later check show that changing the display alone sets
    // no modified flag.
    f.state().MarkClean();
    // A user's choice of "On Value" with the keyboard.
    Find<DropDownList>(w, "SelDisp")->setFocus();
    // End picks the last item, index 7, "On Value".
    QTest::keyClick(Find<DropDownList>(w, "SelDisp"), Qt::Key_End);
    QCOMPARE(Find<DropDownList>(w, "SelDisp")->itemIndex(), 7);
    // In this mode a key shows its on value; knobs and Note pads have none to show and read "---".
    QCOMPARE(Label(w, 20)->caption(), QStringLiteral("ON\r127"));   // key 1
    QCOMPARE(Label(w, 4)->caption(), QStringLiteral("---"));        // knob 1
    QCOMPARE(Label(w, 12)->caption(), QStringLiteral("---"));       // pad 1, a Note pad
    QCOMPARE(f.state().Modified(), false);

    // A mode outside the list keeps the control labels and still writes the groups.
    f.state().Bank.Current().MIDICh[0] = 3;
    f.state().Bank.Current().KeyONValue[0] = 5;
    // Index −1 is a mode outside the list: the group label is rewritten, showing the stored
    // channel 3 as "4", while key 1 keeps "ON\r127" although its on value is now 5.
    Find<DropDownList>(w, "SelDisp")->setItemIndex(-1);
    QTest::mouseClick(SceneButton(w, 0), Qt::LeftButton); // shows the overview again
    QCOMPARE(Label(w, 0)->caption(), QStringLiteral("4"));
    QCOMPARE(Label(w, 20)->caption(), QStringLiteral("ON\r127"));
    // The caption's carriage return becomes a line feed in the text the label displays.
    QCOMPARE(Label(w, 20)->text(), QStringLiteral("ON\n127")); // shown on two lines
}

void MainWindowTest::aboutBoxIsModalCentredAndClosesOnClick()
{
    WindowFixture f;
    TFormMain& w = f.window();
    bool seen = false;
    QRect placed;
    bool modal = false;
    // The About box runs a modal loop inside the key click below, so its checks run from a timer
    // that fires within that loop.
    QTimer::singleShot(50, [&] {
        if (TFormAbout* about = w.findChild<TFormAbout*>()) {
            seen = true;
            modal = about->isModal() && QApplication::activeModalWidget() == about;
            placed = about->geometry();
            // Clicking the margin closes the box and ends the loop, which lets keyClick return.
            QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(10, 370)); // the margin
        }
    });
    QTest::keyClick(&w, Qt::Key_H, Qt::ControlModifier);
    QVERIFY(seen);
    QVERIFY(modal);
    const QRect main = w.frameGeometry();
    // The 492x388 box is centred on the main window's frame; a frame of 800x600 at 0,0 would place
    // it at 154,106.
    QCOMPARE(placed, QRect(main.left() + (main.width() - 492) / 2, main.top() + (main.height() - 388) / 2, 492, 388));
    // Once it is closed, no About box is left as a child of the window.
    QCOMPARE(w.findChild<TFormAbout*>(), nullptr);
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
