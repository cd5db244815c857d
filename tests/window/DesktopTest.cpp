// Scene files opened the desktop's ways: the command line, a drop on the window,
// File > Open Recent; and the folder the file dialogs start in.
#include "UserActions.h"
#include "WindowFixture.h"
#include "app/EditorSettings.h"
#include "app/widgets/SpinEdit.h"
#include "files/SceneFile.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>
#include <unistd.h>

using namespace korvo;
using namespace korvo::test;

namespace {

void Write(const QString& path, const QByteArray& bytes)
{
    // Opening with WriteOnly truncates an existing file, so afterwards it holds exactly these
    // bytes.
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

QByteArray BankBytes(const SceneBank& bank)
{
    // Serialises the bank as a scene file does, so two banks can be compared byte for byte.
    return QByteArray::fromStdString(SceneFileBytes(bank));
}

// Scenes that differ from the shipped defaults: scene 1 is named OTHER.
QByteArray OtherScenes()
{
    SceneBank bank;
    // Only the scene name OTHER is checked by name. The other lines just make the bytes differ
    // from the shipped defaults.
    LoadDefaults(bank, {"SceneName1=OTHER", "KonbCCNumber1=20", "KonbEnable=1", "BendSpeed=1", "KeyTrans=13",
                        "PadAssignType=1"});
    return BankBytes(bank);
}

QByteArray DefaultScenes(WindowFixture& f)
{
    SceneBank bank;
    // Builds the bank from the same DefaultParams the window starts with: what it holds when no
    // file was opened.
    LoadDefaults(bank, f.state().DefaultParams);
    return BankBytes(bank);
}

// Waits for what the window does once it is up (the recovery question, the file
// named on the command line).
void SettleStartUp()
{
    // Runs the event loop for 20 ms so that queued start-up work finishes.
    QTest::qWait(20);
}

// Drags the URLs onto the window and drops them there; false when the window
// refused the drag (the drop then never comes).
bool Drop(QWidget& w, const QList<QUrl>& urls)
{
    // The mime data lives on the stack for both events, since each event keeps only a pointer to
    // it.
    QMimeData data;
    data.setUrls(urls);
    // Whether the window accepts the drag-enter event decides whether a drop is sent at all.
    QDragEnterEvent enter(QPoint(400, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(400, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &drop);
    QTest::qWait(20); // the file opens once the drop has returned
    return true;
}

QStringList RecentMenuTexts(TFormMain& w)
{
    auto* menu = Find<QMenu>(w, "OpenRecent1");
    // Emitting aboutToShow lets the menu rebuild itself from the settings, as it does when the
    // user opens it. Its action texts are then read.
    emit menu->aboutToShow();
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << a->text();
    return texts;
}

QString SettingsFile()
{
    // The path of the settings file, which the tests write and read directly.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/korvo/korvo-editor.conf");
}

} // namespace

class DesktopTest : public QObject {
    Q_OBJECT
private slots:
    void fileArgument_data();
    void fileArgument();
    void drops_data();
    void drops();
    void openRecentListsNewestFirst();
    void openRecentOfAFileThatIsGone();
    void recentListInTheSettings_data();
    void recentListInTheSettings();
    void dialogsStartInTheFolderLastUsed();
    void nothingIsKeptWithoutAHomeFolder();
    void settingsOverAFileOfTheirOwn();
};

void DesktopTest::fileArgument_data()
{
    QTest::addColumn<QString>("name");
    // A size of 3536 gives a whole scene file, as a saved file's size later confirms. So 3535 is
    // one byte short, and 4000 is a scene file followed by filler that still opens.
    QTest::addColumn<int>("size"); // -1: no such file; -2: a folder
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("problem"); // empty: opened
    QTest::newRow("scene file") << "song.kvo" << 3536 << true << "";
    QTest::newRow("longer file") << "long.kvo" << 4000 << true << "";
    QTest::newRow("missing") << "missing.kvo" << -1 << true << "File not found";
    QTest::newRow("folder") << "folder.kvo" << -2 << true << "it is a folder, not a scene file";
    QTest::newRow("short file") << "short.kvo" << 3535 << true << "Read beyond end of file";
    QTest::newRow("empty file") << "empty.kvo" << 0 << true << "Read beyond end of file";
    QTest::newRow("unreadable") << "locked.kvo" << 3536 << false << "File access denied";
}

// The file opens as File > Open opens one; a file that cannot be opened is
// reported and the defaults stay, untouched.
void DesktopTest::fileArgument()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(bool, readable);
    QFETCH(QString, problem);
    // Removing permissions does not stop root from reading, so this row would open the file. It is
    // skipped.
    if (!readable && geteuid() == 0)
        QSKIP("root reads every file");
    QTemporaryDir elsewhere;
    const QString path = QDir(elsewhere.path()).filePath(name);
    // The scene bytes are followed by 600 filler bytes, and left(size) cuts the total to the row's
    // length.
    QByteArray content = OtherScenes() + QByteArray(600, '\x5A');
    if (size >= 0)
        Write(path, content.left(size));
    // For -2 a folder takes the file's place. For -1 nothing is written.
    if (size == -2)
        QDir().mkpath(path);
    if (!readable)
        QFile::setPermissions(path, {});

    WindowFixture f({}, nullptr, false, path);
    SettleStartUp();
    TFormMain& w = f.window();
    // Whether the file opened or not, the window starts with no unsaved changes.
    QVERIFY(!f.state().Modified());
    if (problem.isEmpty()) {
        QCOMPARE(BankBytes(f.state().Bank), OtherScenes());
        QCOMPARE(QString::fromStdString(f.state().CurrentFileName), path);
        QCOMPARE(w.windowTitle(), QStringLiteral("%1[*] - Controller editor").arg(name));
        QCOMPARE(SceneButton(w, 0)->text(), QStringLiteral("OTHER"));
        QCOMPARE(f.dialogs.shown, QStringList());
        // A file that opens is added to the recent list; one that fails, checked below, is not.
        QCOMPARE(EditorSettings().recentFiles(), QStringList{path});
        return;
    }
    // A failure shows exactly one error dialog, naming the path and the reason.
    QCOMPARE(f.dialogs.shown, QStringList{QStringLiteral("error: Cannot open %1: %2").arg(path, problem)});
    QCOMPARE(BankBytes(f.state().Bank), DefaultScenes(f));
    QCOMPARE(f.state().CurrentFileName, std::string());
    QCOMPARE(w.windowTitle(), QStringLiteral("Controller editor[*]"));
    QCOMPARE(EditorSettings().recentFiles(), QStringList());
}

void DesktopTest::drops_data()
{
    QTest::addColumn<QStringList>("urls"); // "FILE" stands for a scene file in the scratch folder
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<int>("answer"); // to the save question
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("shown"); // what the dialogs showed, "" for nothing
    const QString question = QStringLiteral("ask: Warning: Do you want to save changes?");
    // With no unsaved changes the save question is never asked, so the Cancel answer is never
    // used.
    QTest::newRow("a scene file") << QStringList{"FILE"} << false << int(DialogAnswer::Cancel) << true << "";
    QTest::newRow("unsaved changes, No") << QStringList{"FILE"} << true << int(DialogAnswer::No) << true << question;
    QTest::newRow("unsaved changes, Cancel")
        << QStringList{"FILE"} << true << int(DialogAnswer::Cancel) << false << question;
    QTest::newRow("two files") << QStringList{"FILE", "FILE"} << false << int(DialogAnswer::Cancel) << false
                               << "warn: Drop one scene file (.kvo) at a time.";
    QTest::newRow("web address") << QStringList{"https://example.org/song.kvo"} << false
                                 << int(DialogAnswer::Cancel) << false
                                 << "warn: Only scene files on this computer can be opened, not "
                                    "https://example.org/song.kvo.";
    // A local file without .kvo is refused before any save question, even with unsaved changes, so
    // the only dialog is the warning.
    QTest::newRow("not a scene file") << QStringList{"file:///etc/hostname"} << true << int(DialogAnswer::Cancel)
                                      << false << "warn: /etc/hostname is not a scene file (.kvo).";
    // A .kvo path that does not exist fails only when the file is opened, and is reported as an
    // error.
    QTest::newRow("missing scene file") << QStringList{"file:///nowhere/gone.kvo"} << false
                                        << int(DialogAnswer::Cancel) << false
                                        << "error: Cannot open /nowhere/gone.kvo: Invalid filename";
}

void DesktopTest::drops()
{
    QFETCH(QStringList, urls);
    QFETCH(bool, unsaved);
    QFETCH(int, answer);
    QFETCH(bool, opens);
    QFETCH(QString, shown);
    WindowFixture f;
    TFormMain& w = f.window();
    const QString file = f.path("dropped.kvo");
    Write(file, OtherScenes());
    QList<QUrl> dropped;
    for (const QString& u : urls)
        dropped << (u == QLatin1String("FILE") ? QUrl::fromLocalFile(file) : QUrl(u));
    SetModified(f, unsaved);
    const QByteArray before = BankBytes(f.state().Bank);
    f.dialogs.answers = {DialogAnswer(answer)};
    // The drag-enter event is accepted in every row, so refusals arrive as warnings after the drop
    // and not as a refused drag.
    QVERIFY(Drop(w, dropped));
    QCOMPARE(f.dialogs.shown, shown.isEmpty() ? QStringList() : QStringList{shown});
    // An opened file replaces the bank, sets the file name and clears the modified flag. Otherwise
    // the bank and the flag stay exactly as they were.
    if (opens) {
        QCOMPARE(BankBytes(f.state().Bank), OtherScenes());
        QCOMPARE(QString::fromStdString(f.state().CurrentFileName), file);
        QVERIFY(!f.state().Modified());
    } else {
        QCOMPARE(BankBytes(f.state().Bank), before);
        QCOMPARE(f.state().Modified(), unsaved);
    }
}

void DesktopTest::openRecentListsNewestFirst()
{
    WindowFixture f;
    TFormMain& w = f.window();
    QCOMPARE(RecentMenuTexts(w), QStringList{"No recent files"});
    // A folder name containing "&" checks that the menu escapes it. An unescaped "&" would be
    // taken as a mnemonic.
    QDir(f.dir()).mkpath(QStringLiteral("R&B"));
    // Nine saves: the oldest drops out; saving one again moves it to the top.
    for (int n = 1; n <= 9; ++n) {
        f.dialogs.files = {f.path(QStringLiteral("R&B/song%1.kvo").arg(n))};
        Find<QAction>(w, "Saveas1")->trigger();
    }
    // After nine saves the list is song9 down to song2, with song1 dropped. Saving song5 again
    // gives song5, song9, song8, song7, song6, song4, song3, song2: eight entries, ending in
    // song2.
    f.dialogs.files = {f.path("R&B/song5.kvo")};
    Find<QAction>(w, "Saveas1")->trigger();
    const QStringList texts = RecentMenuTexts(w);
    QCOMPARE(texts.size(), RecentFileCount);
    // The menu shows the folder with "&" doubled to "&&", so that it appears as a plain "&".
    const QString folder = QDir(f.dir()).filePath(QStringLiteral("R&&B"));
    QCOMPARE(texts.front(), QStringLiteral("&1  song5.kvo   (%1)").arg(folder));
    QCOMPARE(texts[1], QStringLiteral("&2  song9.kvo   (%1)").arg(folder));
    QCOMPARE(texts.back(), QStringLiteral("&8  song2.kvo   (%1)").arg(folder));

    // Choosing one opens it as File > Open does, after the save question.
    Write(f.path("R&B/song9.kvo"), OtherScenes());
    SetModified(f, true);
    f.dialogs.answers = {DialogAnswer::No};
    // The second entry is song9.kvo, since song5.kvo was saved last.
    Find<QAction>(w, "OpenRecentFile2")->trigger();
    QCOMPARE(BankBytes(f.state().Bank), OtherScenes());
    QCOMPARE(QString::fromStdString(f.state().CurrentFileName), f.path("R&B/song9.kvo"));
    QVERIFY(!f.state().Modified());
    QVERIFY(RecentMenuTexts(w).front().contains(QStringLiteral("song9.kvo")));
}

void DesktopTest::openRecentOfAFileThatIsGone()
{
    WindowFixture f;
    TFormMain& w = f.window();
    // Two queued names for two Save As runs. gone.kvo, saved last, becomes the first recent entry
    // before it is deleted.
    f.dialogs.files = {f.path("kept.kvo"), f.path("gone.kvo")};
    Find<QAction>(w, "Saveas1")->trigger();
    Find<QAction>(w, "Saveas1")->trigger();
    QFile::remove(f.path("gone.kvo"));
    SetModified(f, true);
    const QByteArray before = BankBytes(f.state().Bank);
    // Builds the menu so that OpenRecentFile1 refers to the deleted file.
    RecentMenuTexts(w);
    Find<QAction>(w, "OpenRecentFile1")->trigger();
    // Said, removed, and nothing asked or changed.
    QCOMPARE(f.dialogs.shown.last(),
             QStringLiteral("warn: %1 no longer exists. It is removed from Open Recent.").arg(f.path("gone.kvo")));
    // Only the missing entry is dropped from the stored list. The modified flag staying set shows
    // that no save question ran.
    QCOMPARE(EditorSettings().recentFiles(), QStringList{f.path("kept.kvo")});
    QCOMPARE(BankBytes(f.state().Bank), before);
    QVERIFY(f.state().Modified());
}

void DesktopTest::recentListInTheSettings_data()
{
    QTest::addColumn<QByteArray>("stored"); // the line in the settings file
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("one entry") << QByteArray("RecentFiles=/a/x.kvo") << QStringList{"/a/x.kvo"};
    // A relative entry and an empty one are dropped. /a/../a/x.kvo cleans to /a/x.kvo and, as a
    // repeat, is dropped too.
    QTest::newRow("relative, empty and repeated entries")
        << QByteArray("RecentFiles=x.kvo, , /a/x.kvo, /a/../a/x.kvo, /b/y.kvo")
        << QStringList{"/a/x.kvo", "/b/y.kvo"};
    QTest::newRow("a number") << QByteArray("RecentFiles=5") << QStringList{};
    QTest::newRow("garbage") << QByteArray("RecentFiles=@Variant(\\xff\\xfe)") << QStringList{};
    // 5000 entries, each followed by ", ", so the last item is empty. Only the first eight
    // survive.
    QByteArray many("RecentFiles=");
    for (int n = 0; n < 5000; ++n)
        many += "/many/file" + QByteArray::number(n) + ".kvo, ";
    QTest::newRow("thousands") << many
                               << QStringList{"/many/file0.kvo", "/many/file1.kvo", "/many/file2.kvo",
                                              "/many/file3.kvo", "/many/file4.kvo", "/many/file5.kvo",
                                              "/many/file6.kvo", "/many/file7.kvo"};
}

// What the settings hold is corrected quietly; the scenes stay as they are.
void DesktopTest::recentListInTheSettings()
{
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, listed);
    WindowFixture f;
    const QByteArray before = BankBytes(f.state().Bank);
    QDir().mkpath(QFileInfo(SettingsFile()).path());
    // The file is written after the window exists. The menu, which reads the settings when shown,
    // must still reflect it.
    Write(SettingsFile(), "[General]\n" + stored + "\n");
    QStringList expected;
    for (int i = 0; i < listed.size(); ++i)
        expected << QStringLiteral("&%1  %2   (%3)")
                        .arg(i + 1)
                        .arg(QFileInfo(listed[i]).fileName(), QFileInfo(listed[i]).path());
    if (expected.isEmpty())
        expected << QStringLiteral("No recent files");
    QCOMPARE(RecentMenuTexts(f.window()), expected);
    // The stored value now equals the corrected list, which differs from the written line in
    // several rows. So the settings file was rewritten as well as read.
    QCOMPARE(QSettings(SettingsFile(), QSettings::IniFormat).value("RecentFiles").toStringList(), listed);
    QCOMPARE(BankBytes(f.state().Bank), before);
    QCOMPARE(f.dialogs.shown, QStringList());
}

void DesktopTest::dialogsStartInTheFolderLastUsed()
{
    WindowFixture f;
    TFormMain& w = f.window();
    // No Documents folder yet: the home folder. With one: Documents.
    Find<QAction>(w, "Open1")->trigger();
    // folders records the folder each file dialog started in.
    QCOMPARE(f.dialogs.folders.last(), QDir::homePath());
    QDir().mkpath(QDir::home().filePath(QStringLiteral("Documents")));
    Find<QAction>(w, "Saveas1")->trigger();
    QCOMPARE(f.dialogs.folders.last(), QDir::home().filePath(QStringLiteral("Documents")));
    // Documents must also differ from the process's working folder.
    QVERIFY(f.dialogs.folders.last() != QDir::currentPath());

    // The folder of the file last saved or opened, by any way.
    QDir(f.dir()).mkpath(QStringLiteral("songs"));
    f.dialogs.files = {f.path("songs/a.kvo")};
    Find<QAction>(w, "Saveas1")->trigger();
    // A Save As into songs makes the next Open start there.
    Find<QAction>(w, "Open1")->trigger();
    QCOMPARE(f.dialogs.folders.last(), f.path("songs"));
    QDir(f.dir()).mkpath(QStringLiteral("dropped"));
    Write(f.path("dropped/b.kvo"), OtherScenes());
    QVERIFY(Drop(w, {QUrl::fromLocalFile(f.path("dropped/b.kvo"))}));
    // The drop sets the folder, and the New that follows does not reset it.
    Find<QAction>(w, "New1")->trigger();
    Find<QAction>(w, "Saveas1")->trigger();
    QCOMPARE(f.dialogs.folders.last(), f.path("dropped"));

    // A folder that is gone: Documents again.
    QDir(f.path("dropped")).removeRecursively();
    // Once the remembered folder is gone, the dialog falls back to Documents, which still exists.
    Find<QAction>(w, "Open1")->trigger();
    QCOMPARE(f.dialogs.folders.last(), QDir::home().filePath(QStringLiteral("Documents")));
}

// Without HOME Qt's folders are under /: nothing may be written there, nor in
// the working folder, and the editor still saves.
void DesktopTest::nothingIsKeptWithoutAHomeFolder()
{
    const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME"), data = qgetenv("XDG_DATA_HOME");
    // The guard restores the variables even when a failed QCOMPARE returns from the test early.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", config);
        qputenv("XDG_DATA_HOME", data);
    });
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        qunsetenv(name);
    // With none of these variables set there is no settings file, so the name is empty.
    QCOMPARE(EditorSettingsFile(), QString());

    WindowFixture f;
    // The listing includes hidden entries, so the later comparison shows that songs.kvo was the
    // only thing added.
    const QStringList before = QDir(f.dir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    f.dialogs.files = {f.path("songs.kvo")};
    Find<QAction>(f.window(), "Saveas1")->trigger();
    // 3536 bytes is a whole scene file, so saving still works with no settings.
    QCOMPARE(QFileInfo(f.path("songs.kvo")).size(), 3536);
    QCOMPARE(EditorSettings().recentFiles(), QStringList());
    QCOMPARE(RecentMenuTexts(f.window()), QStringList{QStringLiteral("No recent files")});
    QCOMPARE(QDir(f.dir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             before + QStringList{QStringLiteral("songs.kvo")});
    // Nothing named korvo may appear under the config or data folders Qt falls back to.
    for (const auto place : {QStandardPaths::GenericConfigLocation, QStandardPaths::GenericDataLocation})
        QVERIFY(!QFileInfo::exists(QStandardPaths::writableLocation(place) + QStringLiteral("/korvo")));
}

// What one settings object keeps, another over the same file reads at once (as
// another editor's Open Recent does); without a file nothing is kept.
void DesktopTest::settingsOverAFileOfTheirOwn()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("editor.conf"));
    // Two objects over one file, both const: a write through one is read back at once through the
    // other.
    const EditorSettings mine(file), other(file);
    QCOMPARE(mine.recentFiles(), QStringList());
    other.addRecentFile(QStringLiteral("/songs/live.kvo"));
    other.setMidiService(MidiService::Alsa);
    other.setDevicePair({"out 2", "in 2"});
    QCOMPARE(mine.recentFiles(), QStringList{QStringLiteral("/songs/live.kvo")});
    QCOMPARE(mine.midiService(), MidiService::Alsa);
    QVERIFY(mine.devicePair() == (DevicePair{"out 2", "in 2"}));
    // Sending without checking afterwards is what a file that never set this option yields.
    QVERIFY(!mine.verifyAfterSend());

    // An empty file name keeps nothing. Reads then return an empty list and
    // MidiService::Automatic, whatever was set.
    const EditorSettings none{QString()};
    none.addRecentFile(QStringLiteral("/songs/live.kvo"));
    none.setMidiService(MidiService::Jack);
    QCOMPARE(none.recentFiles(), QStringList());
    QCOMPARE(none.midiService(), MidiService::Automatic);
}

QTEST_MAIN(DesktopTest)
#include "DesktopTest.moc"
