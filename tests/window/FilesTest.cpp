// New, Open, Save and Save as on scene files, and the Save as of the quit prompt.
#include "UserActions.h"
#include "WindowFixture.h"
#include "app/QtDialogs.h"
#include "app/widgets/ControlListBox.h"
#include "app/widgets/SpinEdit.h"
#include "files/SceneFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <cstring>

using namespace korvo;
using korvo::test::WindowFixture;
using namespace korvo::test;

namespace {

// Reads the whole file; a file that cannot be opened reads as an empty array, so a comparison
// against expected bytes fails rather than crashing.
QByteArray Bytes(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Opening with WriteOnly truncates an existing file, so the file afterwards holds exactly these
// bytes.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

QByteArray BankBytes(const SceneBank& bank)
{
    // Copies the raw memory of the whole Scenes array, so every byte counts in a comparison; the
    // saved files are 3536 bytes, the same size as this array.
    return QByteArray(reinterpret_cast<const char*>(bank.Scenes.data()), sizeof bank.Scenes);
}

// A scene file whose values all lie in the ranges the editor offers.
QByteArray OtherScenes(int knobCC)
{
    // Starts from the defaults and overrides a few keys; tests pass different knobCC values so
    // that files from different sources never compare equal by chance.
    SceneBank bank;
    LoadDefaults(bank, {"SceneName1=OTHER", "KonbCCNumber1=" + std::to_string(knobCC), "KonbEnable=1", "BendSpeed=1",
                        "KeyTrans=13", "PadAssignType=1"});
    return BankBytes(bank);
}

} // namespace

// QTest runs each private slot as a test, and each slot ending in _data supplies the rows for the
// slot of the same name.
class FilesTest : public QObject {
    Q_OBJECT
private slots:
    void saveAsThenOpenAndSaveIsByteIdentical();
    void cancelledSaveChangesNothing_data();
    void cancelledSaveChangesNothing();
    void saveDialogClosedByTheWindowManager();
    void saveAfterOpenWritesTheOpenedFile();
    void backupLandsInTheWorkingDirectory();
    void newForgetsTheFileName();
    void openFailures_data();
    void openFailures();
    void failedSaveKeepsTheName();
    void quitYesSavesAndCloses();
};

void FilesTest::saveAsThenOpenAndSaveIsByteIdentical()
{
    // Each fixture builds its own window and directory, and records the dialogs it answers in
    // f.dialogs.shown.
    WindowFixture f;
    const QString first = f.path("first.kvo");
    // The file dialogs take their answers in order from this list, so the Ctrl+Alt+S below saves
    // to first.
    f.dialogs.files = {first};
    QTest::keyClick(&f.window(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    // Four scenes of 884 bytes each give 3536.
    QCOMPARE(Bytes(first).size(), 3536);
    QCOMPARE(Bytes(first), BankBytes(f.state().Bank));
    QCOMPARE(QString::fromStdString(f.state().CurrentFileName), first);
    QVERIFY(f.dialogs.shown.last().startsWith(QStringLiteral("save: scene")));

    f.dialogs.files = {first};
    // Ctrl+O reopens first and Save as then writes second; equal bytes show that loading and
    // saving keep every byte.
    QTest::keyClick(&f.window(), Qt::Key_O, Qt::ControlModifier);
    const QString second = f.path("second.kvo");
    f.dialogs.files = {second};
    Find<QAction>(f.window(), "Saveas1")->trigger();
    QCOMPARE(Bytes(second), Bytes(first));
}

void FilesTest::cancelledSaveChangesNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("named"); // a file opened before, else untitled scenes
    QTest::addColumn<bool>("asks");  // the save question comes first (answered Yes)
    QTest::newRow("Save, untitled") << "Save1" << false << false;
    QTest::newRow("Save as, untitled") << "Saveas1" << false << false;
    QTest::newRow("Save as, a file opened") << "Saveas1" << true << false;
    // Each command adds two rows, one untitled and one with a file opened, so the table has 3 + 10
    // = 13 rows.
    for (const char* command : {"Quit1", "New1", "Open1", "ReadSceneData1", "the close box"}) {
        QTest::addRow("%s's question, untitled", command) << command << false << true;
        QTest::addRow("%s's question, a file opened", command) << command << true << true;
    }
}

// A cancelled save dialog (Esc, Cancel or closed by the window manager: all give
// no file) leaves the name, the title, the scenes and the disk as they were, and
// the next Save of untitled scenes asks for a name again.
void FilesTest::cancelledSaveChangesNothing()
{
    QFETCH(QString, command);
    QFETCH(bool, named);
    QFETCH(bool, asks);
    WindowFixture f;
    TFormMain& w = f.window();
    if (named) {
        Write(f.path("live.kvo"), OtherScenes(20));
        f.dialogs.files = {f.path("live.kvo")};
        Find<QAction>(w, "Open1")->trigger();
    }
    Select(w, 5);
    // The edit marks the scenes modified, so Quit, New, Open, ReadSceneData1 and the close box ask
    // whether to save first.
    Type(w, Find<SpinEdit>(w, "EditKonbCCNumber"), QStringLiteral("33")); // an unsaved change
    // These snapshots are taken after the edit, so a later equal comparison shows that the cancel
    // undid or wrote nothing.
    const QByteArray scenes = BankBytes(f.state().Bank);
    const std::string name = f.state().CurrentFileName;
    const QString title = w.windowTitle();
    // Listing both the working folder and home catches a stray file written into either.
    const QStringList files = QDir(f.dir()).entryList(QDir::Files) + QDir::home().entryList(QDir::Files);

    f.dialogs.shown.clear();
    // Only the rows that ask use the Yes answer; the rows for Save and Save as never read it.
    f.dialogs.answers = {DialogAnswer::Yes};
    // A null string stands for a dialog that gave no file.
    f.dialogs.files = {QString()};
    // close() returns false when the window refuses the close, which is the expected result here.
    if (command == QStringLiteral("the close box"))
        QVERIFY(!w.close());
    else
        Find<QAction>(w, qPrintable(command))->trigger();

    // One prompt for a direct save, or the question followed by the save dialog; any extra entry,
    // such as an error, fails this check.
    QCOMPARE(f.dialogs.shown.size(), asks ? 2 : 1);
    if (asks)
        QCOMPARE(f.dialogs.shown.first(), QStringLiteral("ask: Warning: Do you want to save changes?"));
    QVERIFY(f.dialogs.shown.last().startsWith(QStringLiteral("save: ")));
    QCOMPARE(f.state().CurrentFileName, name);
    QCOMPARE(w.windowTitle(), title);
    QVERIFY(w.isWindowModified());
    QVERIFY(w.isVisible());
    QCOMPARE(BankBytes(f.state().Bank), scenes);
    QCOMPARE(QDir(f.dir()).entryList(QDir::Files) + QDir::home().entryList(QDir::Files), files);
    if (named)
        QCOMPARE(Bytes(f.path("live.kvo")), OtherScenes(20));

    // Save asks again for untitled scenes; it writes the opened file without asking.
    f.dialogs.shown.clear();
    f.dialogs.files = {f.path("chosen.kvo")};
    // Ctrl+S now either asks for a name again or writes the opened file straight away.
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    if (named) {
        QVERIFY(f.dialogs.shown.isEmpty());
        QCOMPARE(Bytes(f.path("live.kvo")), scenes);
    } else {
        QVERIFY(f.dialogs.shown.value(0).startsWith(QStringLiteral("save: scene")));
        QCOMPARE(Bytes(f.path("chosen.kvo")), scenes);
    }
}

// The real dialog closed by the window manager gives no file, as Cancel does.
void FilesTest::saveDialogClosedByTheWindowManager()
{
    QtDialogs dialogs;
    bool closed = false;
    // A zero timeout fires once the modal dialog runs its own event loop, so the active modal
    // widget is the save dialog.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        dialog->close(); // what the window manager's close button sends
        closed = true;
    });
    // A failed QVERIFY inside the lambda only leaves the lambda, which is why the closed flag is
    // checked after the call.
    QCOMPARE(dialogs.saveFile(QDir::tempPath(), QStringLiteral("x.kvo")), std::nullopt);
    QVERIFY(closed);
}

void FilesTest::saveAfterOpenWritesTheOpenedFile()
{
    WindowFixture f;
    const QString x = f.path("X.kvo"), y = f.path("Y.kvo");
    f.dialogs.files = {x};
    Find<QAction>(f.window(), "Saveas1")->trigger();
    const QByteArray xBytes = Bytes(x);
    Write(y, OtherScenes(20));

    f.dialogs.files = {y};
    Find<QAction>(f.window(), "Open1")->trigger();
    // Opening a file selects the first entry of the control list.
    QCOMPARE(Find<ControlListBox>(f.window(), "ControlList")->itemIndex(), 0);
    QCOMPARE(SceneNameText(f.state().Bank.Scenes[0]), std::string("OTHER"));
    // The change is made directly in the state, bypassing the editor widgets, before Save writes
    // it.
    f.state().Bank.Scenes[0].KonbCCNumber[0] = 21;
    Find<QAction>(f.window(), "Save1")->trigger();
    QCOMPARE(Bytes(x), xBytes);                       // the earlier file is untouched
    QCOMPARE(Bytes(y), BankBytes(f.state().Bank));    // the opened file is written
    QCOMPARE(Bytes(f.path("Y.BAK")), OtherScenes(20)); // its old content kept
}

void FilesTest::backupLandsInTheWorkingDirectory()
{
    WindowFixture f;
    // The target file sits in subfolder A, so the backup's place shows which folder the backup
    // goes to.
    QDir(f.dir()).mkdir(QStringLiteral("A"));
    const QString x = f.path("A/X.kvo");
    Write(x, OtherScenes(1));
    f.dialogs.files = {x};
    // Save as over an existing X.kvo moves its old content to X.BAK in the working folder rather
    // than in A.
    Find<QAction>(f.window(), "Saveas1")->trigger();
    QCOMPARE(Bytes(f.path("X.BAK")), OtherScenes(1));
    QVERIFY(!QFile::exists(f.path("A/X.BAK")));
    QCOMPARE(Bytes(x), BankBytes(f.state().Bank));

    // Saving again: X.BAK exists, so it keeps the older content.
    f.state().Bank.Scenes[0].KonbCCNumber[0] = 99;
    // The second save finds X.BAK already present and leaves it alone, so the backup still holds
    // OtherScenes(1).
    Find<QAction>(f.window(), "Save1")->trigger();
    QCOMPARE(Bytes(f.path("X.BAK")), OtherScenes(1));
    QCOMPARE(Bytes(x), BankBytes(f.state().Bank));
}

void FilesTest::newForgetsTheFileName()
{
    WindowFixture f;
    f.dialogs.files = {f.path("a.kvo")};
    Find<QAction>(f.window(), "Saveas1")->trigger();
    // "LONGNAMEHERE" fills all 12 name characters.
    StoreSceneName(f.state().Bank.Scenes[0], "LONGNAMEHERE");
    // Marking clean stops Ctrl+N from asking about unsaved changes.
    f.state().MarkClean();
    QTest::keyClick(&f.window(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(f.state().CurrentFileName, std::string());
    // New writes "SCENE1" over the first six characters and keeps the last six, "MEHERE".
    QCOMPARE(std::string(f.state().Bank.Scenes[0].SceneNameChars, 12), std::string("SCENE1MEHERE"));
    QCOMPARE(f.state().Modified(), false); // New leaves it alone
    f.dialogs.files = {QString()};
    Find<QAction>(f.window(), "Save1")->trigger();
    QVERIFY(f.dialogs.shown.last().startsWith(QStringLiteral("save: scene")));
}

void FilesTest::openFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("message");
    // An empty message marks a row that is expected to load without an error.
    QTest::newRow("short file") << "short.kvo" << 3535 << "Read beyond end of file";
    QTest::newRow("missing file") << "missing.kvo" << -1 << "File not found";
    QTest::newRow("missing folder") << "nowhere/x.kvo" << -1 << "Invalid filename";
    // 4000 bytes are the 3536 scene bytes followed by 464 bytes of 0x5A padding.
    QTest::newRow("longer file") << "long.kvo" << 4000 << "";
}

void FilesTest::openFailures()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(QString, message);
    WindowFixture f;
    const SceneBank before = f.state().Bank;
    QByteArray content = OtherScenes(77);
    // 3536 + 600 gives 4136 bytes, enough for every size in the table, and a size of -1 writes no
    // file at all.
    content.append(QByteArray(600, '\x5A'));
    if (size >= 0)
        Write(f.path(name), content.left(size));
    f.dialogs.files = {f.path(name)};
    Find<QAction>(f.window(), "Open1")->trigger();
    if (message.isEmpty()) {
        // A longer file loads its first 3536 bytes and ignores the rest.
        QCOMPARE(BankBytes(f.state().Bank), OtherScenes(77));
        QCOMPARE(Find<SpinEdit>(f.window(), "EditKonbCCNumber")->text(), QStringLiteral("0")); // "Common" shown, knob untouched
        return;
    }
    // The error names the path the dialog gave, followed by the reason.
    QCOMPARE(f.dialogs.shown.last(), QStringLiteral("error: Cannot open %1: %2").arg(f.path(name), message));
    QCOMPARE(f.state().CurrentFileName, std::string());
    if (size > 0) {
        // Scenes 1-3 and 883 bytes of scene 4 replaced; its last byte kept.
        const QByteArray now = BankBytes(f.state().Bank);
        QCOMPARE(now.left(3535), content.left(3535));
        // Index 3535 is the last byte of the 3536-byte bank.
        QCOMPARE(now.at(3535), BankBytes(before).at(3535));
    } else {
        QCOMPARE(BankBytes(f.state().Bank), BankBytes(before));
    }
}

void FilesTest::failedSaveKeepsTheName()
{
    WindowFixture f;
    // A folder named like a scene file makes the second Save as fail with "File access denied".
    QDir(f.dir()).mkdir(QStringLiteral("folder.kvo"));
    // One answer is queued for each of the two Save as commands below.
    f.dialogs.files = {f.path("nowhere/x.kvo"), f.path("folder.kvo")};
    Find<QAction>(f.window(), "Saveas1")->trigger();
    Find<QAction>(f.window(), "Saveas1")->trigger();
    // Each message names the file it could not write.
    QCOMPARE(f.dialogs.shown.filter(QStringLiteral("error:")),
             QStringList({QStringLiteral("error: Cannot save %1: Invalid filename").arg(f.path("nowhere/x.kvo")),
                          QStringLiteral("error: Cannot save %1: File access denied").arg(f.path("folder.kvo"))}));
    // Neither failure gives the scenes a name.
    QCOMPARE(f.state().CurrentFileName, std::string());
    QVERIFY(QDir(f.path("folder.kvo")).exists()); // a folder is never moved aside
}

void FilesTest::quitYesSavesAndCloses()
{
    WindowFixture f;
    // Marking the scenes modified makes Ctrl+Q ask the save question.
    SetModified(f, true);
    f.dialogs.answers = {DialogAnswer::Yes};
    f.dialogs.files = {f.path("quit.kvo")};
    QTest::keyClick(&f.window(), Qt::Key_Q, Qt::ControlModifier);
    // The Yes answer saves to quit.kvo and then closes the window.
    QVERIFY(!f.window().isVisible());
    QCOMPARE(f.state().Modified(), false);
    QCOMPARE(Bytes(f.path("quit.kvo")).size(), 3536);

    // A failed save keeps the program open and shows why.
    WindowFixture g;
    SetModified(g, true);
    g.dialogs.answers = {DialogAnswer::Yes};
    g.dialogs.files = {g.path("nowhere/quit.kvo")};
    // Closing with the close box takes the same question and save path as Ctrl+Q.
    g.window().close();
    QVERIFY(g.window().isVisible());
    QCOMPARE(g.state().Modified(), true);
    QCOMPARE(g.dialogs.shown.last(), QStringLiteral("error: Cannot save %1: Invalid filename").arg(g.path("nowhere/quit.kvo")));
}

// QTEST_MAIN creates the QApplication that the widgets need; the moc include is needed because the
// class with Q_OBJECT is declared in this file.
QTEST_MAIN(FilesTest)
#include "FilesTest.moc"
