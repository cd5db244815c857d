// Several controls of one kind selected on the labels, the bodies and the list,
// and one edit of the panel stored into all of them, driven through the real
// widgets and checked in the record bytes and the undo texts.
#include "UserActions.h"
#include "WindowFixture.h"
#include "app/ControllerPictureWidget.h"
#include "app/OverlayLabelPlaces.h"
#include "app/widgets/ControlListBox.h"
#include "app/widgets/DropDownList.h"
#include "app/widgets/Edit.h"
#include "app/widgets/OverlayLabel.h"
#include "app/widgets/SpinEdit.h"
#include "app/widgets/StepButton.h"
#include "editor/PropertyBindings.h"

#include <QApplication>
#include <QFrame>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <cstring>

using namespace korvo;
using namespace korvo::test;

namespace {

// Scenes are numbered from 1 here and stored from 0, so the default n = 1 is the first scene; the
// result is a reference, so tests that write through it change the fixture's record directly,
// outside the undo history.
TSceneRecord& Scene(WindowFixture& f, int n = 1)
{
    return f.state().Bank.Scenes[static_cast<std::size_t>(n - 1)];
}

// Drops the '&' mnemonic markers so the action text can be compared with plain strings such as
// "Undo Knobs CC Number (4)".
QString UndoText(TFormMain& w)
{
    return Find<QAction>(w, "Undo1")->text().remove(QLatin1Char('&'));
}

// A point of a control's body, in the client area, outside its label where there
// is room (a pad's body is its label).
QPoint BodyPoint(int entry)
{
    // Entries count from 1 and places from 0, so entry 5 reads place 4; x is always the middle of
    // the label's width, and only the height depends on the kind.
    const OverlayLabelPlace& p = OverlayLabelPlaces[static_cast<std::size_t>(entry - 1)];
    const int x = p.left + p.width / 2;
    switch (ControlAt(entry).kind) {
    case ControlKind::Knob:
        return {x, p.top + p.height / 2 + 21}; // the knob's rim below its label
    case ControlKind::Slider:
        return {x, 135};                       // the slot between its label and the group's
    case ControlKind::Key:
        // The key's offset among the keys decides whether it is black, and black keys are clicked
        // at the higher point.
        return {x, IsBlackKey(entry - FirstEntryOf(ControlKind::Key)) ? 254 : 265}; // above the label
    default:
        return {x, p.top + p.height / 2};
    }
}

// Clicks a control: "L6" its label, "B6" its body, "T6" its list entry; a leading
// "c" holds Ctrl, "s" Shift. "sDown" and "sUp": Shift and an arrow key in the list.
void ClickControl(TFormMain& w, QString token)
{
    // These two tokens are handled before the prefix parsing, since "sDown" would otherwise be
    // read as a Shift click with 'D' as its place.
    if (token == QLatin1String("sDown") || token == QLatin1String("sUp")) {
        auto* list = Find<ControlListBox>(w, "ControlList");
        // The list needs focus so the arrow key goes to it and not to whichever widget had focus
        // before.
        list->setFocus();
        QTest::keyClick(list, token == QLatin1String("sUp") ? Qt::Key_Up : Qt::Key_Down, Qt::ShiftModifier);
        return;
    }
    // Only the first character is checked, so a token carries at most one modifier, and a plain
    // click keeps NoModifier.
    Qt::KeyboardModifiers keys;
    if (token.startsWith(QLatin1Char('c')))
        keys = Qt::ControlModifier;
    if (token.startsWith(QLatin1Char('s')))
        keys = Qt::ShiftModifier;
    // The prefix is stripped only when one was found, so "L6" keeps its 'L'.
    if (keys != Qt::NoModifier)
        token.remove(0, 1);
    // For "cB8": keys is Ctrl, the token becomes "B8", where is 'B' and entry is 8.
    const QChar where = token.at(0);
    const int entry = token.mid(1).toInt();
    if (where == QLatin1Char('L')) {
        // Labels are indexed from 0, so entry 8 is Label(w, 7).
        QTest::mouseClick(Label(w, entry - 1), Qt::LeftButton, keys);
    } else if (where == QLatin1Char('B')) {
        auto* image = Find<ControllerPictureWidget>(w, "Image1");
        // BodyPoint is in client-area coordinates; subtracting the picture's position turns it
        // into a point inside the picture widget.
        QTest::mouseClick(image, Qt::LeftButton, keys, BodyPoint(entry) - image->pos());
    } else {
        auto* list = Find<ControlListBox>(w, "ControlList");
        // List rows are entry numbers, with row 0 being "Common"; scrolling first keeps the item's
        // rectangle on screen so the click lands on it.
        list->scrollToItem(list->item(entry));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, list->visualItemRect(list->item(entry)).center());
    }
}

// Tokens are applied in order, and repeated spaces are skipped.
void ClickControls(TFormMain& w, const QString& clicks)
{
    for (const QString& token : clicks.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        ClickControl(w, token);
}

// selectedIndexes gives no fixed order, so the rows are sorted to compare against the ascending
// expected lists.
QList<int> ListSelection(TFormMain& w)
{
    QList<int> rows;
    for (const QModelIndex& i : Find<ControlListBox>(w, "ControlList")->selectionModel()->selectedIndexes())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Gives a writable reference to the scene field that the editor binds for that entry, so a test
// can set up mixed values without going through the panel.
std::int32_t& FieldOf(WindowFixture& f, PropertyEditor e, int entry)
{
    return *BoundField(Scene(f), BindingOf(e), entry);
}

} // namespace

// Each private slot is a test; a slot with a _data partner runs once per row added there.
class SelectionTest : public QObject {
    Q_OBJECT
private slots:
    void clicks_data();
    void clicks();
    void selectAllOfThisKind();
    void editOverSelection_data();
    void editOverSelection();
    void editsOverAnotherSelectionAreStepsOfTheirOwn();
    void padAssignTypeKeepsEachNumber();
    void stepsFromTheCurrentControl();
    void pasteOntoEach();
    void numberInSequence();
    void numberInSequenceRefused_data();
    void numberInSequenceRefused();
    void bodiesPointAndTell();
};

// Rows give the click script, the selected entries in ascending order, and the control left
// current; for "L16 sL13", Shift extends backwards over 13 to 16, and 13, the last one clicked,
// becomes current.
void SelectionTest::clicks_data()
{
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("current");
    QTest::newRow("ctrl on labels") << "L5 cL7 cL8" << QList<int>{5, 7, 8} << 8;
    QTest::newRow("ctrl takes a label away") << "L5 cL7 cL8 cL7" << QList<int>{5, 8} << 8;
    QTest::newRow("shift on labels") << "L22 sL26" << QList<int>{22, 23, 24, 25, 26} << 26;
    QTest::newRow("shift backwards on labels") << "L16 sL13" << QList<int>{13, 14, 15, 16} << 13;
    QTest::newRow("ctrl on bodies") << "B6 cB8 cB5" << QList<int>{5, 6, 8} << 5;
    QTest::newRow("shift on bodies, white to black key") << "B21 sB24" << QList<int>{21, 22, 23, 24} << 24;
    QTest::newRow("sliders by body") << "B9 sB11" << QList<int>{9, 10, 11} << 11;
    QTest::newRow("pads by body") << "B13 cB20" << QList<int>{13, 20} << 20;
    QTest::newRow("ctrl in the list") << "T9 cT12 cT10" << QList<int>{9, 10, 12} << 10;
    QTest::newRow("shift in the list") << "T1 sT4" << QList<int>{1, 2, 3, 4} << 4;
    // Starting at 22, Down twice reaches 22 to 24, and Up gives back 24, leaving 22 and 23 with 23
    // current.
    QTest::newRow("shift and arrows in the list") << "L22 sDown sDown sUp" << QList<int>{22, 23} << 23;
    QTest::newRow("label, body and list mixed") << "L21 cB23 sT25" << QList<int>{23, 24, 25} << 25;
    // A Ctrl or Shift click on a control of another kind drops the earlier selection and starts
    // again at the clicked control.
    QTest::newRow("ctrl on another kind starts there") << "L5 cL6 cL13" << QList<int>{13} << 13;
    QTest::newRow("shift on another kind starts there") << "T5 sT30" << QList<int>{30} << 30;
    QTest::newRow("a plain click ends the selection") << "L5 sL8 B6" << QList<int>{6} << 6;
    QTest::newRow("a plain list click ends it") << "L5 sL8 T7" << QList<int>{7} << 7;
    QTest::newRow("Common stays alone") << "T0 cT5" << QList<int>{5} << 5;
}

// Each row builds a fresh fixture, then shows and activates the window so the simulated clicks and
// keys reach its widgets.
void SelectionTest::clicks()
{
    QFETCH(QString, clicks);
    QFETCH(QList<int>, selected);
    QFETCH(int, current);
    WindowFixture f;
    TFormMain& w = f.window();
    w.show();
    QApplication::setActiveWindow(&w);
    ClickControls(w, clicks);

    // The same selection must show in four places: the window's list of selected controls, the
    // state's current control, the list box's current row and selection, and the opaque labels
    // (label i is entry i + 1).
    const std::vector<int>& entries = w.selectedControls();
    QCOMPARE(QList<int>(entries.begin(), entries.end()), selected);
    QCOMPARE(f.state().Selection.current(), current);
    QCOMPARE(Find<ControlListBox>(w, "ControlList")->itemIndex(), current);
    QCOMPARE(ListSelection(w), selected);
    for (int i = 0; i < OverlayLabelCount; ++i)
        QCOMPARE(Label(w, i)->isOpaque(), selected.contains(i + 1));
    // The frame stays on the last one clicked.
    QCOMPARE(Find<QFrame>(w, "Panel2")->geometry(), Label(w, current - 1)->geometry().adjusted(-1, -1, 1, 1));
}

// Ctrl+Shift+A widens the selection to every control of the current one's kind; from Pad-3 (entry
// 15) that is the eight pads 13 to 20, and the current control stays.
void SelectionTest::selectAllOfThisKind()
{
    WindowFixture f;
    TFormMain& w = f.window();
    w.show();
    QApplication::setActiveWindow(&w);
    ClickControls(w, "L15");
    QTest::keyClick(&w, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(ListSelection(w), (QList<int>{13, 14, 15, 16, 17, 18, 19, 20}));
    QCOMPARE(f.state().Selection.current(), 15);
    // "Common" stays alone.
    Select(w, 0);
    // With "Common" current, the same shortcut leaves the selection at entry 0.
    QTest::keyClick(&w, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(ListSelection(w), QList<int>{0});
}

// Columns hold the click script, the editor's object name, an optional pad assign type, the input,
// the value expected in every selected control, and the undo text; the count in brackets is the
// number of controls changed, e.g. "L21 sL45" gives 25 keys. Inputs outside the range are clamped:
// 200 stores 127, -5 stores 0, and the note "C4" stores 60.
void SelectionTest::editOverSelection_data()
{
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("padMode"); // the pads' assign type first; 0 leaves the shipped
    QTest::addColumn<QString>("input"); // a list's item, or the text typed
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("undo");
    QTest::newRow("group channel") << "L1 sL4" << "SelMIDICh" << 0 << "9" << 9 << "Undo Groups MIDI Channel (4)";
    QTest::newRow("knob enable") << "L5 cL6 cL8" << "SelKonbEnable" << 0 << "0" << 0 << "Undo Knobs Enable (3)";
    QTest::newRow("knob CC number beyond the range") << "L5 sL8" << "EditKonbCCNumber" << 0 << "200" << 127
                                                     << "Undo Knobs CC Number (4)";
    QTest::newRow("slider value below the range") << "L9 cL12" << "EditKonbLLValue" << 0 << "-5" << 0
                                                  << "Undo Sliders Lower/Left Value (2)";
    QTest::newRow("pad number, Control Change") << "L13 sL16" << "EditPadCCNumber" << 1 << "40" << 40
                                                << "Undo Pads CC/Note Number (4)";
    QTest::newRow("pad number beyond the range") << "L13 sL16" << "EditPadCCNumber" << 1 << "300" << 127
                                                 << "Undo Pads CC/Note Number (4)";
    QTest::newRow("pad number, Note") << "L17 cL19" << "EditPadCCNumber" << 2 << "C4" << 60
                                      << "Undo Pads CC/Note Number (2)";
    QTest::newRow("pad OFF value") << "L13 sL20" << "EditPadOFFValue" << 1 << "5" << 5 << "Undo Pads OFF Value (8)";
    QTest::newRow("pad channel") << "B17 cB18" << "SelPadMIDICh" << 0 << "3" << 3 << "Undo Pads MIDI Channel (2)";
    QTest::newRow("key behaviour") << "L21 sL45" << "SelKeyBehavior" << 0 << "1" << 1
                                   << "Undo Keys Key Behavior (25)";
    QTest::newRow("key assign type") << "L21 cL25" << "SelKeyAssignType" << 0 << "0" << 0
                                     << "Undo Keys Assign Type (2)";
    QTest::newRow("key ON value by body") << "B21 cB30" << "EditKeyONValue" << 0 << "64" << 64
                                          << "Undo Keys ON Value (2)";
}

void SelectionTest::editOverSelection()
{
    QFETCH(QString, clicks);
    QFETCH(QString, editor);
    QFETCH(int, padMode);
    QFETCH(QString, input);
    QFETCH(int, stored);
    QFETCH(QString, undo);
    WindowFixture f;
    TFormMain& w = f.window();
    w.show();
    QApplication::setActiveWindow(&w);
    // Writes every pad's assign type straight into the record; the panel picks it up when the
    // controls are clicked below.
    if (padMode)
        std::fill(std::begin(Scene(f).PadAssignType), std::end(Scene(f).PadAssignType), padMode);

    // Finds the binding whose object name matches the editor column; if none matches, QVERIFY
    // fails the row.
    const PropertyBinding* b = nullptr;
    for (const PropertyBinding& x : AllBindings())
        if (editor == QLatin1String(x.objectName))
            b = &x;
    QVERIFY(b);
    // Mixed values: the second control differs from the first.
    ClickControls(w, clicks);
    const std::vector<int> entries = w.selectedControls();
    QVERIFY(entries.size() >= 2);
    // If the first control holds 1, the second is set to 2, otherwise to 1, so the two always
    // differ and the panel must show the value as mixed.
    std::int32_t& second = FieldOf(f, b->editor, entries[1]);
    second = FieldOf(f, b->editor, entries[0]) == 1 ? 2 : 1;
    ClickControls(w, clicks); // shown again
    QWidget* box = Find<QWidget>(w, editor.toLatin1().constData());
    // A mixed value shows as no chosen item in a drop-down list and as empty text in any other
    // editor, which is then treated as a line edit.
    if (auto* list = qobject_cast<DropDownList*>(box))
        QCOMPARE(list->itemIndex(), -1);
    else
        QCOMPARE(static_cast<QLineEdit*>(box)->text(), QString());

    // The copy is taken after the values were mixed, so the undo check below expects that mixed
    // state back.
    const TSceneRecord before = Scene(f);
    if (auto* list = qobject_cast<DropDownList*>(box))
        Choose(list, input.toInt());
    else
        Type(w, static_cast<QLineEdit*>(box), input);

    // Every control of the selected kind is checked: the chosen ones must hold the stored value,
    // and each of the others must keep its earlier value.
    const ControlKind kind = ControlAt(entries.front()).kind;
    for (int e = FirstEntryOf(kind); e < FirstEntryOf(kind) + KindInfo(kind).count; ++e) {
        const bool chosen = std::find(entries.begin(), entries.end(), e) != entries.end();
        QCOMPARE(FieldOf(f, b->editor, e), chosen ? stored : *BoundField(before, *b, e));
    }
    QCOMPARE(UndoText(w), undo);
    Find<QAction>(w, "Undo1")->trigger();
    // Comparing the raw bytes of the whole record means the undo must restore every field exactly,
    // and the selection must survive it unchanged.
    QCOMPARE(std::memcmp(&before, &Scene(f), sizeof before), 0);
    QCOMPARE(w.selectedControls(), entries);
}

// The first edit stores 5 into Knobs 1 to 4; Ctrl on L6 takes Knob-2 out, so typing 9 reaches only
// three knobs, becomes its own undo step "(3)", and undoing it brings back the four 5s and the
// earlier "(4)" step.
void SelectionTest::editsOverAnotherSelectionAreStepsOfTheirOwn()
{
    WindowFixture f;
    TFormMain& w = f.window();
    w.show();
    QApplication::setActiveWindow(&w);
    auto* cc = Find<SpinEdit>(w, "EditKonbCCNumber");
    ClickControls(w, "L5 sL8");
    Type(w, cc, QStringLiteral("5"));
    ClickControls(w, "cL6"); // Knob-4 stays the one shown
    Type(w, cc, QStringLiteral("9"));
    QCOMPARE(Scene(f).KonbCCNumber[1], 5);
    QCOMPARE(Scene(f).KonbCCNumber[3], 9);
    QCOMPARE(UndoText(w), QStringLiteral("Undo Knobs CC Number (3)"));
    Find<QAction>(w, "Undo1")->trigger();
    for (int k = 0; k < 4; ++k)
        QCOMPARE(Scene(f).KonbCCNumber[k], 5);
    QCOMPARE(UndoText(w), QStringLiteral("Undo Knobs CC Number (4)"));
}

// Pad-1 is given assign type 1 and number 127, and Pad-2 type 0 and number 60, so the two pads
// differ in both type and number.
void SelectionTest::padAssignTypeKeepsEachNumber()
{
    WindowFixture f;
    TFormMain& w = f.window();
    w.show();
    QApplication::setActiveWindow(&w);
    Scene(f).PadAssignType[0] = 1;
    Scene(f).PadAssignType[1] = 0;
    Scene(f).PadCCNumber[0] = 127;
    Scene(f).PadCCNumber[1] = 60;
    ClickControls(w, "L13 cL14");
    // Pads of different types: no type shown, and no number can be typed.
    QCOMPARE(Find<DropDownList>(w, "SelPadAssignType")->itemIndex(), -1);
    QVERIFY(!Find<Edit>(w, "EditPadCCNumber")->isEnabled());
    QVERIFY(Find<SpinEdit>(w, "EditPadONValue")->isEnabled());

    // Choosing Note sets both pads' type; Pad-1's 127 comes back as 120 while Pad-2 keeps 60, and
    // since the numbers still differ the number edit stays empty but becomes enabled.
    Choose(Find<DropDownList>(w, "SelPadAssignType"), 2); // Note
    QCOMPARE(Scene(f).PadAssignType[0], 2);
    QCOMPARE(Scene(f).PadAssignType[1], 2);
    QCOMPARE(Scene(f).PadCCNumber[0], 120); // the highest note shown
    QCOMPARE(Scene(f).PadCCNumber[1], 60);
    QCOMPARE(Find<Edit>(w, "EditPadCCNumber")->text(), QString());
    QVERIFY(Find<Edit>(w, "EditPadCCNumber")->isEnabled());
    QCOMPARE(UndoText(w), QStringLiteral("Undo Pads Assign Type (2)"));
}

// Pads 1, 3 and 2 are selected with Pad-2 current, so the step button steps from its 38 to 39 and
// stores 39 in all three, while Pad-4 keeps 46.
void SelectionTest::stepsFromTheCurrentControl()
{
    WindowFixture f;
    TFormMain& w = f.window();
    w.show();
    QApplication::setActiveWindow(&w);
    // The shipped pads are notes 36, 38, 42 and 46; Pad-2 clicked last.
    ClickControls(w, "L13 cL15 cL14");
    QCOMPARE(Find<Edit>(w, "EditPadCCNumber")->text(), QString());
    QTest::mouseClick(Find<StepButton>(w, "RxSpinButton1"), Qt::LeftButton, {}, QPoint(5, 3));
    for (int p : {0, 1, 2})
        QCOMPARE(Scene(f).PadCCNumber[p], 39);
    QCOMPARE(Scene(f).PadCCNumber[3], 46);

    // Knobs 1 and 3 (CC 74 and 73), Knob-3 last: Down steps from 73.
    ClickControls(w, "L5 cL7");
    auto* cc = Find<SpinEdit>(w, "EditKonbCCNumber");
    QCOMPARE(cc->text(), QString());
    // The spin edit needs focus so the Down key reaches it.
    cc->setFocus();
    QTest::keyClick(cc, Qt::Key_Down);
    QCOMPARE(Scene(f).KonbCCNumber[0], 72);
    QCOMPARE(Scene(f).KonbCCNumber[2], 72);
    QCOMPARE(UndoText(w), QStringLiteral("Undo Knobs CC Number (2)"));
}

// Knob-1 gets an upper/right value of 99, is copied with Ctrl+C, and is then pasted with Ctrl+V
// onto Knobs 2 to 4, which must take both its CC 74 and its 99 in a single "Paste" undo step.
void SelectionTest::pasteOntoEach()
{
    WindowFixture f;
    TFormMain& w = f.window();
    w.show();
    QApplication::setActiveWindow(&w);
    Scene(f).KonbURValue[0] = 99;
    ClickControls(w, "L5");
    QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);
    ClickControls(w, "L6 sL8");
    const TSceneRecord before = Scene(f);
    QTest::keyClick(&w, Qt::Key_V, Qt::ControlModifier);
    for (int k = 1; k < 4; ++k) {
        QCOMPARE(Scene(f).KonbCCNumber[k], 74);
        QCOMPARE(Scene(f).KonbURValue[k], 99);
    }
    QCOMPARE(Find<SpinEdit>(w, "EditKonbCCNumber")->text(), QStringLiteral("74")); // no longer mixed
    QCOMPARE(UndoText(w), QStringLiteral("Undo Paste"));
    Find<QAction>(w, "Undo1")->trigger();
    QCOMPARE(std::memcmp(&before, &Scene(f), sizeof before), 0);
}

// Key-1 (entry 21) is set to CC 120, and Keys 1 to 12 are then selected. Ctrl+Shift+N numbers
// upward from the first key, so 120 + 7 reaches 127 at the eighth key; Keys 9 to 12 keep their
// values, and no dialog is shown.
void SelectionTest::numberInSequence()
{
    WindowFixture f;
    TFormMain& w = f.window();
    w.show();
    QApplication::setActiveWindow(&w);
    ClickControls(w, "L21");
    Type(w, Find<SpinEdit>(w, "EditKeyCCNumber"), QStringLiteral("120"));
    ClickControls(w, "sL32");
    const TSceneRecord before = Scene(f);
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    for (int k = 0; k < 12; ++k)
        QCOMPARE(Scene(f).KeyCCNumber[k], k < 8 ? 120 + k : before.KeyCCNumber[k]);
    QCOMPARE(f.dialogs.shown, QStringList());
    QCOMPARE(UndoText(w), QStringLiteral("Undo Number in Sequence"));
    Find<QAction>(w, "Undo1")->trigger();
    QCOMPARE(std::memcmp(&before, &Scene(f), sizeof before), 0);
}

// Each row is one case that must be refused: a single control, the groups, or knobs whose first
// number is already 127.
void SelectionTest::numberInSequenceRefused_data()
{
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<int>("first"); // the first knob's CC number
    QTest::newRow("one control") << "L5" << 10;
    QTest::newRow("groups") << "L1 sL4" << 10;
    QTest::newRow("starting at 127") << "L5 sL8" << 127;
}

// The first knob's number is set in every row, but only the 127 row depends on it; a refusal must
// leave the record and the undo text alone and show exactly one information message.
void SelectionTest::numberInSequenceRefused()
{
    QFETCH(QString, clicks);
    QFETCH(int, first);
    WindowFixture f;
    TFormMain& w = f.window();
    w.show();
    QApplication::setActiveWindow(&w);
    Scene(f).KonbCCNumber[0] = first;
    ClickControls(w, clicks);
    const TSceneRecord before = Scene(f);
    const QString undoBefore = UndoText(w);
    // The menu action is triggered directly here, instead of through the shortcut used in
    // numberInSequence.
    Find<QAction>(w, "NumberInSequence1")->trigger();
    QCOMPARE(std::memcmp(&before, &Scene(f), sizeof before), 0);
    QCOMPARE(UndoText(w), undoBefore);
    QCOMPARE(f.dialogs.shown.size(), 1);
    QVERIFY(f.dialogs.shown.front().startsWith(QStringLiteral("inform: ")));
}

// The cursor becomes a pointing hand over a knob's body and an arrow at the panel's edge.
void SelectionTest::bodiesPointAndTell()
{
    WindowFixture f;
    TFormMain& w = f.window();
    w.show();
    QApplication::setActiveWindow(&w);
    auto* image = Find<ControllerPictureWidget>(w, "Image1");
    const QPoint knob = BodyPoint(5) - image->pos();
    QTest::mouseMove(image, knob);
    QCOMPARE(image->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(image, QPoint(5, 5)); // the panel's edge
    QCOMPARE(image->cursor().shape(), Qt::ArrowCursor);

    // The tooltip events are sent directly, so no hover delay is needed, and QToolTip::text()
    // reads back the tip that was shown.
    QHelpEvent help(QEvent::ToolTip, knob, image->mapToGlobal(knob));
    QApplication::sendEvent(image, &help);
    QCOMPARE(QToolTip::text(), QStringLiteral("Knob-1: CC 74, channel Global, 0 to 127"));
    // Label 12 is entry 13, the first pad.
    QHelpEvent onLabel(QEvent::ToolTip, QPoint(5, 5), Label(w, 12)->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(Label(w, 12), &onLabel); // Trigger Pad-1
    QCOMPARE(QToolTip::text(), QStringLiteral("Trigger Pad-1: Note C2, channel 10, Momentary"));
}

// QTEST_MAIN supplies main with an application object, and the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(SelectionTest)
#include "SelectionTest.moc"
