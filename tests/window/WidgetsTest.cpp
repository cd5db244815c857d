// The small widgets whose exact behaviour the editing handlers rely on.
#include "app/widgets/ControlListBox.h"
#include "app/widgets/DropDownList.h"
#include "app/widgets/Edit.h"
#include "app/widgets/InstantProgressBar.h"
#include "app/widgets/SceneButton.h"
#include "app/widgets/SpinEdit.h"
#include "app/widgets/StepButton.h"
#include "UserActions.h"
#include "app/LayoutPieces.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace korvo;

// Each private slot is a Qt Test function run by QTEST_MAIN; a slot ending in _data fills the rows
// for the slot of the same name without that ending.
class WidgetsTest : public QObject {
    Q_OBJECT
private slots:
    void editChangesOnlyWhenTextDiffers();
    void editCapitalisesTypedLettersOnly_data();
    void editCapitalisesTypedLettersOnly();
    void dropDownRunsOnlyForTheUser();
    void spinEditTypingAndFocusLeave();
    void spinEditCodeAndReading_data();
    void spinEditCodeAndReading();
    void spinEditStepsClampToTheRange();
    void stepButtonHalvesAndRepeat();
    void controlListRunsOncePerUserAction();
    void controlListSelectsWithTheLeftButtonOnly_data();
    void controlListSelectsWithTheLeftButtonOnly();
    void sceneButtonShowsItsNameWhole_data();
    void sceneButtonShowsItsNameWhole();
};

void WidgetsTest::editChangesOnlyWhenTextDiffers()
{
    Edit e;
    e.setText(QStringLiteral("A"));
    // The spy is made after the first setText, so only the two later calls count.
    QSignalSpy changed(&e, &QLineEdit::textChanged);
    e.setText(QStringLiteral("A"));
    QCOMPARE(changed.size(), 0);
    e.setText(QStringLiteral("B"));
    QCOMPARE(changed.size(), 1);
}

void WidgetsTest::editCapitalisesTypedLettersOnly_data()
{
    QTest::addColumn<QString>("before"); // set from code
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    // Columns: the text set from code, where the caret is put, what is typed, and the text
    // expected afterwards.
    QTest::newRow("letters and signs") << "" << 0 << "c#4" << "C#4";
    QTest::newRow("Latin-1 letters") << "" << 0 << QString::fromUtf8("éàñ") << QString::fromUtf8("ÉÀÑ");
    // Their capitals are "SS", U+0178 and U+039C: none is one Latin-1 character.
    QTest::newRow("sharp s") << "" << 0 << QString::fromUtf8("straße") << QString::fromUtf8("STRAßE");
    QTest::newRow("y diaeresis") << "" << 0 << QString::fromUtf8("ÿ") << QString::fromUtf8("ÿ");
    QTest::newRow("micro sign") << "" << 0 << QString::fromUtf8("µx") << QString::fromUtf8("µX");
    // With the caret at 2 in "mixed Case", typing x gives "miXxed Case": only the typed letter is
    // raised, while the lowercase set from code stays.
    QTest::newRow("text from code stays") << "mixed Case" << 2 << "x" << "miXxed Case";
    // Typing "a" next to an existing "a" must raise the new one on whichever side the caret was,
    // so the widget must tell the typed character apart by position, not by value.
    QTest::newRow("the same letter before the caret") << "a" << 1 << "a" << "aA";
    QTest::newRow("the same letter after the caret") << "a" << 0 << "a" << "Aa";
}

// Each typed character on its own; the caret stays after what was typed.
void WidgetsTest::editCapitalisesTypedLettersOnly()
{
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    Edit e;
    e.setUpperCase(true);
    // The base class's setText, as code that holds a QLineEdit* calls it.
    static_cast<QLineEdit&>(e).setText(before);
    QCOMPARE(e.text(), before); // shown as given
    e.show();
    e.setFocus();
    e.setCursorPosition(caret);
    test::TypeText(&e, typed);
    QCOMPARE(e.text(), after);
    // For the "text from code stays" row, the caret ends at 2 + 1 = 3, just after the X.
    QCOMPARE(e.cursorPosition(), caret + typed.size());
}

void WidgetsTest::dropDownRunsOnlyForTheUser()
{
    DropDownList d;
    d.addItems({QStringLiteral("Disable"), QStringLiteral("Enable")});
    QSignalSpy user(&d, &DropDownList::changedByUser);
    // Calls from code emit no changedByUser. Index 5 or -3 lies outside the two items, and either
    // one leaves no selection (-1).
    d.setItemIndex(1);
    d.setItemIndex(5);
    QCOMPARE(d.itemIndex(), -1);
    d.setItemIndex(-3);
    QCOMPARE(d.itemIndex(), -1);
    QCOMPARE(user.size(), 0);
    d.show();
    d.setFocus();
    // From no selection, Down picks the first item, and the signal's first argument carries its
    // index 0.
    QTest::keyClick(&d, Qt::Key_Down);
    QCOMPARE(user.size(), 1);
    QCOMPARE(user.front().front().toInt(), 0);
}

void WidgetsTest::spinEditTypingAndFocusLeave()
{
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* spin = new SpinEdit;
    auto* other = new QLineEdit;
    layout->addWidget(spin);
    layout->addWidget(other);
    spin->setRange(0, 127);
    host.show();
    QApplication::setActiveWindow(&host);
    spin->setFocus();
    spin->selectAll();
    // In range 0..127 the letters are refused, giving "200"; value() reads 200 even though it is
    // above the range.
    QTest::keyClicks(spin, QStringLiteral("2a0x0"));
    QCOMPARE(spin->text(), QStringLiteral("200")); // letters refused, the number kept
    QCOMPARE(spin->value(), 200);
    other->setFocus();
    QCOMPARE(spin->text(), QStringLiteral("127")); // the nearer bound on leaving

    spin->setFocus();
    spin->selectAll();
    // A lone "-" is not a number, so leaving keeps it as typed and value() reads the lower bound
    // 0.
    QTest::keyClicks(spin, QStringLiteral("-"));
    other->setFocus();
    QCOMPARE(spin->text(), QStringLiteral("-")); // not a number: left as typed
    QCOMPARE(spin->value(), 0);

    // What the window calls before a command: the same, with the focus kept.
    for (const auto& [typed, after] : {std::pair{"300", "127"}, std::pair{"-7", "0"}, std::pair{"99999999999", "127"},
                                       std::pair{"-99999999999", "0"}, std::pair{"55", "55"}, std::pair{"+-", "+-"}}) {
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, QString::fromLatin1(typed));
        // Does the same clamping as leaving, without moving the focus; numbers too large for int,
        // such as 99999999999, still go to the nearer bound.
        spin->finishTyping();
        QCOMPARE(spin->text(), QString::fromLatin1(after));
        QVERIFY(spin->hasFocus());
    }
}

void WidgetsTest::spinEditCodeAndReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    // Text set from code is shown as given and never clamped; empty or sign-only text reads as the
    // lower bound -12.
    QTest::newRow("number") << "42" << 42;
    QTest::newRow("negative") << "-5" << -5;
    QTest::newRow("out of range kept") << "300" << 300;
    QTest::newRow("plus sign") << "+7" << 7;
    QTest::newRow("empty gives lower bound") << "" << -12;
    QTest::newRow("sign only gives lower bound") << "-" << -12;
}

void WidgetsTest::spinEditCodeAndReading()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    SpinEdit spin;
    spin.setRange(-12, 12);
    spin.setText(text);
    QCOMPARE(spin.text(), text);
    QCOMPARE(spin.value(), value);
}

void WidgetsTest::spinEditStepsClampToTheRange()
{
    SpinEdit spin;
    spin.setRange(1, 4);
    QSignalSpy changed(&spin, &QLineEdit::textChanged);
    // setValue clamps 9 to 4 and emits textChanged once.
    spin.setValue(9);
    QCOMPARE(spin.text(), QStringLiteral("4"));
    QCOMPARE(changed.size(), 1);
    spin.show();
    spin.setFocus();
    QTest::keyClick(&spin, Qt::Key_Up);
    QCOMPARE(spin.text(), QStringLiteral("4"));
    QTest::keyClick(&spin, Qt::Key_Down);
    QCOMPARE(spin.text(), QStringLiteral("3"));
    spin.setText(QStringLiteral("10"));
    // With text "10" above the range 1..4, Down gives 4: the result is clamped into the range.
    QTest::keyClick(&spin, Qt::Key_Down);
    QCOMPARE(spin.text(), QStringLiteral("4"));
    spin.setText(QStringLiteral("x"));
    QTest::keyClick(&spin, Qt::Key_Up); // from the lower bound
    QCOMPARE(spin.text(), QStringLiteral("2"));
}

// The button is 21 by 23 pixels; the points check both halves, including two close to the middle,
// where y 11 counts as top and y 13 as bottom.
void WidgetsTest::stepButtonHalvesAndRepeat()
{
    QWidget host;
    auto* field = new QLineEdit(&host);
    auto* button = new StepButton(&host);
    button->setGeometry(100, 0, 21, 23);
    button->setFocusControl(field);
    host.show();
    QApplication::setActiveWindow(&host);
    QVERIFY(button->isTopHalf(QPointF(2, 2)));
    QVERIFY(!button->isTopHalf(QPointF(19, 21)));
    QVERIFY(button->isTopHalf(QPointF(10, 11)));
    QVERIFY(!button->isTopHalf(QPointF(11, 13)));

    QSignalSpy up(button, &StepButton::topClick);
    QSignalSpy down(button, &StepButton::bottomClick);
    // (18, 20) lies in the bottom half; the click also hands the focus to the field given to
    // setFocusControl.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(18, 20));
    QCOMPARE(down.size(), 1);
    QCOMPARE(up.size(), 0);
    QVERIFY(field->hasFocus());

    // Held: one click at once, the next after 400 ms, then every 100 ms.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(up.size(), 1);
    QTest::qWait(350);
    QCOMPARE(up.size(), 1);
    QTest::qWait(600);
    QVERIFY(up.size() >= 2 && up.size() <= 8); // 1 + 1 at 400 ms + up to 5 more by 950 ms
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(3, 3));
    const auto afterRelease = up.size();
    QTest::qWait(250);
    // After release the count stays fixed, so repeating stops with the button.
    QCOMPARE(up.size(), afterRelease);
}

void WidgetsTest::controlListRunsOncePerUserAction()
{
    ControlListBox list;
    list.addItems({QStringLiteral("Common"), QStringLiteral("Knob-1"), QStringLiteral("Knob-2")});
    QSignalSpy clicked(&list, &ControlListBox::clickedByUser);
    // Calls from code emit no clickedByUser; every user click emits it once, even on the entry
    // that is already current, and so do keyboard moves.
    list.setItemIndex(1); // from code: nothing
    QCOMPARE(clicked.size(), 0);
    list.show();
    QApplication::setActiveWindow(&list);
    list.setFocus();
    // The centre of the row's visual rect, in viewport coordinates, which is what a click on the
    // viewport needs.
    const auto at = [&](int row) { return list.visualItemRect(list.item(row)).center(); };
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at(2)); // a new entry
    QCOMPARE(clicked.size(), 1);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at(2)); // the same entry again
    QCOMPARE(clicked.size(), 2);
    QTest::keyClick(&list, Qt::Key_Up); // the keyboard
    QCOMPARE(clicked.size(), 3);
    QCOMPARE(list.itemIndex(), 1);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at(1)); // where the keyboard left it
    QCOMPARE(clicked.size(), 4);
}

void WidgetsTest::controlListSelectsWithTheLeftButtonOnly_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    // Columns: the button used, whether a double click follows, and how many clickedByUser signals
    // are expected.
    QTest::addColumn<bool>("twice"); // a double click
    QTest::addColumn<int>("runs");
    QTest::newRow("left") << Qt::LeftButton << false << 2;
    QTest::newRow("right") << Qt::RightButton << false << 0;
    QTest::newRow("middle") << Qt::MiddleButton << false << 0;
    QTest::newRow("right, twice") << Qt::RightButton << true << 0;
}

void WidgetsTest::controlListSelectsWithTheLeftButtonOnly()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, twice);
    QFETCH(int, runs);
    ControlListBox list;
    list.addItems({QStringLiteral("Common"), QStringLiteral("Knob-1"), QStringLiteral("Knob-2")});
    list.setItemIndex(0);
    list.show();
    QApplication::setActiveWindow(&list);
    const QPoint at = list.visualItemRect(list.item(2)).center();
    // Row 1 becomes the last entry left-pressed but is then made not current, and the spy starts
    // only afterwards, so none of this setup is counted.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1)).center());
    list.setItemIndex(0);
    QSignalSpy clicked(&list, &ControlListBox::clickedByUser);
    QTest::mouseClick(list.viewport(), button, {}, at);
    if (twice)
        QTest::mouseDClick(list.viewport(), button, {}, at);
    // The entry pressed last with the left button is no reason either.
    QTest::mouseClick(list.viewport(), button, {}, list.visualItemRect(list.item(1)).center());
    QCOMPARE(clicked.size(), runs);
    // With the left button, the clicks on row 2 and then row 1 give two runs and end on row 1;
    // other buttons give none and leave row 0.
    QCOMPARE(list.itemIndex(), runs ? 1 : 0);
}

void WidgetsTest::sceneButtonShowsItsNameWhole_data()
{
    QTest::addColumn<QString>("name");
    // smaller: whether the name needs a font below the bar's 14 pixels to fit.
    QTest::addColumn<bool>("smaller");
    QTest::newRow("fits") << "SCENE1" << false;
    QTest::newRow("with an ampersand") << "DRUMS&BASS" << true;
    QTest::newRow("twelve letters") << "ABCDEFGHIJKL" << true;
}

void WidgetsTest::sceneButtonShowsItsNameWhole()
{
    QFETCH(QString, name);
    QFETCH(bool, smaller);
    QWidget bar;
    bar.setFont(ArialPixels(14));
    SceneButton button(1, &bar);
    button.setGeometry(SceneButtonPlace.left, SceneButtonPlace.top, SceneButtonPlace.width, SceneButtonPlace.height);
    button.setName(name);
    // Ampersands are doubled so Qt shows them as plain text instead of taking them as a shortcut
    // mark.
    QCOMPARE(button.text(), QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
    QVERIFY(QFontMetrics(button.font()).horizontalAdvance(name) < button.width());
    QCOMPARE(button.font().pixelSize() < 14, smaller);
    // The tooltip repeats the name only when the font was shrunk.
    QCOMPARE(button.toolTip(), smaller ? name : QString());
    // A name that fits again takes the bar's font back.
    button.setName(QStringLiteral("SCENE2"));
    QCOMPARE(button.font().pixelSize(), 14);
}

QTEST_MAIN(WidgetsTest)
#include "WidgetsTest.moc"
