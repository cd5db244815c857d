// Finding one's way in the window: the menus' access keys and shortcuts, the user
// manual behind F1, the Display Select list's width and the focus marks.
#include "UserActions.h"
#include "WindowFixture.h"
#include "app/CheckScenesWindow.h"
#include "app/HelpWindow.h"
#include "app/MidiMonitor.h"
#include "app/widgets/ControlListBox.h"
#include "app/widgets/DropDownList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextBrowser>
#include <cmath>

using namespace korvo;
using namespace korvo::test;

class NavigationTest : public QObject {
    Q_OBJECT
private slots:
    void everyMenuItemHasItsOwnAccessKey();
    void shortcutsStayAsTheyWere();
    void altAndAnAccessKeyOpenTheMenu();
    void f1ShowsTheUserManual();
    void escClosesTheToolWindows_data();
    void escClosesTheToolWindows();
    void displaySelectShowsEveryItemWhole();
    void theListAndDisplaySelectShowTheFocus();
};

namespace {

// The access key of a menu text: the character after a single "&", in small
// letters; none when there is none ("&&" is a plain "&").
QChar AccessKey(const QString& text)
{
    // The loop stops one short of the end because a trailing "&" has no key after it; "A&&B" ends
    // with no key, "Save && E&xit" gives 'x'.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        // Skipping the second "&" of a pair keeps it from being read as the start of a key.
        ++i;
    }
    return {};
}

// The colour distance between two pixels, 0 to about 441.
double Distance(QColor a, QColor b)
{
    // Three-argument std::hypot gives the straight distance in RGB; black to white is sqrt(3 ×
    // 255²) ≈ 441.7.
    return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
}

} // namespace

void NavigationTest::everyMenuItemHasItsOwnAccessKey()
{
    WindowFixture f;
    TFormMain& w = f.window();
    // The menu bar and every menu but Open Recent, whose files are numbered &1 to &8.
    QList<QWidget*> menus = {Find<QMenuBar>(w, "MainMenu1")};
    // findChildren returns submenus too, so each menu's items are checked on their own and keys
    // only need to differ within one menu.
    for (QMenu* menu : w.findChildren<QMenu*>())
        if (menu->objectName() != QStringLiteral("OpenRecent1"))
            menus << menu;
    QVERIFY(menus.size() >= 6); // the bar, File, Edit, Communication, MIDI Service, Help
    for (QWidget* menu : menus) {
        QString keys;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            const QChar key = AccessKey(action->text());
            // Every item that is not a separator must have a key, and no two in one menu may share
            // it; the message names the menu and the item.
            QVERIFY2(!key.isNull(), qPrintable(menu->objectName() + QStringLiteral(": ") + action->text()));
            QVERIFY2(!keys.contains(key), qPrintable(menu->objectName() + QStringLiteral(": ") + action->text()));
            keys += key;
        }
    }
    // Beyond uniqueness, two texts are fixed exactly, with their keys on F and on H.
    QCOMPARE(Find<QMenu>(w, "File1")->title(), QStringLiteral("&File"));
    QCOMPARE(Find<QAction>(w, "KorvoEditorHelp1")->text(), QStringLiteral("Korvo Editor &Help"));
}

void NavigationTest::shortcutsStayAsTheyWere()
{
    WindowFixture f;
    TFormMain& w = f.window();
    // Action object names with the shortcuts they must have; Undo uses the platform's standard
    // Undo sequence while Redo is spelled out as Ctrl+Shift+Z.
    const struct {
        const char* action;
        QKeySequence keys;
    } cases[] = {
        {"New1", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"Open1", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"Save1", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"Saveas1", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S)},
        {"Quit1", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"Undo1", QKeySequence(QKeySequence::Undo)},
        {"Redo1", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        {"Copy1", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"Peast1", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"CheckScenes1", QKeySequence(Qt::Key_F7)},
        {"PrintChart1", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"ReadSceneData1", QKeySequence(Qt::CTRL | Qt::Key_L)},
        {"SendSceneData1", QKeySequence(Qt::CTRL | Qt::Key_T)},
        {"MIDIMonitor1", QKeySequence(Qt::CTRL | Qt::Key_M)},
        {"KorvoEditorHelp1", QKeySequence(Qt::Key_F1)},
        {"About1", QKeySequence(Qt::CTRL | Qt::Key_H)},
    };
    // The message names the action whose shortcut differs.
    for (const auto& c : cases)
        QVERIFY2(Find<QAction>(w, c.action)->shortcut() == c.keys, c.action);
}

void NavigationTest::altAndAnAccessKeyOpenTheMenu()
{
    WindowFixture f;
    TFormMain& w = f.window();
    // The window is made active first so Alt+F is handled as it would be for the user.
    QApplication::setActiveWindow(&w);
    auto* file = Find<QMenu>(w, "File1");
    QTest::keyClick(&w, Qt::Key_F, Qt::AltModifier);
    // The menu pops up through the event loop, hence QTRY; Escape on the open menu must close it
    // again.
    QTRY_VERIFY(file->isVisible());
    QTest::keyClick(file, Qt::Key_Escape);
    QTRY_VERIFY(!file->isVisible());
}

// Each window beside the main one closes on Esc, dialog or not, and the main
// window stays.
void NavigationTest::escClosesTheToolWindows_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::newRow("Check Scenes") << "CheckScenes1" << "CheckScenesWindow1";
    QTest::newRow("MIDI Monitor") << "MIDIMonitor1" << "MidiMonitor";
    // An empty window name stands for the help window, found by its type instead of a name.
    QTest::newRow("help") << "KorvoEditorHelp1" << "";
}

void NavigationTest::escClosesTheToolWindows()
{
    QFETCH(QString, item);
    QFETCH(QString, window);
    WindowFixture f;
    TFormMain& w = f.window();
    // Object names are plain ASCII, so toLatin1 gives the char string Find takes.
    Find<QAction>(w, item.toLatin1().constData())->trigger();
    QWidget* opened = window.isEmpty() ? w.findChild<HelpWindow*>() : w.findChild<QWidget*>(window);
    QVERIFY(opened && opened->isVisible());
    // Esc is sent to the tool window made active; the main window must still be visible
    // afterwards.
    QApplication::setActiveWindow(opened);
    QTest::keyClick(opened, Qt::Key_Escape);
    QTRY_VERIFY(!opened->isVisible());
    QVERIFY(w.isVisible());
}

void NavigationTest::f1ShowsTheUserManual()
{
    WindowFixture f;
    TFormMain& w = f.window();
    QApplication::setActiveWindow(&w);
    // F1 is pressed on the main window instead of triggering the action, so the shortcut itself is
    // tested.
    QTest::keyClick(&w, Qt::Key_F1);
    auto* help = w.findChild<HelpWindow*>();
    QVERIFY(help && help->isVisible());
    QVERIFY(!help->isModal()); // the editor stays usable beside it
    // Each listed phrase must appear in the help text, and a failure names the missing phrase.
    const QString text = help->browser()->toPlainText();
    // What the README's "Using the editor" covers.
    for (const char* part : {"Display Select", "Copy", "Undo", "Open Recent", "Do you want to save changes?",
                             "Read Scene Data", "Send Scene Data", "MIDI Service", "Verify after Send", "Eb4",
                             "Korvo Device is not exist.", "DefPara.ini", "Check Scenes", "Send anyway?",
                             "Export Chart", "Print Chart"})
        QVERIFY2(text.contains(QLatin1String(part)), part);
    // No dialog was shown, so the manual loaded without a warning.
    QVERIFY(f.dialogs.shown.isEmpty());

    // Asked again: the same window comes to the front.
    help->close();
    // Triggering again after a close must show the existing HelpWindow, not make a second one.
    Find<QAction>(w, "KorvoEditorHelp1")->trigger();
    QCOMPARE(w.findChildren<HelpWindow*>().size(), 1);
    QVERIFY(help->isVisible());

    // A parentless HelpWindow used only to check load: it returns false for a file that does not
    // exist and for a folder.
    HelpWindow missing(nullptr);
    QVERIFY(!missing.load(f.path(QStringLiteral("no-such-page.html"))));
    QVERIFY(!missing.load(f.dir()));
}

void NavigationTest::displaySelectShowsEveryItemWhole()
{
    WindowFixture f;
    TFormMain& w = f.window();
    auto* select = Find<DropDownList>(w, "SelDisp");
    // The option is set up like the box's own so subControlRect gives the width of the text field
    // inside the frame and arrow.
    QStyleOptionComboBox option;
    option.initFrom(select);
    option.editable = false;
    option.frame = true;
    const int field = select->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, select).width();
    select->showPopup();
    QAbstractItemView* list = select->view();
    QTRY_VERIFY(list->isVisible());
    // Each item's text width in the box's font must fit the closed box's field and be narrower
    // than the open list's viewport.
    for (int i = 0; i < select->count(); ++i) {
        const int text = select->fontMetrics().horizontalAdvance(select->itemText(i));
        QVERIFY2(text <= field, qPrintable(select->itemText(i))); // the box, showing it
        QVERIFY2(text < list->viewport()->width(), qPrintable(select->itemText(i))); // the list, open
    }
    select->hidePopup();
    // The box sits at a fixed place, and its right edge must stay inside the central widget.
    QCOMPARE(select->pos(), QPoint(616, 1));
    QVERIFY(select->geometry().right() < w.centralWidget()->width());
}

// The frame of the focused list, and of Display Select reached by Tab, stands out
// from the unfocused one.
void NavigationTest::theListAndDisplaySelectShowTheFocus()
{
    WindowFixture f;
    TFormMain& w = f.window();
    QApplication::setActiveWindow(&w);
    auto* list = Find<ControlListBox>(w, "ControlList");
    auto* select = Find<DropDownList>(w, "SelDisp");
    // Points on the frames: the list's left edge halfway down and the select's top edge halfway
    // across.
    const QPoint listFrame(0, list->height() / 2);
    const QPoint selectFrame(select->width() / 2, 0);
    // grab() renders the widget as it is at that moment, focus frame included, and the pixel is
    // read from that image.
    auto frameColour = [](QWidget* widget, QPoint at) { return widget->grab().toImage().pixelColor(at); };

    Select(w, 5);
    QVERIFY(list->hasFocus());
    const QColor listFocused = frameColour(list, listFrame);
    // Backtab moves focus from the list to Display Select and Tab brings it back, so each frame is
    // read once focused and once not.
    QTest::keyClick(list, Qt::Key_Backtab);
    QVERIFY(select->hasFocus());
    const QColor selectFocused = frameColour(select, selectFrame);
    const QColor listUnfocused = frameColour(list, listFrame);
    QTest::keyClick(select, Qt::Key_Tab);
    QVERIFY(list->hasFocus());
    const QColor selectUnfocused = frameColour(select, selectFrame);

    // Over 100 out of about 441 is a plain difference; the messages give both colours.
    QVERIFY2(Distance(listFocused, listUnfocused) > 100,
             qPrintable(listFocused.name() + QStringLiteral(" / ") + listUnfocused.name()));
    QVERIFY2(Distance(selectFocused, selectUnfocused) > 100,
             qPrintable(selectFocused.name() + QStringLiteral(" / ") + selectUnfocused.name()));
}

QTEST_MAIN(NavigationTest)
#include "NavigationTest.moc"
