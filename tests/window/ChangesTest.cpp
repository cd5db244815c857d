// Unsaved changes, the save question before scenes are replaced, and undo and redo.
#include "UserActions.h"
#include "WithController.h"
#include "app/widgets/Edit.h"
#include "app/widgets/SpinEdit.h"
#include "app/widgets/StepButton.h"
#include "files/SceneFile.h"

#include <QFile>
#include <QTest>
#include <cstring>

using namespace korvo;
using namespace korvo::test;

namespace {

// Copies the raw bytes of all scenes, so two banks compare equal only when every byte matches; the
// unsaved state follows this same comparison.
QByteArray BankBytes(const SceneBank& bank)
{
    return QByteArray(reinterpret_cast<const char*>(bank.Scenes.data()), sizeof bank.Scenes);
}

// Reads the whole file. QFile returns an empty array if the file could not be opened, so a missing
// file compares unequal to any non-empty scene bytes.
QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The Undo item's text as the menu shows it, without its access key mark.
QString UndoText(TFormMain& w)
{
    return Find<QAction>(w, "Undo1")->text().remove(QLatin1Char('&'));
}

// Fires a menu action by its object name, as clicking the menu item would.
void Trigger(TFormMain& w, const char* action)
{
    Find<QAction>(w, action)->trigger();
}

} // namespace

// Each slot builds its own fixture, so no state carries over from one test to the next. QTEST_MAIN
// runs the private slots in the order they are declared.
class ChangesTest : public QObject {
    Q_OBJECT
private slots:
    void showingNeverModifies();
    void modifiedFollowsTheBytes();
    void outOfRangeValueShownIsAChange();
    void titleShowsFileAndMarker();
    void questionBeforeNewAndOpen_data();
    void questionBeforeNewAndOpen();
    void undoAndRedoASession();
    void typingInOneBoxIsOneStep();
    void readIsAChangeLikeAnEdit();
};

// Selecting every control of every scene of the shipped defaults changes nothing.
void ChangesTest::showingNeverModifies()
{
    WindowFixture f;
    TFormMain& w = f.window();
    // Scene buttons count from 0 while the failure message numbers scenes from 1. Each selection
    // must leave the bytes as they were, so a default that is rewritten when shown fails here.
    for (int scene = 0; scene < SceneCount; ++scene) {
        QTest::mouseClick(SceneButton(w, scene), Qt::LeftButton);
        for (int entry = 0; entry < ControlEntryCount; ++entry) {
            Select(w, entry);
            QVERIFY2(!f.state().Modified(), qPrintable(QStringLiteral("scene %1 entry %2").arg(scene + 1).arg(entry)));
        }
    }
    QVERIFY(!w.isWindowModified());
    QVERIFY(!Find<QAction>(w, "Undo1")->isEnabled());
    // Quit asks nothing.
    Trigger(w, "Quit1");
    // An empty list of shown dialogs proves that no save question was asked.
    QVERIFY(f.dialogs.shown.isEmpty());
}

void ChangesTest::modifiedFollowsTheBytes()
{
    WindowFixture f;
    TFormMain& w = f.window();
    Select(w, 5);
    auto* cc = Find<SpinEdit>(w, "EditKonbCCNumber");
    const QString old = cc->text();
    // Type replaces the box's text. 33 makes the bank differ, and typing the old text back clears
    // Modified again, so Modified tracks the bytes rather than whether an edit took place.
    Type(w, cc, QStringLiteral("33"));
    QVERIFY(f.state().Modified());
    QVERIFY(w.isWindowModified());
    Type(w, cc, old); // typed back
    QVERIFY(!f.state().Modified());
    QVERIFY(!w.isWindowModified());

    // Save clears it, Undo after the save sets it again.
    Type(w, cc, QStringLiteral("34"));
    // The scripted file dialog answers with a.kvo, so Save As writes there and the saved bytes
    // become the clean baseline.
    f.dialogs.files = {f.path("a.kvo")};
    Trigger(w, "Saveas1");
    QVERIFY(!f.state().Modified());
    // Undo after the save moves the bank away from the saved bytes, so it is unsaved again; Redo
    // returns to those bytes and clears it.
    Trigger(w, "Undo1");
    QVERIFY(f.state().Modified());
    QCOMPARE(cc->text(), old);
    Trigger(w, "Redo1");
    QVERIFY(!f.state().Modified());

    // A failed Save keeps it.
    Type(w, cc, QStringLiteral("35"));
    QFile::remove(f.path("a.kvo"));
    // With a folder named a.kvo in the file's place, Save fails, an error dialog shows, and the
    // edit stays unsaved.
    QDir(f.dir()).mkdir(QStringLiteral("a.kvo")); // a folder where the file was
    Trigger(w, "Save1");
    QVERIFY(f.dialogs.shown.last().startsWith(QStringLiteral("error: ")));
    QVERIFY(f.state().Modified());
}

// A stored value beyond its box's range is rewritten when shown: that is a change,
// and Save writes the shown value.
void ChangesTest::outOfRangeValueShownIsAChange()
{
    WindowFixture f;
    TFormMain& w = f.window();
    SceneBank bank = f.state().Bank;
    // 200 is above the range of the CC box. The file keeps the value, so Open alone leaves
    // everything clean.
    bank.Scenes[0].KonbCCNumber[2] = 200;
    SaveSceneFile(f.path("wide.kvo").toStdString(), bank);
    f.dialogs.files = {f.path("wide.kvo")};
    Trigger(w, "Open1");
    QVERIFY(!f.state().Modified());
    Select(w, 7); // Knob-3
    // Showing Knob-3 rewrites 200 as 127, which is a change with its own undo step named after the
    // selection.
    QVERIFY(f.state().Modified());
    QCOMPARE(UndoText(w), QStringLiteral("Undo Select Knob-3"));
    Trigger(w, "Save1");
    QVERIFY(!f.state().Modified());
    SceneBank saved;
    ReadSceneFile(f.path("wide.kvo").toStdString(), saved);
    // Save wrote the shown 127, not the stored 200.
    QCOMPARE(saved.Scenes[0].KonbCCNumber[2], 127);
}

void ChangesTest::titleShowsFileAndMarker()
{
    WindowFixture f;
    TFormMain& w = f.window();
    // [*] marks where Qt shows the modified marker. After Save As, the file name leads the title.
    QCOMPARE(w.windowTitle(), QStringLiteral("Controller editor[*]"));
    f.dialogs.files = {f.path("mysong.kvo")};
    Trigger(w, "Saveas1");
    QCOMPARE(w.windowTitle(), QStringLiteral("mysong.kvo[*] - Controller editor"));
    QVERIFY(!w.isWindowModified());
    Select(w, 1);
    Choose(Find<DropDownList>(w, "SelMIDICh"), 3);
    QVERIFY(w.isWindowModified());
    Trigger(w, "New1"); // asks: answered Cancel by the empty script
    // With the question cancelled, New leaves both the file and the title in place.
    QCOMPARE(w.windowTitle(), QStringLiteral("mysong.kvo[*] - Controller editor"));
}

void ChangesTest::questionBeforeNewAndOpen_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveDialogCancelled");
    QTest::addColumn<bool>("replaced");
    for (const char* command : {"New1", "Open1"}) {
        const QString c = QString::fromLatin1(command);
        // Cancel keeps the scenes, and No replaces them without saving. Yes saves first and then
        // replaces them, unless the save's file dialog is cancelled, which keeps them too.
        QTest::addRow("%s Cancel", command) << c << int(DialogAnswer::Cancel) << false << false;
        QTest::addRow("%s No", command) << c << int(DialogAnswer::No) << false << true;
        QTest::addRow("%s Yes, saved", command) << c << int(DialogAnswer::Yes) << false << true;
        QTest::addRow("%s Yes, save cancelled", command) << c << int(DialogAnswer::Yes) << true << false;
    }
}

void ChangesTest::questionBeforeNewAndOpen()
{
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(bool, saveDialogCancelled);
    QFETCH(bool, replaced);
    WindowFixture f;
    TFormMain& w = f.window();
    SceneBank other;
    LoadDefaults(other, {"SceneName1=OTHER"});
    SaveSceneFile(f.path("other.kvo").toStdString(), other);

    Select(w, 0);
    Type(w, Find<Edit>(w, "EditSceneName"), QStringLiteral("EDITED"));
    const QByteArray edited = BankBytes(f.state().Bank);
    f.dialogs.answers = {DialogAnswer(answer)};
    if (answer == int(DialogAnswer::Yes))
        f.dialogs.files.push_back(saveDialogCancelled ? QString() : f.path("saved.kvo"));
    if (command == QStringLiteral("Open1"))
        f.dialogs.files.push_back(f.path("other.kvo"));
    Trigger(w, qPrintable(command));

    QCOMPARE(f.dialogs.shown.first(), QStringLiteral("ask: Warning: Do you want to save changes?"));
    // Replacement is judged by the bytes: a replaced bank is clean, while a kept one still holds
    // the unsaved edit.
    QCOMPARE(BankBytes(f.state().Bank) != edited, replaced);
    QCOMPARE(f.state().Modified(), !replaced);
    if (answer == int(DialogAnswer::Yes) && !saveDialogCancelled)
        QCOMPARE(FileBytes(f.path("saved.kvo")), edited);
}

// Every kind of step, undone to the start and redone to the end.
void ChangesTest::undoAndRedoASession()
{
    // WithController gives the window a controller, so Read Scene Data has something to read from.
    WithController c;
    WindowFixture& f = *c.window;
    TFormMain& w = c.w();
    SceneBank other;
    // The file's scenes differ from the defaults, so Open brings other bytes.
    LoadDefaults(other, {"SceneName1=OTHER", "KonbCCNumber1=7"});
    SaveSceneFile(f.path("mysong.kvo").toStdString(), other);

    const QByteArray start = BankBytes(f.state().Bank);
    QStringList names;
    // An edit in one box.
    Select(w, 7);
    Type(w, Find<SpinEdit>(w, "EditKonbCCNumber"), QStringLiteral("99"));
    names << UndoText(w);
    // A step of the pad number button, twice: two steps.
    Select(w, 14);
    Choose(Find<DropDownList>(w, "SelPadAssignType"), 1);
    names << UndoText(w);
    QTest::mouseClick(Find<StepButton>(w, "RxSpinButton1"), Qt::LeftButton, {}, QPoint(2, 2));
    names << UndoText(w);
    // The second click adds another step, but its name is not recorded.
    QTest::mouseClick(Find<StepButton>(w, "RxSpinButton1"), Qt::LeftButton, {}, QPoint(2, 2));
    // Copy Knob-3, paste onto Knob-1 of scene 2.
    Select(w, 7);
    Trigger(w, "Copy1");
    // Button 1 is scene 2.
    QTest::mouseClick(SceneButton(w, 1), Qt::LeftButton);
    Select(w, 5);
    Trigger(w, "Peast1");
    names << UndoText(w);
    // A fill that rewrites a stored value.
    f.state().Bank.Scenes[1].KeyCCNumber[0] = 500;
    f.state().MarkClean();
    Select(w, 21);
    names << UndoText(w);
    // New, Open, Read.
    f.dialogs.answers = {DialogAnswer::No};
    Trigger(w, "New1");
    names << UndoText(w);
    f.dialogs.files = {f.path("mysong.kvo")};
    Trigger(w, "Open1");
    names << UndoText(w);
    f.dialogs.answers = {DialogAnswer::Yes};
    Trigger(w, "ReadSceneData1");
    names << UndoText(w);
    QCOMPARE(names, QStringList({"Undo Knob-3 CC Number", "Undo Trigger Pad-2 Assign Type",
                                 "Undo Trigger Pad-2 CC/Note Number", "Undo Paste", "Undo Select Key-1",
                                 "Undo New", "Undo Open mysong.kvo", "Undo Read Scene Data"}));

    const QByteArray end = BankBytes(f.state().Bank);
    const std::string endName = f.state().CurrentFileName;
    QCOMPARE(QString::fromStdString(endName), f.path("mysong.kvo"));
    int steps = 0;
    // Undoes until the action is disabled, counting the steps the session recorded.
    while (Find<QAction>(w, "Undo1")->isEnabled()) {
        Trigger(w, "Undo1");
        ++steps;
    }
    QCOMPARE(steps, 10);
    // Undoing everything restores the starting bytes, no file name, scene 1, and the control that
    // the first step edited.
    QCOMPARE(BankBytes(f.state().Bank), start);
    QVERIFY(f.state().CurrentFileName.empty());
    QCOMPARE(f.state().Bank.CurrentScene, 1);
    QCOMPARE(Find<ControlListBox>(w, "ControlList")->itemIndex(), 7); // the first step's control

    while (Find<QAction>(w, "Redo1")->isEnabled())
        Trigger(w, "Redo1");
    QCOMPARE(BankBytes(f.state().Bank), end);
    // Redoing everything returns to the same bytes and the opened file name.
    QCOMPARE(f.state().CurrentFileName, endName);
    // The Read brought other scenes than mysong.kvo holds.
    QVERIFY(f.state().Modified());
}

// A Read is a change like an edit: unsaved when it brought other bytes than the
// file holds, clean when it brought the same; a failed Read changes nothing.
void ChangesTest::readIsAChangeLikeAnEdit()
{
    {
        WithController c;
        WindowFixture& f = *c.window;
        TFormMain& w = c.w();
        SceneBank other;
        LoadDefaults(other, {"SceneName1=LIVE"});
        SaveSceneFile(f.path("live.kvo").toStdString(), other);
        f.dialogs.files = {f.path("live.kvo")};
        Trigger(w, "Open1");
        QCOMPARE(w.windowTitle(), QStringLiteral("live.kvo[*] - Controller editor"));
        // Kept to show that Read writes nothing to disk.
        const QByteArray onDisk = FileBytes(f.path("live.kvo"));

        // Other bytes: the title's marker, and Quit asks.
        f.dialogs.answers = {DialogAnswer::Yes};
        Trigger(w, "ReadSceneData1");
        QCOMPARE(f.dialogs.shown.last(), QStringLiteral("inform: Read data OK."));
        QVERIFY(f.state().Modified());
        QVERIFY(w.isWindowModified());
        QCOMPARE(w.windowTitle(), QStringLiteral("live.kvo[*] - Controller editor"));
        QCOMPARE(FileBytes(f.path("live.kvo")), onDisk); // nothing written
        // Answering Cancel to Quit's save question keeps the window open.
        f.dialogs.answers = {DialogAnswer::Cancel};
        Trigger(w, "Quit1");
        QCOMPARE(f.dialogs.shown.last(), QStringLiteral("ask: Warning: Do you want to save changes?"));
        QVERIFY(w.isVisible());

        // Saved, opened again and read again: the same bytes, nothing unsaved.
        f.dialogs.files = {f.path("live.kvo")};
        // After saving what was read, opening the file and reading again brings the same bytes, so
        // nothing is unsaved and Quit closes without asking.
        Trigger(w, "Saveas1");
        f.dialogs.files = {f.path("live.kvo")};
        Trigger(w, "Open1");
        f.dialogs.answers = {DialogAnswer::Yes};
        Trigger(w, "ReadSceneData1");
        QCOMPARE(f.dialogs.shown.last(), QStringLiteral("inform: Read data OK."));
        QVERIFY(!f.state().Modified());
        QVERIFY(!w.isWindowModified());
        const int shown = f.dialogs.shown.size();
        Trigger(w, "Quit1");
        QCOMPARE(f.dialogs.shown.size(), shown); // asks nothing
        QVERIFY(!w.isVisible());
    }
    {
        // Failed half-way: the opened file's scenes stay, clean.
        WithController c({.noReplyToByte = 600});
        WindowFixture& f = *c.window;
        TFormMain& w = c.w();
        SaveSceneFile(f.path("live.kvo").toStdString(), f.state().Bank);
        f.dialogs.files = {f.path("live.kvo")};
        Trigger(w, "Open1");
        const QByteArray opened = BankBytes(f.state().Bank);
        f.dialogs.answers = {DialogAnswer::Yes};
        Trigger(w, "ReadSceneData1");
        QCOMPARE(f.dialogs.shown.last(), QStringLiteral("warn: Read data failed.\nNo reply to request 600 of 1024."));
        QCOMPARE(BankBytes(f.state().Bank), opened);
        QVERIFY(!w.isWindowModified());
        QCOMPARE(w.windowTitle(), QStringLiteral("live.kvo[*] - Controller editor"));
    }
}

void ChangesTest::typingInOneBoxIsOneStep()
{
    WindowFixture f;
    TFormMain& w = f.window();
    Select(w, 0);
    auto* name = Find<Edit>(w, "EditSceneName");
    // Three keystrokes in one box form a single undo step. Ctrl+Z goes to the window, undoes all
    // three at once and leaves nothing to undo.
    name->setFocus();
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, QStringLiteral("ABC"));
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier); // the window's Undo, not the box's
    QCOMPARE(name->text(), QStringLiteral("SCENE1"));
    QVERIFY(!f.state().Modified());
    QVERIFY(!Find<QAction>(w, "Undo1")->isEnabled());
    // Ctrl+Y redoes the whole typing at once.
    QTest::keyClick(name, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(name->text(), QStringLiteral("SCENE1ABC"));
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    // The step is named after the box it was typed in.
    QCOMPARE(UndoText(w), QStringLiteral("Undo Common Scene Name"));
}

// Builds a main that runs every private slot. The moc include is needed because the Q_OBJECT class
// is defined in this .cpp file.
QTEST_MAIN(ChangesTest)
#include "ChangesTest.moc"
