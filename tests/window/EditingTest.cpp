// Selection, property editing, pad number entry and copy and paste, driven through
// the real widgets and checked in the record bytes and Modified.
#include "UserActions.h"
#include "WindowFixture.h"
#include "WithController.h"
#include "app/widgets/ControlListBox.h"
#include "app/widgets/DropDownList.h"
#include "app/widgets/Edit.h"
#include "app/widgets/OverlayLabel.h"
#include "app/widgets/SpinEdit.h"
#include "app/widgets/StepButton.h"
#include "files/SceneFile.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <functional>

using namespace korvo;
using korvo::test::WindowFixture;
using namespace korvo::test;

namespace {

// Takes a scene number counted from 1 and returns a reference into the fixture's bank, so a test
// can write straight into the record the window edits; n = 1 is Scenes[0], and n is not
// range-checked. SceneButton, by contrast, takes an index counted from 0.
TSceneRecord& Scene(WindowFixture& f, int n = 1)
{
    return f.state().Bank.Scenes[static_cast<std::size_t>(n - 1)];
}

} // namespace

// Qt Test runs each private slot as one test, and a slot ending in _data supplies the rows for the
// slot of the same name. Every test builds its own WindowFixture or WithController, so no edit,
// focus or clipboard kind carries over from one test to the next.
class EditingTest : public QObject {
    Q_OBJECT
private slots:
    void fillSideEffects();
    void handlersStore_data();
    void handlersStore();
    void enableRules();
    void spinReadingRules();
    void padNumberStepping_data();
    void padNumberStepping();
    void padNumberTypingAndSwitching();
    void padNumberNotUnderstood_data();
    void padNumberNotUnderstood();
    void copyAndPaste();
    void fillShowsStoredNumbersUnchanged_data();
    void fillShowsStoredNumbersUnchanged();
    void outOfRangeNumberUntilTheFocusMoves_data();
    void outOfRangeNumberUntilTheFocusMoves();
    void saveFromTheMenuWritesWhatCtrlSWrites();
    void outOfRangeNumberBeforeACommand_data();
    void outOfRangeNumberBeforeACommand();
    void padControlChangeNumberTakesItsBound();
    void namesShownAndSavedAsStored_data();
    void namesShownAndSavedAsStored();
    void nameBoxTakesWhatTheControllerHolds_data();
    void nameBoxTakesWhatTheControllerHolds();
    void sceneNamesAsStored_data();
    void sceneNamesAsStored();
};

// Filling a panel from the record is meant to leave the stored bytes alone unless a box cannot
// show them. This test walks knobs, a group, a clamped knob, a name with zero bytes, pads and
// out-of-range list values, and checks Modified after each.
void EditingTest::fillSideEffects()
{
    WindowFixture f;
    TFormMain& w = f.window();
    // Makes the window active so that setFocus, simulated keys and focus changes reach its
    // widgets.
    QApplication::setActiveWindow(&w);

    // Knob-1 then Knob-2 with different CC numbers: the number box changes, but
    // the values are shown as stored, so nothing is unsaved.
    f.state().MarkClean();
    Select(w, 5);
    Select(w, 6);
    QCOMPARE(f.state().Modified(), false);

    // A group entry never sets it (its panel has only a list).
    Scene(f).MIDICh[1] = 7;
    f.state().MarkClean();
    Select(w, 1);
    Select(w, 2);
    QCOMPARE(f.state().Modified(), false);
    QCOMPARE(Find<DropDownList>(w, "SelMIDICh")->currentText(), QStringLiteral("8"));

    // A stored 200 shows and is stored back as 127.
    Scene(f).KonbCCNumber[2] = 200;
    Select(w, 7);
    QCOMPARE(Find<SpinEdit>(w, "EditKonbCCNumber")->text(), QStringLiteral("127"));
    QCOMPARE(Scene(f).KonbCCNumber[2], 127);
    QCOMPARE(f.state().Modified(), true);

    // A name with zero characters is shown up to them, and stays stored as it is.
    std::memcpy(Scene(f, 2).SceneNameChars, "SCENE2\0\0\0\0\0\0", 12);
    Scene(f, 2).SceneNameLength = 12;
    // Button index 1 is the second scene, the one written through Scene(f, 2).
    QTest::mouseClick(SceneButton(w, 1), Qt::LeftButton);
    QCOMPARE(Find<Edit>(w, "EditSceneName")->text(), QStringLiteral("SCENE2"));
    QCOMPARE(Scene(f, 2).SceneNameLength, 12);

    // A Note pad shows its name and stores its position; an unnamed number stays.
    QTest::mouseClick(SceneButton(w, 0), Qt::LeftButton);
    Scene(f).PadCCNumber[1] = 60;
    Scene(f).PadCCNumber[2] = 200;
    Select(w, 14);
    // 60 is shown as the note name "C4"; 200 lies past the highest name (G9 = 127), so it is shown
    // as a bare number and kept as stored.
    QCOMPARE(Find<Edit>(w, "EditPadCCNumber")->text(), QStringLiteral("C4"));
    Select(w, 15);
    QCOMPARE(Find<Edit>(w, "EditPadCCNumber")->text(), QStringLiteral("200"));
    QCOMPARE(Scene(f).PadCCNumber[2], 200);
    Select(w, 14);
    QCOMPARE(Scene(f).PadCCNumber[1], 60);

    // Out-of-range list values show no item; nothing crashes.
    Scene(f).PadAssignType[3] = 9;
    Scene(f).PadMIDICh[3] = 17;
    Select(w, 16);
    QCOMPARE(Find<DropDownList>(w, "SelPadAssignType")->itemIndex(), -1);
    QCOMPARE(Find<DropDownList>(w, "SelPadMIDICh")->itemIndex(), -1);
    QVERIFY(Find<Edit>(w, "EditPadCCNumber")->isEnabled());
}

using RecordField = std::function<std::int32_t(const TSceneRecord&)>;

// Each row selects a control-list entry, drives one editor and reads back one record field. The
// numbers reveal the stored offsets: bend speed is kept one below what is typed (4 becomes 3), and
// transpose 13 above it (5 becomes 18, -12 becomes 1, 0 becomes 13).
void EditingTest::handlersStore_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("input"); // a number of Down presses for a list, typed text for a box
    QTest::addColumn<RecordField>("field");
    QTest::addColumn<int>("expected");
    // Adds one row from a name, an entry index, an editor object name, the input, a field reader
    // and the expected stored value.
    auto row = [](const char* name, int entry, const char* editor, const char* input, RecordField field, int expected) {
        QTest::newRow(name) << entry << QString::fromLatin1(editor) << QString::fromLatin1(input) << field << expected;
    };
    row("scene channel", 0, "SelSceneMIDICh", "4", [](auto& r) { return r.SceneMIDICh; }, 4);
    row("piano key channel Global", 0, "SelPianoKeyCh", "16", [](auto& r) { return r.PianoKeyCh; }, 16);
    row("bend speed 4", 0, "EditBendSpeed", "4", [](auto& r) { return r.BendSpeed; }, 3);
    // An emptied box is stored as 0 rather than left as it was.
    row("bend speed emptied", 0, "EditBendSpeed", "", [](auto& r) { return r.BendSpeed; }, 0);
    row("transpose 5", 0, "EditKeyTrans", "5", [](auto& r) { return r.KeyTrans; }, 18);
    row("transpose -12", 0, "EditKeyTrans", "-12", [](auto& r) { return r.KeyTrans; }, 1);
    row("transpose 0", 0, "EditKeyTrans", "0", [](auto& r) { return r.KeyTrans; }, 13);
    row("key curve Const", 0, "SelKeyVelocityCurve", "3", [](auto& r) { return r.KeyVelocityCurve; }, 3);
    row("pad curve Heavy", 0, "SelPadVelocityCurve", "2", [](auto& r) { return r.PadVelocityCurve; }, 2);
    // Entry 3 is the third group, so its channel lands in MIDICh[2]; five Down presses store 5.
    row("group 3 channel", 3, "SelMIDICh", "5", [](auto& r) { return r.MIDICh[2]; }, 5);
    row("knob 1 CC", 5, "EditKonbCCNumber", "99", [](auto& r) { return r.KonbCCNumber[0]; }, 99);
    row("knob 1 CC emptied", 5, "EditKonbCCNumber", "", [](auto& r) { return r.KonbCCNumber[0]; }, 0);
    row("knob 4 upper", 8, "EditKonbURValue", "64", [](auto& r) { return r.KonbURValue[3]; }, 64);
    // Sliders share the knob editors (SelKonbEnable and the Konb boxes), but the value lands in
    // the Slider fields; entry 11 is Slider-3.
    row("slider 3 disabled", 11, "SelKonbEnable", "0", [](auto& r) { return r.SliderEnable[2]; }, 0);
    row("slider 2 lower", 10, "EditKonbLLValue", "12", [](auto& r) { return r.SliderLLValue[1]; }, 12);
    // Pads start at entry 13, so pad 4 is entry 16. Keys start at entry 21, so key n is entry 20 +
    // n; key 25 is entry 45.
    row("pad 4 Global", 16, "SelPadMIDICh", "16", [](auto& r) { return r.PadMIDICh[3]; }, 16);
    row("pad 1 Toggle", 13, "SelPadBehavior", "1", [](auto& r) { return r.PadBehavior[0]; }, 1);
    row("key 25 CC", 45, "EditKeyCCNumber", "100", [](auto& r) { return r.KeyCCNumber[24]; }, 100);
    row("key 2 on", 22, "EditKeyONValue", "90", [](auto& r) { return r.KeyONValue[1]; }, 90);
    row("key 3 off", 23, "EditKeyOFFValue", "7", [](auto& r) { return r.KeyOFFValue[2]; }, 7);
    row("key 4 Toggle", 24, "SelKeyBehavior", "1", [](auto& r) { return r.KeyBehavior[3]; }, 1);
    row("key 5 disabled", 25, "SelKeyAssignType", "0", [](auto& r) { return r.KeyAssignType[4]; }, 0);
}

// Applies one row's input to its editor, then checks the stored field, Modified and the scenes
// that were not shown.
void EditingTest::handlersStore()
{
    QFETCH(int, entry);
    QFETCH(QString, editor);
    QFETCH(QString, input);
    QFETCH(RecordField, field);
    QFETCH(int, expected);
    WindowFixture f;
    TFormMain& w = f.window();
    QApplication::setActiveWindow(&w);
    // Pads as Control Change so that all their editors are open.
    for (auto& scene : f.state().Bank.Scenes)
        std::fill(std::begin(scene.PadAssignType), std::end(scene.PadAssignType), 1);
    Select(w, entry);
    // The snapshot is taken after Select, because filling a panel can itself clamp a value (see
    // fillSideEffects). The comparison then sees only what the editor wrote.
    const SceneBank before = f.state().Bank;
    f.state().MarkClean();
    // A DropDownList editor is driven by a count of Down presses; any other editor is found as a
    // QLineEdit and the input is typed into it.
    if (auto* list = f.find<DropDownList>(editor))
        Choose(list, input.toInt());
    else
        Type(w, f.find<QLineEdit>(editor), input);
    QCOMPARE(field(Scene(f)), expected);
    // Unsaved changes exactly when the bytes changed (Global and transpose 0 were stored already).
    QCOMPARE(f.state().Modified(), std::memcmp(&before.Scenes[0], &Scene(f), sizeof(TSceneRecord)) != 0);
    // The other scenes are untouched.
    QCOMPARE(std::memcmp(&before.Scenes[1], &f.state().Bank.Scenes[1], 3 * sizeof(TSceneRecord)), 0);
}

// Checks which editors each list choice enables or disables, and that disabling a box keeps its
// stored value and its text.
void EditingTest::enableRules()
{
    WindowFixture f;
    TFormMain& w = f.window();
    QApplication::setActiveWindow(&w);
    // Item 3 of the key velocity curve (Const, per handlersStore_data) enables the
    // constant-velocity box. Item 2 disables it again, but the 77 typed meanwhile stays stored.
    Choose(Find<DropDownList>(w, "SelKeyVelocityCurve"), 3);
    QVERIFY(Find<SpinEdit>(w, "EditKeyConstVelocity")->isEnabled());
    Type(w, Find<SpinEdit>(w, "EditKeyConstVelocity"), QStringLiteral("77"));
    Choose(Find<DropDownList>(w, "SelKeyVelocityCurve"), 2);
    QVERIFY(!Find<SpinEdit>(w, "EditKeyConstVelocity")->isEnabled());
    QCOMPARE(Scene(f).KeyConstVelocity, 77);

    // Disabling Slider-3 greys out its three number boxes but still shows their values.
    Select(w, 11); // Slider-3
    Choose(Find<DropDownList>(w, "SelKonbEnable"), 0);
    for (QWidget* box : {Find<SpinEdit>(w, "EditKonbCCNumber"), Find<SpinEdit>(w, "EditKonbURValue"), Find<SpinEdit>(w, "EditKonbLLValue")})
        QVERIFY(!box->isEnabled());
    QCOMPARE(Find<SpinEdit>(w, "EditKonbCCNumber")->text(), QStringLiteral("1")); // still shown

    // Pad 1 is a Note pad here: only its ON and OFF boxes are disabled. Choosing assign type 0
    // disables every other pad editor except the assign list itself, and keeps the stored number
    // 36.
    Select(w, 13); // a Note pad: no ON and OFF values
    QVERIFY(!Find<SpinEdit>(w, "EditPadONValue")->isEnabled() && !Find<SpinEdit>(w, "EditPadOFFValue")->isEnabled());
    QVERIFY(Find<Edit>(w, "EditPadCCNumber")->isEnabled() && Find<DropDownList>(w, "SelPadBehavior")->isEnabled() && Find<StepButton>(w, "RxSpinButton1")->isEnabled());
    Choose(Find<DropDownList>(w, "SelPadAssignType"), 0);
    QCOMPARE(Scene(f).PadAssignType[0], 0);
    QCOMPARE(Scene(f).PadCCNumber[0], 36);
    for (QWidget* e : std::initializer_list<QWidget*>{Find<Edit>(w, "EditPadCCNumber"), Find<StepButton>(w, "RxSpinButton1"), Find<SpinEdit>(w, "EditPadONValue"),
                                                      Find<SpinEdit>(w, "EditPadOFFValue"), Find<DropDownList>(w, "SelPadBehavior"), Find<DropDownList>(w, "SelPadMIDICh")})
        QVERIFY(!e->isEnabled());
    QVERIFY(Find<DropDownList>(w, "SelPadAssignType")->isEnabled());

    // Entry 21 is key 1. Key assign type 0 disables that key's number, value and behaviour
    // editors.
    Select(w, 21);
    Choose(Find<DropDownList>(w, "SelKeyAssignType"), 0);
    for (QWidget* e : std::initializer_list<QWidget*>{Find<SpinEdit>(w, "EditKeyCCNumber"), Find<SpinEdit>(w, "EditKeyONValue"), Find<SpinEdit>(w, "EditKeyOFFValue"),
                                                      Find<DropDownList>(w, "SelKeyBehavior")})
        QVERIFY(!e->isEnabled());
}

// Covers how text in the number and name boxes is read: out-of-range numbers, refused characters,
// a lone sign, name length, capitals and arrow-key steps.
void EditingTest::spinReadingRules()
{
    WindowFixture f;
    TFormMain& w = f.window();
    QApplication::setActiveWindow(&w);
    Select(w, 5);
    // Typed out of range: stored as typed while the box has the focus, then the bound.
    Find<SpinEdit>(w, "EditKonbCCNumber")->setFocus();
    QTest::keyClick(Find<SpinEdit>(w, "EditKonbCCNumber"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Find<SpinEdit>(w, "EditKonbCCNumber"), QStringLiteral("300"));
    QCOMPARE(Scene(f).KonbCCNumber[0], 300);
    // While the caret is in the box, the raw 300 is stored and shown on Knob-1's label, whose
    // caption holds a carriage return between "CC#" and the number.
    QCOMPARE(Label(w, 4)->caption(), QStringLiteral("CC#\r300"));
    // Moving the focus into the control list is what clamps the value, here from 300 to the bound
    // of 127.
    Find<ControlListBox>(w, "ControlList")->setFocus();
    QCOMPARE(Scene(f).KonbCCNumber[0], 127);
    // Letters are refused; a lone sign reads as the lower bound.
    Type(w, Find<SpinEdit>(w, "EditKonbURValue"), QStringLiteral("1x2"));
    QCOMPARE(Scene(f).KonbURValue[0], 12);
    Type(w, Find<SpinEdit>(w, "EditKonbURValue"), QStringLiteral("-"));
    QCOMPARE(Scene(f).KonbURValue[0], 0);
    // A name of 14 letters is stored as 12; typed letters become capitals.
    Select(w, 0);
    Type(w, Find<Edit>(w, "EditSceneName"), QStringLiteral("abcdefghijklmn"));
    QCOMPARE(Scene(f).SceneNameLength, 12);
    QCOMPARE(SceneNameText(Scene(f)), std::string("ABCDEFGHIJKL"));
    QCOMPARE(SceneButton(w, 0)->text(), QStringLiteral("ABCDEFGHIJKL"));
    // The arrow keys step a spin box, clamped.
    Type(w, Find<SpinEdit>(w, "EditBendSpeed"), QStringLiteral("4"));
    Find<SpinEdit>(w, "EditBendSpeed")->setFocus();
    QTest::keyClick(Find<SpinEdit>(w, "EditBendSpeed"), Qt::Key_Up);
    QCOMPARE(Find<SpinEdit>(w, "EditBendSpeed")->text(), QStringLiteral("4"));
    QTest::keyClick(Find<SpinEdit>(w, "EditBendSpeed"), Qt::Key_Down);
    QCOMPARE(Scene(f).BendSpeed, 2);
}

// In Control Change mode a step is clamped to 0..127, and a stored 300 first takes the bound
// before stepping down. In Note mode, stepping up from 119 (B8) stays there, and 60 (C4) steps up
// to 61 (C#4). A step that moves nothing leaves Modified false.
void EditingTest::padNumberStepping_data()
{
    QTest::addColumn<int>("assignType");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("useKey");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("modified");
    QTest::newRow("CC at 127, up") << 1 << 127 << true << false << "127" << 127 << false;
    QTest::newRow("CC at 0, down (key)") << 1 << 0 << false << true << "0" << 0 << false;
    QTest::newRow("CC 5, up (key)") << 1 << 5 << true << true << "6" << 6 << true;
    QTest::newRow("CC 300, down") << 1 << 300 << false << false << "127" << 127 << true;
    QTest::newRow("Note 119, up") << 2 << 119 << true << false << "B8" << 119 << false;
    QTest::newRow("Note 0, down (key)") << 2 << 0 << false << true << "C-1" << 0 << false;
    QTest::newRow("Note 60, up") << 2 << 60 << true << false << "C#4" << 61 << true;
}

// Pad 5 is entry 17. Each row steps it once, with the arrow keys or with the step button.
void EditingTest::padNumberStepping()
{
    QFETCH(int, assignType);
    QFETCH(int, number);
    QFETCH(bool, up);
    QFETCH(bool, useKey);
    QFETCH(QString, shown);
    QFETCH(int, stored);
    QFETCH(bool, modified);
    WindowFixture f;
    TFormMain& w = f.window();
    QApplication::setActiveWindow(&w);
    Scene(f).PadAssignType[4] = assignType;
    Scene(f).PadCCNumber[4] = number;
    Select(w, 17);
    f.state().MarkClean();
    if (useKey) {
        Find<Edit>(w, "EditPadCCNumber")->setFocus();
        QTest::keyClick(Find<Edit>(w, "EditPadCCNumber"), up ? Qt::Key_Up : Qt::Key_Down);
    } else {
        // A click at (4, 4) near the button's top steps up; a click at (17, 19) near its bottom
        // steps down. The click also hands the focus to the number box.
        QTest::mouseClick(Find<StepButton>(w, "RxSpinButton1"), Qt::LeftButton, {}, up ? QPoint(4, 4) : QPoint(17, 19));
        QVERIFY(Find<Edit>(w, "EditPadCCNumber")->hasFocus());
    }
    QCOMPARE(Find<Edit>(w, "EditPadCCNumber")->text(), shown);
    QCOMPARE(Scene(f).PadCCNumber[4], stored);
    QCOMPARE(f.state().Modified(), modified);
}

// Checks typed forms of the pad number and how the shown text changes when the pad is switched
// between Control Change and Note.
void EditingTest::padNumberTypingAndSwitching()
{
    WindowFixture f;
    TFormMain& w = f.window();
    QApplication::setActiveWindow(&w);
    Scene(f).PadAssignType[0] = 1;
    Select(w, 13);
    // "$" starts a hexadecimal number. The box shows it in capitals and stores 127.
    Type(w, Find<Edit>(w, "EditPadCCNumber"), QStringLiteral("$7f"));
    QCOMPARE(Find<Edit>(w, "EditPadCCNumber")->text(), QStringLiteral("$7F"));
    QCOMPARE(Scene(f).PadCCNumber[0], 127);
    Type(w, Find<Edit>(w, "EditPadCCNumber"), QStringLiteral("125"));
    // Switching to Note turns a stored 125 into 120, shown as C9; switching back to Control Change
    // shows the 120 as a plain number.
    Choose(Find<DropDownList>(w, "SelPadAssignType"), 2);
    QCOMPARE(Find<Edit>(w, "EditPadCCNumber")->text(), QStringLiteral("C9")); // position 120
    QCOMPARE(Scene(f).PadCCNumber[0], 120);
    Choose(Find<DropDownList>(w, "SelPadAssignType"), 1);
    QCOMPARE(Find<Edit>(w, "EditPadCCNumber")->text(), QStringLiteral("120"));
    Choose(Find<DropDownList>(w, "SelPadAssignType"), 2);
    // Counting C-1 as 0, C3 is 48 and D#3 is 51. Lower-case names are read too.
    Type(w, Find<Edit>(w, "EditPadCCNumber"), QStringLiteral("d#3")); // typed in lower case
    QCOMPARE(Scene(f).PadCCNumber[0], 51);
    // Unreadable text in Note mode stores 0.
    Type(w, Find<Edit>(w, "EditPadCCNumber"), QStringLiteral("zz"));
    QCOMPARE(Scene(f).PadCCNumber[0], 0);
    QTest::mouseClick(Find<StepButton>(w, "RxSpinButton1"), Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(Find<Edit>(w, "EditPadCCNumber")->text(), QStringLiteral("C-1"));

    // A negative number typed as Control Change becomes 0 when the focus leaves the
    // box; switched to Note, that is C-1.
    Choose(Find<DropDownList>(w, "SelPadAssignType"), 1);
    // After the focus leaves, the -5 is shown and stored as 0. In Note mode that 0 reads as C-1.
    Type(w, Find<Edit>(w, "EditPadCCNumber"), QStringLiteral("-5"));
    QCOMPARE(Find<Edit>(w, "EditPadCCNumber")->text(), QStringLiteral("0"));
    Choose(Find<DropDownList>(w, "SelPadAssignType"), 2);
    QCOMPARE(Find<Edit>(w, "EditPadCCNumber")->text(), QStringLiteral("C-1"));
    QCOMPARE(Scene(f).PadCCNumber[0], 0);
}

// Ctrl+C copies the selected control's settings, and Ctrl+V writes them onto a control of the same
// kind, possibly in another scene and another slot.
void EditingTest::copyAndPaste()
{
    WindowFixture f;
    TFormMain& w = f.window();
    QApplication::setActiveWindow(&w);
    Select(w, 6); // Knob-2
    QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);
    // Taken right after the copy, before Knob-2 is changed to 5; the paste must bring back the
    // copied value, not the 5.
    const TSceneRecord atCopy = Scene(f);
    Type(w, Find<SpinEdit>(w, "EditKonbCCNumber"), QStringLiteral("5"));
    QTest::mouseClick(SceneButton(w, 2), Qt::LeftButton);
    Select(w, 8); // Knob-4 of scene 3
    QTest::keyClick(&w, Qt::Key_V, Qt::ControlModifier);
    // Pasting onto Knob-4 of scene 3 sets KonbCCNumber[3] from the copied KonbCCNumber[1] and
    // refills the box. Knob-3's slot next to it keeps its own value.
    QCOMPARE(Scene(f, 3).KonbCCNumber[3], atCopy.KonbCCNumber[1]);
    QCOMPARE(Find<SpinEdit>(w, "EditKonbCCNumber")->text(), QString::number(atCopy.KonbCCNumber[1]));
    QCOMPARE(Scene(f, 3).KonbCCNumber[2], atCopy.KonbCCNumber[2]);

    // A paste onto another kind does nothing.
    Select(w, 10);
    const TSceneRecord before = Scene(f, 3);
    Find<QAction>(w, "Peast1")->trigger();
    QCOMPARE(std::memcmp(&before, &Scene(f, 3), sizeof before), 0);

    // A copy from "Common" ends pasting controls, even in a text box.
    Select(w, 0);
    Find<Edit>(w, "EditSceneName")->setFocus();
    // Ctrl+C with the caret in the name box still runs the menu's Copy of the Common panel. That
    // replaces the knob kind on the clipboard, so a later paste onto Knob-4 changes nothing.
    QTest::keyClick(Find<Edit>(w, "EditSceneName"), Qt::Key_C, Qt::ControlModifier); // the menu's Copy
    QCOMPARE(f.state().Clipboard.ClipboardKind, ControlKind::Common);
    Select(w, 8);
    const TSceneRecord again = Scene(f, 3);
    Find<QAction>(w, "Peast1")->trigger();
    QCOMPARE(std::memcmp(&again, &Scene(f, 3), sizeof again), 0);
}

// In Note mode, names, flat names and plain numbers are understood, but hexadecimal is not, and
// Cb-1 would fall below 0. In Control Change mode only numbers, hexadecimal included, are
// understood. Text that is not understood stores 0.
void EditingTest::padNumberNotUnderstood_data()
{
    QTest::addColumn<int>("mode"); // 1 Control Change, 2 Note
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("understood");
    QTest::addColumn<int>("stored");
    QTest::newRow("note name") << 2 << "C4" << true << 60;
    QTest::newRow("note name in small letters") << 2 << "c#4" << true << 61;
    QTest::newRow("flat name") << 2 << "Eb3" << true << 51;
    QTest::newRow("flat below the list") << 2 << "Cb-1" << false << 0;
    QTest::newRow("hexadecimal note") << 2 << "$7F" << false << 0;
    QTest::newRow("no note") << 2 << "X" << false << 0;
    QTest::newRow("blank inside") << 2 << "A 2" << false << 0;
    QTest::newRow("note number") << 2 << "64" << true << 64;
    QTest::newRow("number") << 1 << "$7F" << true << 127;
    QTest::newRow("no number") << 1 << "X" << false << 0;
    QTest::newRow("note name as a number") << 1 << "C4" << false << 0;
}

// Text that names no note (nor, in Note mode, a number) shows in the error colour
// with what the box accepts, until corrected; what is stored stays as it was.
void EditingTest::padNumberNotUnderstood()
{
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(bool, understood);
    QFETCH(int, stored);
    WindowFixture f;
    TFormMain& w = f.window();
    QApplication::setActiveWindow(&w);
    Scene(f).PadAssignType[2] = mode;
    Select(w, 15);
    auto* box = Find<Edit>(w, "EditPadCCNumber");
    // Taken before typing, so the error colour can be told apart from the box's usual text colour.
    const QColor normal = box->palette().color(QPalette::Text);
    Type(w, box, typed);
    QCOMPARE(Scene(f).PadCCNumber[2], stored);
    QCOMPARE(box->hasProblem(), !understood);
    QCOMPARE(box->palette().color(QPalette::Text) != normal, !understood);
    if (!understood)
        QVERIFY2(box->toolTip().contains(mode == 2 ? QStringLiteral("C-1 to G9") : QStringLiteral("0 to 127")),
                 qPrintable(box->toolTip()));
    // Corrected, or the pad switched to No Assign: the usual colour again.
    Type(w, box, QStringLiteral("1"));
    QVERIFY(!box->hasProblem());
    QCOMPARE(box->palette().color(QPalette::Text), normal);
    Type(w, box, typed);
    Choose(Find<DropDownList>(w, "SelPadAssignType"), 0);
    QVERIFY(!box->hasProblem());
}

using FieldRef = std::function<std::int32_t&(TSceneRecord&)>;

// Each row stores a value, shows it and expects a given text. The bend speed box shows the stored
// value plus one (9 shows as "10"). The constant-velocity box shows 300 without clamping, unlike
// the knob CC box in fillSideEffects.
void EditingTest::fillShowsStoredNumbersUnchanged_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<FieldRef>("field");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    const FieldRef bend = [](TSceneRecord& r) -> std::int32_t& { return r.BendSpeed; };
    QTest::newRow("bend speed 9") << "EditBendSpeed" << bend << 9 << "10";
    // The store's 32-bit wrap: 2147483647 + 1 shows as -2147483648, which reads back.
    QTest::newRow("bend speed at the limit") << "EditBendSpeed" << bend << 2147483647 << "-2147483648";
    // The lowest int32, -2147483648, plus one shows as -2147483647.
    QTest::newRow("bend speed at the lower limit") << "EditBendSpeed" << bend << (-2147483647 - 1) << "-2147483647";
    QTest::newRow("constant velocity beyond the range")
        << "EditKeyConstVelocity" << FieldRef([](TSceneRecord& r) -> std::int32_t& { return r.KeyConstVelocity; })
        << 300 << "300";
}

// Showing a stored number never changes it.
void EditingTest::fillShowsStoredNumbersUnchanged()
{
    QFETCH(QString, editor);
    QFETCH(FieldRef, field);
    QFETCH(int, stored);
    QFETCH(QString, shown);
    WindowFixture f;
    TFormMain& w = f.window();
    // The value is written into scene 2, and Modified is cleared before the panel is shown.
    // Clicking scene button 1 then fills the panel from that record; if the fill wrote anything
    // back, Modified would be set.
    field(Scene(f, 2)) = stored;
    f.state().MarkClean();
    QTest::mouseClick(SceneButton(w, 1), Qt::LeftButton);
    QCOMPARE(f.find<QLineEdit>(editor)->text(), shown);
    QCOMPARE(field(Scene(f, 2)), stored);
    QVERIFY(!f.state().Modified());
}

using LeaveBox = std::function<void(TFormMain&, SpinEdit*)>;

// Each row leaves the CC box in one way. Clamping is expected only when the focus moves to another
// widget of the same window. Menus, the popup list, a message box and another active window leave
// the typed 300 in place.
void EditingTest::outOfRangeNumberUntilTheFocusMoves_data()
{
    QTest::addColumn<LeaveBox>("leave");
    QTest::addColumn<bool>("clamped");
    QTest::newRow("Tab") << LeaveBox([](TFormMain&, SpinEdit* box) { QTest::keyClick(box, Qt::Key_Tab); }) << true;
    QTest::newRow("Shift+Tab") << LeaveBox([](TFormMain&, SpinEdit* box) {
        QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
    }) << true;
    QTest::newRow("a click on another box") << LeaveBox([](TFormMain& w, SpinEdit*) {
        QTest::mouseClick(Find<SpinEdit>(w, "EditKonbURValue"), Qt::LeftButton);
    }) << true;
    QTest::newRow("a click on a label") << LeaveBox([](TFormMain& w, SpinEdit*) {
        QTest::mouseClick(Label(w, 4), Qt::LeftButton); // Knob-1's own
    }) << true;
    // Opens and closes the File menu without choosing an item.
    QTest::newRow("the File menu opened") << LeaveBox([](TFormMain& w, SpinEdit*) {
        auto* file = Find<QMenu>(w, "File1");
        file->popup(w.mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(file));
        file->close();
    }) << false;
    QTest::newRow("the box's own menu") << LeaveBox([](TFormMain&, SpinEdit* box) {
        // The context-menu event is sent straight to the box, and the menu it opens is found as
        // the box's child QMenu.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(box, &menu);
        QMenu* shown = box->findChild<QMenu*>();
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        shown->close();
    }) << false;
    QTest::newRow("a popup list opened") << LeaveBox([](TFormMain& w, SpinEdit*) {
        auto* list = Find<DropDownList>(w, "SelDisp");
        list->showPopup();
        // Gives the popup list 50 ms on screen before it is hidden.
        QTest::qWait(50);
        list->hidePopup();
    }) << false;
    QTest::newRow("a message box") << LeaveBox([](TFormMain& w, SpinEdit*) {
        // The message box takes activation from the window, and the window is made active again
        // after it closes, so the check below sees the window's own focus.
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), QStringLiteral("x"), QMessageBox::Ok, &w);
        box.show();
        QApplication::setActiveWindow(&box);
        QVERIFY(QTest::qWaitForWindowActive(&box));
        box.close();
        QApplication::setActiveWindow(&w);
    }) << false;
    QTest::newRow("another window active") << LeaveBox([](TFormMain& w, SpinEdit*) {
        // This window lives only inside the lambda and is destroyed when the row's leave step
        // returns.
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QApplication::setActiveWindow(&w);
    }) << false;
}

// A number beyond the box's range goes to the bound only when the focus moves to
// another widget of the window.
void EditingTest::outOfRangeNumberUntilTheFocusMoves()
{
    // Types 300 into Knob-1's CC box, leaves it the row's way, then checks the text and the stored
    // value.
    QFETCH(LeaveBox, leave);
    QFETCH(bool, clamped);
    WindowFixture f;
    TFormMain& w = f.window();
    QApplication::setActiveWindow(&w);
    Select(w, 5);
    auto* box = Find<SpinEdit>(w, "EditKonbCCNumber");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("300"));
    leave(w, box);
    QCOMPARE(box->text(), clamped ? QStringLiteral("127") : QStringLiteral("300"));
    QCOMPARE(Scene(f).KonbCCNumber[0], clamped ? 127 : 300); // for the control it was typed for
    // The control list must still be on entry 5, so any clamp lands on Knob-1, the control the
    // number was typed for.
    QCOMPARE(Find<ControlListBox>(w, "ControlList")->itemIndex(), 5);
}

// Ctrl+S and File > Save, each pressed while an out-of-range number sits in the box, must write
// the same file bytes.
void EditingTest::saveFromTheMenuWritesWhatCtrlSWrites()
{
    WindowFixture f;
    TFormMain& w = f.window();
    QApplication::setActiveWindow(&w);
    // Save As takes its path from the fixture's queued file answer, so that later Save commands
    // write song.kvo.
    f.dialogs.files = {f.path("song.kvo")};
    Find<QAction>(w, "Saveas1")->trigger();
    Select(w, 5);
    auto* box = Find<SpinEdit>(w, "EditKonbCCNumber");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("300"));
    // Reads song.kvo whole on each call.
    const auto saved = [&] {
        QFile file(f.path("song.kvo"));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    };
    QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
    const QByteArray byKey = saved();
    // Deleted after the Ctrl+S save, so that the file appearing again proves the menu's Save wrote
    // it.
    QFile::remove(f.path("song.kvo"));

    // File > Save with the mouse: the menu opens, its item is clicked.
    auto* bar = w.menuBar();
    auto* file = Find<QMenu>(w, "File1");
    // Opens the File menu by clicking the centre of its title in the menu bar, then clicks the
    // centre of the Save item.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
    QVERIFY(QTest::qWaitForWindowExposed(file));
    QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(Find<QAction>(w, "Save1")).center());
    // Polls until the file exists, because the menu's Save can finish after the click returns.
    QTRY_VERIFY(QFile::exists(f.path("song.kvo")));
    QCOMPARE(saved(), byKey);
    // The command first made the box take its bound, as leaving it does.
    QCOMPARE(Scene(f).KonbCCNumber[0], 127);
    QCOMPARE(box->text(), QStringLiteral("127"));
}

namespace {

// Reads a whole file so a test can compare saved bytes.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A command run while the caret is still in a box.
using RunCommand = std::function<void(WithController&, QWidget* box)>;
// The number the scene holds for the box: in the window, in the saved file, or in
// what the controller received.
using HeldNumber = std::function<std::int32_t(const TSceneRecord&)>;

} // namespace

// Three commands times four boxes make twelve rows. Each row expects the box's nearer bound: 300
// becomes 127, -5 becomes 0, and 99999999999 (beyond 32 bits) becomes 127. padMode sets pad 1's
// assign type; 1 (Control Change) gives the pad row its 0..127 range.
void EditingTest::outOfRangeNumberBeforeACommand_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("padMode"); // the pad's assign type, for the pad box
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("bound");
    QTest::addColumn<HeldNumber>("held");
    QTest::addColumn<RunCommand>("command");
    QTest::addColumn<bool>("sends");

    // Ctrl+S is pressed on the box itself, so the caret is still in it when the save starts.
    const RunCommand ctrlS = [](WithController&, QWidget* box) { QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier); };
    const RunCommand fileSave = [](WithController& c, QWidget*) {
        auto* bar = c.w().menuBar();
        auto* file = Find<QMenu>(c.w(), "File1");
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
        QVERIFY(QTest::qWaitForWindowExposed(file));
        QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(Find<QAction>(c.w(), "Save1")).center());
    };
    // Queues Yes for the send confirmation, then presses Ctrl+T on the box.
    const RunCommand send = [](WithController& c, QWidget* box) {
        c.window->dialogs.answers = {DialogAnswer::Yes};
        QTest::keyClick(box, Qt::Key_T, Qt::ControlModifier);
    };
    const HeldNumber knobCC = [](const TSceneRecord& r) { return r.KonbCCNumber[0]; };
    const HeldNumber knobLower = [](const TSceneRecord& r) { return r.KonbLLValue[0]; };
    const HeldNumber padNumber = [](const TSceneRecord& r) { return r.PadCCNumber[0]; };
    // Marks which commands go to the controller; only Send does, and it must leave the saved file
    // as it was.
    const struct {
        const char* name;
        RunCommand run;
        bool sends;
    } commands[] = {{"Ctrl+S", ctrlS, false}, {"File > Save", fileSave, false}, {"Send", send, true}};
    for (const auto& c : commands) {
        QTest::addRow("Knob-1 CC Number 300, %s", c.name)
            << 5 << 0 << "EditKonbCCNumber" << "300" << 127 << knobCC << c.run << c.sends;
        QTest::addRow("Knob-1 Lower/Left Value -5, %s", c.name)
            << 5 << 0 << "EditKonbLLValue" << "-5" << 0 << knobLower << c.run << c.sends;
        QTest::addRow("Knob-1 CC Number beyond 32 bits, %s", c.name)
            << 5 << 0 << "EditKonbCCNumber" << "99999999999" << 127 << knobCC << c.run << c.sends;
        QTest::addRow("Pad-1 control change 300, %s", c.name)
            << 13 << 1 << "EditPadCCNumber" << "300" << 127 << padNumber << c.run << c.sends;
    }
}

// What is saved and sent is what the panel shows: the command first makes the
// box take its nearer bound.
void EditingTest::outOfRangeNumberBeforeACommand()
{
    // Types the out-of-range text into a box, runs the row's command and checks that the box, the
    // scenes and the file or the controller all hold the bound.
    QFETCH(int, entry);
    QFETCH(int, padMode);
    QFETCH(QString, editor);
    QFETCH(QString, typed);
    QFETCH(int, bound);
    QFETCH(HeldNumber, held);
    QFETCH(RunCommand, command);
    QFETCH(bool, sends);
    WithController c;
    WindowFixture& f = *c.window;
    TFormMain& w = c.w();
    QApplication::setActiveWindow(&w);
    // Save As first gives the window a file, so a later Save has somewhere to write and
    // savedBefore has bytes to compare against.
    f.dialogs.files = {f.path("song.kvo")};
    Find<QAction>(w, "Saveas1")->trigger();
    Scene(f).PadAssignType[0] = padMode;
    Select(w, entry);
    auto* box = f.find<QLineEdit>(editor);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, typed);
    // Before the command runs, the box still holds the raw text.
    QCOMPARE(box->text(), typed); // kept while the caret is in the box
    const QByteArray savedBefore = FileBytes(f.path("song.kvo"));

    command(c, box);

    QCOMPARE(box->text(), QString::number(bound));
    QCOMPARE(held(Scene(f)), bound);
    if (sends) {
        QCOMPARE(f.dialogs.shown.last(), QStringLiteral("inform: Send data OK."));
        // Unpacks the controller's received image into a bank, so the sent value can be read as a
        // scene field.
        SceneBank received;
        SceneImageBuffer image{};
        std::memcpy(image.data(), c.controller.Image().data(), c.controller.Image().size());
        UnpackSceneImages(received, image);
        QCOMPARE(held(received.Scenes[0]), bound);
        QCOMPARE(FileBytes(f.path("song.kvo")), savedBefore); // nothing written
    } else {
        // Polls until the menu-driven save has changed the file, then reads the file back. The
        // saved scene must hold the bound, and saving clears Modified.
        QTRY_VERIFY(FileBytes(f.path("song.kvo")) != savedBefore);
        SceneBank saved;
        ReadSceneFile(f.path("song.kvo").toStdString(), saved);
        QCOMPARE(held(saved.Scenes[0]), bound);
        QVERIFY(!f.state().Modified());
    }
}

// The pad number box in Control Change mode takes 0..127 when the focus leaves it;
// text that is no number stays as typed (and shows as not understood).
void EditingTest::padControlChangeNumberTakesItsBound()
{
    // Each typed text is followed by a focus move to the assign list. 300 becomes 127 and -4
    // becomes 0. "$7F" stays shown as typed and stores 127. "zz" is shown in capitals as "ZZ" and
    // stores 0.
    WindowFixture f;
    TFormMain& w = f.window();
    QApplication::setActiveWindow(&w);
    Scene(f).PadAssignType[0] = 1;
    Select(w, 13);
    auto* box = Find<Edit>(w, "EditPadCCNumber");
    for (const auto& [typed, shown, stored] : {std::tuple{"300", "127", 127}, std::tuple{"-4", "0", 0},
                                                std::tuple{"$7F", "$7F", 127}, std::tuple{"zz", "ZZ", 0}}) {
        Type(w, box, QString::fromLatin1(typed)); // then the focus goes to the list
        QCOMPARE(box->text(), QString::fromLatin1(shown));
        QCOMPARE(Scene(f).PadCCNumber[0], stored);
    }
    // In Note mode a number stays as typed.
    Choose(Find<DropDownList>(w, "SelPadAssignType"), 2);
    Type(w, box, QStringLiteral("300"));
    QCOMPARE(box->text(), QStringLiteral("300"));
}

// Each row gives the name's 12 file bytes, the length byte and the text shown. With a length byte
// of 40, all 12 characters are shown. With zeros inside the name, the text stops at the first
// zero, "LIVE", whatever the length byte says.
void EditingTest::namesShownAndSavedAsStored_data()
{
    QTest::addColumn<QByteArray>("name");  // the name's 12 bytes in the file
    QTest::addColumn<int>("length");       // its length byte
    QTest::addColumn<QString>("shown");
    QTest::newRow("small and Latin-1 letters") << QByteArray("drUM\xee" "S\0\0\0\0\0\0", 12) << 6
                                               << QString::fromLatin1("drUM\xee" "S");
    QTest::newRow("y diaeresis, sharp s") << QByteArray("\xff\xdf" "a\0\0\0\0\0\0\0\0\0", 12) << 3
                                          << QString::fromLatin1("\xff\xdf" "a");
    QTest::newRow("zero bytes in the middle") << QByteArray("LIVE\0SET\0\0\0\0", 12) << 8 << "LIVE";
    QTest::newRow("a length byte beyond 12") << QByteArray("ABCDEFGHIJKL", 12) << 40 << "ABCDEFGHIJKL";
    QTest::newRow("a control character") << QByteArray("A\x01" "B\0\0\0\0\0\0\0\0\0", 12) << 3
                                         << QString::fromLatin1("A\x01" "B");
}

// Showing never rewrites a name: opened, shown and saved, the file is byte-identical;
// only what the user then types is converted.
void EditingTest::namesShownAndSavedAsStored()
{
    // Opens a file whose four scenes all carry the row's name. Showing each scene must not count
    // as an edit, and a Save must write back the same bytes.
    QFETCH(QByteArray, name);
    QFETCH(int, length);
    QFETCH(QString, shown);
    WindowFixture f;
    TFormMain& w = f.window();
    QApplication::setActiveWindow(&w);
    SceneBank bank = f.state().Bank;
    // The same name and length byte go into every scene, so showing any scene tests the same
    // bytes.
    for (TSceneRecord& r : bank.Scenes) {
        r.SceneNameLength = static_cast<std::uint8_t>(length);
        std::memcpy(r.SceneNameChars, name.constData(), SceneNameMax);
    }
    const QString path = f.path("names.kvo");
    SaveSceneFile(path.toStdString(), bank);
    const QByteArray written = FileBytes(path);
    f.dialogs.files = {path};
    Find<QAction>(w, "Open1")->trigger();
    auto* box = Find<Edit>(w, "EditSceneName");
    // Clicking each scene button and then the Common entry fills the name box from that scene's
    // record.
    for (int scene = 0; scene < SceneCount; ++scene) {
        QTest::mouseClick(SceneButton(w, scene), Qt::LeftButton);
        Select(w, 0);
        QCOMPARE(box->text(), shown);
    }
    QVERIFY(!f.state().Modified());
    // The Undo item still names the Open, so showing the scenes recorded no edit step.
    QCOMPARE(Find<QAction>(w, "Undo1")->text().remove(QLatin1Char('&')), QStringLiteral("Undo Open names.kvo")); // no step since
    Find<QAction>(w, "Save1")->trigger();
    QCOMPARE(FileBytes(path), written);

    // A typed letter becomes a capital (a full box takes none); the rest of the
    // name stays as it was.
    QTest::mouseClick(SceneButton(w, 0), Qt::LeftButton);
    box->setFocus();
    box->setCursorPosition(1);
    TypeText(box, QStringLiteral("x"));
    QCOMPARE(box->text(), shown.size() < SceneNameMax ? shown.left(1) + QStringLiteral("X") + shown.mid(1) : shown);
    QCOMPARE(QString::fromLatin1(SceneNameText(Scene(f))), box->text());
}

// Typed text keeps only what the controller can hold: the note sign is dropped, é becomes É and ½
// stays. Pasted text with any character outside printable Latin-1 is refused whole, leaving the
// box empty. Both typed and pasted text is cut to 12 characters.
void EditingTest::nameBoxTakesWhatTheControllerHolds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pasted"); // else typed
    QTest::addColumn<QString>("shown");
    QTest::newRow("typed note sign") << QStringLiteral(u"a\u266Ab") << false << "AB";
    QTest::newRow("typed Latin-1") << QString::fromLatin1("\xe9\xbd") << false << QString::fromLatin1("\xc9\xbd");
    QTest::newRow("typed beyond 12") << "abcdefghijklmno" << false << "ABCDEFGHIJKL";
    QTest::newRow("pasted tab") << "drum\tbass" << true << "";
    QTest::newRow("pasted control character") << QString::fromLatin1("a\x01") << true << "";
    QTest::newRow("pasted line break") << "kit\n" << true << "";
    QTest::newRow("pasted note sign") << QStringLiteral(u"\u266Ax") << true << "";
    QTest::newRow("pasted euro sign") << QStringLiteral(u"5\u20AC") << true << "";
    QTest::newRow("pasted Latin-1") << QString::fromLatin1("br\xfc" "der") << true << QString::fromLatin1("BR\xdc" "DER");
    QTest::newRow("pasted beyond 12") << "abcdefghijklmno" << true << "ABCDEFGHIJKL";
}

// At most 12 printable Latin-1 characters: others are refused as typed or pasted,
// never stored as "?".
void EditingTest::nameBoxTakesWhatTheControllerHolds()
{
    QFETCH(QString, text);
    QFETCH(bool, pasted);
    QFETCH(QString, shown);
    WindowFixture f;
    TFormMain& w = f.window();
    QApplication::setActiveWindow(&w);
    Select(w, 0);
    auto* box = Find<Edit>(w, "EditSceneName");
    box->setFocus();
    // The name is emptied first, so the box shows only what this row brings.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    if (pasted) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier); // the box's own paste
    } else {
        TypeText(box, text);
    }
    QCOMPARE(box->text(), shown);
    const std::string stored = SceneNameText(Scene(f));
    QCOMPARE(QString::fromLatin1(stored), shown);
    // No refused character may be stored as a "?" placeholder.
    QVERIFY(stored.find('?') == std::string::npos);
}

// An ampersand is stored as typed. ß, ÿ and µ stay as they are, since Latin-1 has no capital
// letter for them.
void EditingTest::sceneNamesAsStored_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("stored"); // Latin-1
    QTest::newRow("ampersand") << "drums &bass" << QByteArray("DRUMS &BASS");
    QTest::newRow("two ampersands") << "a&&b" << QByteArray("A&&B");
    QTest::newRow("ampersand last") << "r&" << QByteArray("R&");
    QTest::newRow("sharp s") << QString::fromUtf8("straße") << QByteArray("STRA\xdf" "E");
    QTest::newRow("y diaeresis, micro sign") << QString::fromUtf8("ÿµ") << QByteArray("\xff\xb5");
}

// What is typed is stored in Latin-1 and the scene button shows the name as stored,
// with no shortcut letter taken from it.
void EditingTest::sceneNamesAsStored()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);
    WindowFixture f;
    TFormMain& w = f.window();
    QApplication::setActiveWindow(&w);
    Type(w, Find<Edit>(w, "EditSceneName"), typed);
    QCOMPARE(QByteArray::fromStdString(SceneNameText(Scene(f))), stored);
    // A button draws "&&" as "&" and drops a lone "&" (it marks the next letter).
    const QString text = SceneButton(w, 0)->text();
    QString drawn;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && ++i == text.size())
            break;
        drawn += text[i];
    }
    QCOMPARE(drawn, QString::fromLatin1(stored));
    QVERIFY(QKeySequence::mnemonic(text).isEmpty());
    QTest::mouseClick(SceneButton(w, 2), Qt::LeftButton);
    // Alt+B must not switch scenes, although "drums &bass" contains "&b". CurrentScene, which
    // counts from 1, stays 3 after the click on button index 2.
    QTest::keyClick(&w, Qt::Key_B, Qt::AltModifier);
    QCOMPARE(f.state().Bank.CurrentScene, 3);
}

QTEST_MAIN(EditingTest)
#include "EditingTest.moc"
