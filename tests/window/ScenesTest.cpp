// Whole scenes through the window: Copy and Paste Scene (also between two
// editors), swaps by drag and by menu, Import and Export Scene, and the resets to
// the start-up defaults.
#include "UserActions.h"
#include "app/widgets/SceneButton.h"
#include "editor/SceneOperations.h"
#include "files/SceneFile.h"
#include "scene/DefaultParams.h"
#include "scenetext/SceneJson.h"

#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUndoStack>
#include <cstring>

using namespace korvo;
using namespace korvo::test;

namespace {

// Raw bytes of every scene, so comparisons also catch padding and text left behind a name's end.
QByteArray BankBytes(const SceneBank& bank)
{
    return QByteArray(reinterpret_cast<const char*>(bank.Scenes.data()), sizeof bank.Scenes);
}

// scene counts from 1, as in the menus.
QByteArray SceneBytes(const SceneBank& bank, int scene)
{
    return QByteArray(reinterpret_cast<const char*>(&bank.Scenes[static_cast<std::size_t>(scene - 1)]),
                      sizeof(TSceneRecord));
}

// QVERIFY in a void helper returns from the helper, not from the test; the file closes when f goes
// out of scope.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString UndoText(TFormMain& w)
{
    // With the "&" removed, texts such as "Undo Paste Scene" compare as shown.
    return Find<QAction>(w, "Undo1")->text().remove(QLatin1Char('&'));
}

void Trigger(TFormMain& w, const char* action)
{
    Find<QAction>(w, action)->trigger();
}

// Four scenes that differ from each other and from the defaults in every field.
void FillScenes(WindowFixture& f)
{
    SceneBank& bank = f.state().Bank;
    for (int s = 0; s < SceneCount; ++s) {
        auto& r = bank.Scenes[static_cast<std::size_t>(s)];
        // Scene 3, for example, gets "PART 3", KeyTrans 15, KonbCCNumber[1] 22, PadMIDICh[7] 2 and
        // KeyONValue[24] 102.
        StoreSceneName(r, "PART " + std::to_string(s + 1));
        r.KeyTrans = 13 + s;
        r.KonbCCNumber[1] = 20 + s;
        r.PadMIDICh[7] = s;
        r.KeyONValue[24] = 100 + s;
    }
    // MarkClean makes the filled bank the unmodified state, so undoing back to it leaves Modified
    // false.
    f.state().MarkClean();
}

void ClickScene(TFormMain& w, int scene)
{
    // scene counts from 1 while test::SceneButton takes an index from 0.
    QTest::mouseClick(test::SceneButton(w, scene - 1), Qt::LeftButton);
}

// A scene button dropped onto another widget, as the drag's end delivers it.
bool Drop(QWidget* target, const QMimeData* data)
{
    const QPoint at = target->rect().center();
    // Enter comes first: a target that refuses it never gets the drop, and the result is false.
    QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    QCoreApplication::processEvents(); // the swap runs once the drop has returned
    // True only when the drop itself was accepted.
    return drop.isAccepted();
}

} // namespace

class ScenesTest : public QObject {
    Q_OBJECT
private slots:
    void copyAndPasteSceneAcrossScenes();
    void pasteSceneIntoAnotherEditor();
    void pasteOfTextThatIsNoScene_data();
    void pasteOfTextThatIsNoScene();
    void swapsUndoneAndRedoneByteExact_data();
    void swapsUndoneAndRedoneByteExact();
    void dropsThatSwapNothing();
    void swapMenuOffersTheOtherScenes();
    void importSceneFromKvoAndJson();
    void exportThenImportByteExact();
    void exportThatFailsSaysSo();
    void importOfBadFiles_data();
    void importOfBadFiles();
    void resetToDefaults();
};

void ScenesTest::copyAndPasteSceneAcrossScenes()
{
    WindowFixture f;
    TFormMain& w = f.window();
    FillScenes(f);
    const SceneBank before = f.state().Bank;
    ClickScene(w, 2);
    // Ctrl+Shift+C copies the current scene, here scene 2.
    QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // The clipboard holds the JSON form of scene 2 alone.
    const QString text = QGuiApplication::clipboard()->text();
    QVERIFY(text.contains(QStringLiteral("\"name\": \"PART 2\"")));
    // A single "scene": key means the JSON holds one scene.
    QCOMPARE(text.count(QStringLiteral("\"scene\":")), 1);

    ClickScene(w, 4);
    // Ctrl+Shift+V pastes over the current scene 4 as a whole; the other three stay byte-equal.
    QTest::keyClick(&w, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(SceneBytes(f.state().Bank, 4), SceneBytes(before, 2));
    QCOMPARE(Find<QLineEdit>(w, "EditSceneName")->text(), QStringLiteral("PART 2"));
    QCOMPARE(UndoText(w), QStringLiteral("Undo Paste Scene"));
    for (int s : {1, 2, 3})
        QCOMPARE(SceneBytes(f.state().Bank, s), SceneBytes(before, s));

    Trigger(w, "Undo1");
    // One undo brings back both the bank and its unmodified state.
    QCOMPARE(BankBytes(f.state().Bank), BankBytes(before));
    QVERIFY(!f.state().Modified());
}

void ScenesTest::pasteSceneIntoAnotherEditor()
{
    WindowFixture first;
    FillScenes(first);
    ClickScene(first.window(), 3);
    // The clipboard is shared between windows, so the second editor pastes what the first copied.
    Trigger(first.window(), "CopyScene1");

    WindowFixture second;
    const SceneBank before = second.state().Bank;
    Trigger(second.window(), "PasteScene1"); // onto its scene 1
    QCOMPARE(SceneBytes(second.state().Bank, 1), SceneBytes(first.state().Bank, 3));
    for (int s : {2, 3, 4})
        QCOMPARE(SceneBytes(second.state().Bank, s), SceneBytes(before, s));
    // The receiving editor showed no dialog.
    QVERIFY(second.dialogs.shown.isEmpty());
}

void ScenesTest::pasteOfTextThatIsNoScene_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << QString() << "line 1: ";
    QTest::newRow("words") << "Knob-1: CC 74" << "line 1: ";
    QTest::newRow("JSON of another kind") << R"({"name": "a package"})" << "the field \"formatVersion\" is missing";
    // A transpose of 40 is not allowed, reported with its line and the path of the field.
    QTest::newRow("a wrong value") << "{\"formatVersion\": 1,\n\"scenes\": [{\"transpose\": 40}]}"
                                   << "line 2: .scenes[0].transpose: 40 is not one of";
    QTest::newRow("no scene") << R"({"formatVersion": 1, "scenes": []})" << "it holds 0 scenes, not one";
    // A whole bank written by WriteSceneJson holds four scenes, which Paste Scene refuses.
    QTest::newRow("all four scenes") << QString::fromStdString(WriteSceneJson(SceneBank{}, NoteNames{}))
                                     << "it holds 4 scenes, not one";
}

void ScenesTest::pasteOfTextThatIsNoScene()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);
    WindowFixture f;
    TFormMain& w = f.window();
    const SceneBank before = f.state().Bank;
    // The undo stack size before, to show that a refused paste adds no step.
    const int steps = f.window().findChild<QUndoStack*>()->count();
    QGuiApplication::clipboard()->setText(text);
    Trigger(w, "PasteScene1");
    QCOMPARE(f.dialogs.shown.size(), 1);
    QVERIFY2(f.dialogs.shown.front().startsWith(QStringLiteral("warn: The clipboard does not hold a scene (")),
             qPrintable(f.dialogs.shown.front()));
    QVERIFY2(f.dialogs.shown.front().contains(reason), qPrintable(f.dialogs.shown.front()));
    // The bank is left as it was.
    QCOMPARE(BankBytes(f.state().Bank), BankBytes(before));
    QCOMPARE(f.window().findChild<QUndoStack*>()->count(), steps);
}

void ScenesTest::swapsUndoneAndRedoneByteExact_data()
{
    QTest::addColumn<bool>("byDrag");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("other");
    QTest::addColumn<QString>("undo");
    // The undo text names the lower scene first whichever way the swap went, as the "4 with 2" and
    // "4 onto 1" rows show.
    QTest::newRow("menu 1 with 3") << false << 1 << 3 << "Undo Swap Scenes 1 and 3";
    QTest::newRow("menu 4 with 2") << false << 4 << 2 << "Undo Swap Scenes 2 and 4";
    QTest::newRow("drag 1 onto 3") << true << 1 << 3 << "Undo Swap Scenes 1 and 3";
    QTest::newRow("drag 4 onto 1") << true << 4 << 1 << "Undo Swap Scenes 1 and 4";
}

void ScenesTest::swapsUndoneAndRedoneByteExact()
{
    QFETCH(bool, byDrag);
    QFETCH(int, current);
    QFETCH(int, other);
    QFETCH(QString, undo);
    WindowFixture f;
    TFormMain& w = f.window();
    FillScenes(f);
    ClickScene(w, current);
    const SceneBank before = f.state().Bank;
    SceneBank swapped = before;
    // Expected result: the two records exchanged whole.
    std::swap(swapped.Scenes[static_cast<std::size_t>(current - 1)], swapped.Scenes[static_cast<std::size_t>(other - 1)]);

    if (byDrag) {
        // dragData makes the MIME data a drag of that scene's button carries, owned here by the
        // unique_ptr.
        std::unique_ptr<QMimeData> data(korvo::SceneButton::dragData(current));
        QVERIFY(Drop(test::SceneButton(w, other - 1), data.get()));
    } else {
        Trigger(w, ("SwapWithScene" + std::to_string(other)).c_str());
    }
    QCOMPARE(BankBytes(f.state().Bank), BankBytes(swapped));
    QCOMPARE(UndoText(w), undo);
    // The current scene stays where it was, now holding the other scene's contents, hence "PART
    // other" in the name field.
    QCOMPARE(f.state().Bank.CurrentScene, current);
    QCOMPARE(Find<QLineEdit>(w, "EditSceneName")->text(), QStringLiteral("PART %1").arg(other));

    Trigger(w, "Undo1");
    QCOMPARE(BankBytes(f.state().Bank), BankBytes(before));
    // Undo returns to the bank marked unmodified.
    QVERIFY(!f.state().Modified());
    Trigger(w, "Redo1");
    QCOMPARE(BankBytes(f.state().Bank), BankBytes(swapped));
    QVERIFY(f.dialogs.shown.isEmpty());
}

void ScenesTest::dropsThatSwapNothing()
{
    WindowFixture f;
    TFormMain& w = f.window();
    FillScenes(f);
    const SceneBank before = f.state().Bank;
    std::unique_ptr<QMimeData> scene2(korvo::SceneButton::dragData(2));
    // Index 1 is scene 2's own button.
    QVERIFY(!Drop(test::SceneButton(w, 1), scene2.get())); // onto itself
    QVERIFY(!Drop(&w, scene2.get()));                // outside the scene buttons
    QVERIFY(!Drop(Find<QWidget>(w, "ControlList"), scene2.get()));
    QMimeData text;
    text.setText(QStringLiteral("2"));
    // Plain text "2" is not a scene button's data, so scene 1's button refuses it.
    QVERIFY(!Drop(test::SceneButton(w, 0), &text)); // not a scene button
    QCOMPARE(BankBytes(f.state().Bank), BankBytes(before));
    // Undo stays disabled because no step was recorded.
    QVERIFY(!Find<QAction>(w, "Undo1")->isEnabled());
}

void ScenesTest::swapMenuOffersTheOtherScenes()
{
    WindowFixture f;
    TFormMain& w = f.window();
    auto* menu = Find<QMenu>(w, "SwapSceneWith1");
    for (int current = 1; current <= SceneCount; ++current) {
        ClickScene(w, current);
        // Emitting aboutToShow updates the items as opening the menu would, without showing it.
        emit menu->aboutToShow();
        // Only the current scene's own entry is disabled.
        for (int n = 1; n <= SceneCount; ++n)
            QCOMPARE(Find<QAction>(w, ("SwapWithScene" + std::to_string(n)).c_str())->isEnabled(), n != current);
    }
}

void ScenesTest::importSceneFromKvoAndJson()
{
    WindowFixture f;
    TFormMain& w = f.window();
    FillScenes(f);
    const SceneBank file = f.state().Bank;
    // The .kvo file is the bank's raw bytes; the JSON file names scene 4 and then scene 2.
    WriteFile(f.path("set.kvo"), BankBytes(file));
    WriteFile(f.path("two.json"), R"({"formatVersion": 1, "scenes": [{"scene": 4, "name": "ENCORE", "transpose": 3}, {"scene": 2}]})");
    // New resets to the defaults; the bank is unmodified, so no save question comes and the first
    // dialogs seen are the import's.
    Trigger(w, "New1");
    const SceneBank before = f.state().Bank;

    // Scene 3 of the .kvo file into scene 1.
    f.dialogs.files = {f.path("set.kvo")};
    // Choice 2 is the third entry in the list, Scene 3, imported over the current scene 1.
    f.dialogs.choices = {2};
    Trigger(w, "ImportScene1");
    QCOMPARE(f.dialogs.shown,
             QStringList({"open scenes", "choose: Import Scene: Scene 1: PART 1|Scene 2: PART 2|Scene 3: PART 3|Scene 4: PART 4"}));
    QCOMPARE(SceneBytes(f.state().Bank, 1), SceneBytes(file, 3));
    QCOMPARE(UndoText(w), QStringLiteral("Undo Import Scene"));

    // The first scene the .json file names into scene 2; what it leaves out is the defaults'.
    f.dialogs.shown.clear();
    ClickScene(w, 2);
    f.dialogs.files = {f.path("two.json")};
    f.dialogs.choices = {0};
    Trigger(w, "ImportScene1");
    // The list keeps the file's order; scene 2 carries no name in the file and shows SCENE2.
    QCOMPARE(f.dialogs.shown, QStringList({"open scenes", "choose: Import Scene: Scene 4: ENCORE|Scene 2: SCENE2"}));
    QCOMPARE(SceneNameAsShown(f.state().Bank.Scenes[1]), std::string("ENCORE"));
    // The file's transpose 3 is stored as KeyTrans 16.
    QCOMPARE(f.state().Bank.Scenes[1].KeyTrans, 16);
    // Knob-1's CC, left out of the file, takes scene 4's default, the scene number the file entry
    // gives.
    QCOMPARE(f.state().Bank.Scenes[1].KonbCCNumber[0], before.Scenes[3].KonbCCNumber[0]);

    // A cancelled dialog or list changes nothing.
    const SceneBank imported = f.state().Bank;
    // The first import gets an empty path, a cancelled file dialog; the second opens set.kvo and
    // gets -1, a cancelled list.
    f.dialogs.files = {QString(), f.path("set.kvo")};
    f.dialogs.choices = {-1};
    Trigger(w, "ImportScene1");
    Trigger(w, "ImportScene1");
    QCOMPARE(BankBytes(f.state().Bank), BankBytes(imported));

    Trigger(w, "Undo1");
    // Two undos, one for each import.
    Trigger(w, "Undo1");
    QCOMPARE(BankBytes(f.state().Bank), BankBytes(before));
}

void ScenesTest::exportThenImportByteExact()
{
    WindowFixture f;
    TFormMain& w = f.window();
    // Scene 3 unlike the defaults in every kind of control, with older text behind a
    // shorter name and spare bytes set: what a file may hold.
    TSceneRecord& r = f.state().Bank.Scenes[2];
    // Storing a longer name and then a shorter one leaves the older text after the new name's end.
    StoreSceneName(r, "OLDER LONGER");
    StoreSceneName(r, "LEAD");
    r.Padding[0] = 1;
    r.Padding[2] = 0xFF;
    for (int e = 0; e < KeyCount; ++e)
        r.KeyCCNumber[e] = 100 + e;
    for (int e = 0; e < PadCount; ++e)
        r.PadAssignType[e] = e % 3;
    r.MIDICh[3] = 9;
    r.SliderLLValue[2] = 33;
    r.KeyVelocityCurve = 3;
    f.state().MarkClean();
    const SceneBank original = f.state().Bank;
    ClickScene(w, 3);
    f.dialogs.files = {f.path("one.json")};
    Trigger(w, "ExportScene1");
    QCOMPARE(f.dialogs.shown.size(), 1);
    QVERIFY(f.dialogs.shown.front().startsWith(QStringLiteral("save json: ")));
    QVERIFY(f.dialogs.shown.front().endsWith(QStringLiteral(".json")));

    // The file reads as one scene, as korvo-cli's --base reads it.
    QFile file(f.path("one.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A bank of defaults to read into; the call returns the numbers of the scenes it read.
    SceneBank read = DefaultScenes(SceneBank{}, f.state().DefaultParams);
    QCOMPARE(ReadSceneJsonScenes(file.readAll().toStdString(), f.state().NoteNames, read), std::vector<int>{3});
    // Every byte of scene 3 survives the JSON round trip, padding and leftover name text included.
    QCOMPARE(SceneBytes(read, 3), SceneBytes(original, 3));

    ClickScene(w, 1);
    f.dialogs.shown.clear();
    f.dialogs.files = {f.path("one.json")};
    f.dialogs.choices = {0};
    Trigger(w, "ImportScene1");
    // section keeps the first two ':'-separated fields, "choose" and " Import Scene".
    QCOMPARE(f.dialogs.shown.last().section(QLatin1Char(':'), 0, 1), QStringLiteral("choose: Import Scene"));
    QCOMPARE(SceneBytes(f.state().Bank, 1), SceneBytes(original, 3));
}

void ScenesTest::exportThatFailsSaysSo()
{
    WindowFixture f;
    // A path inside a folder that does not exist, so writing has to fail.
    const QString path = f.path(QStringLiteral("no such folder/one.json"));
    f.dialogs.files = {path};
    Trigger(f.window(), "ExportScene1");
    // The save dialog first, then the error, and no file is left behind.
    QCOMPARE(f.dialogs.shown.size(), 2);
    QVERIFY2(f.dialogs.shown.last().startsWith(QStringLiteral("error: Cannot save ") + path),
             qPrintable(f.dialogs.shown.last()));
    QVERIFY(!QFile::exists(path));
}

void ScenesTest::importOfBadFiles_data()
{
    // A whole scene file's worth of bytes, cut or lengthened in the rows; the messages give that
    // size as 3536.
    const QByteArray whole(SceneFileSize, '\x05');
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("message");
    QTest::newRow("short .kvo") << "short.kvo" << whole.left(100) << 0 << "it holds 100 bytes; a scene file holds exactly 3536";
    QTest::newRow("long .kvo") << "long.kvo" << whole + "x" << 0 << "it holds more than 3536 bytes";
    // "missing" has empty bytes, so no file is written for it.
    QTest::newRow("missing") << "missing.kvo" << QByteArray() << 0 << "no such file";
    QTest::newRow("malformed JSON") << "bad.json" << QByteArray("{\"formatVersion\": 1,\n\"scenes\": [}") << 0 << "line 2: ";
    QTest::newRow("JSON of another kind") << "package.json" << QByteArray(R"({"name": "x", "version": "1"})") << 0
                                          << "the field \"formatVersion\" is missing";
    QTest::newRow("JSON without scenes") << "none.json" << QByteArray(R"({"formatVersion": 1})") << 0
                                         << "it holds no scene";
    // Choice 3 asks for an entry the one-scene file does not hold.
    QTest::newRow("a scene it does not hold") << "one.json" << QByteArray(R"({"formatVersion": 1, "scenes": [{"scene": 2}]})")
                                              << 3 << "holds no such scene";
}

void ScenesTest::importOfBadFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, choice);
    QFETCH(QString, message);
    WindowFixture f;
    TFormMain& w = f.window();
    if (!bytes.isEmpty())
        WriteFile(f.path(name), bytes);
    const SceneBank before = f.state().Bank;
    f.dialogs.files = {f.path(name)};
    f.dialogs.choices = {choice};
    Trigger(w, "ImportScene1");
    const QString shown = f.dialogs.shown.last();
    QVERIFY2(shown.startsWith(QStringLiteral("warn: ")) && shown.contains(f.path(name)) && shown.contains(message),
             qPrintable(shown));
    QCOMPARE(BankBytes(f.state().Bank), BankBytes(before));
    // Undo stays disabled: a failed import records nothing.
    QVERIFY(!Find<QAction>(w, "Undo1")->isEnabled());
}

void ScenesTest::resetToDefaults()
{
    WindowFixture f;
    TFormMain& w = f.window();
    FillScenes(f);
    ClickScene(w, 2);
    const SceneBank filled = f.state().Bank;
    // Defaults for each scene as the start-up would make them from DefaultParams.
    const SceneBank defaults = DefaultScenes(filled, f.state().DefaultParams);

    // The control shown: Knob-2 alone.
    Select(w, FirstEntryOf(ControlKind::Knob) + 1);
    // FirstEntryOf(Knob) + 1 is Knob-2, whose CC is KonbCCNumber[1].
    Trigger(w, "ResetToDefaults1");
    QCOMPARE(UndoText(w), QStringLiteral("Undo Reset Knob-2"));
    SceneBank expected = filled;
    // Only Knob-2's CC in the current scene 2 goes back to its default.
    expected.Scenes[1].KonbCCNumber[1] = defaults.Scenes[1].KonbCCNumber[1];
    QCOMPARE(BankBytes(f.state().Bank), BankBytes(expected));
    QCOMPARE(Find<QLineEdit>(w, "EditKonbCCNumber")->text(), QString::number(defaults.Scenes[1].KonbCCNumber[1]));

    // "Common": the common settings, the name kept.
    Select(w, 0);
    Trigger(w, "ResetToDefaults1");
    QCOMPARE(UndoText(w), QStringLiteral("Undo Reset Common"));
    // Resetting Common sets KeyTrans back while the scene name is kept.
    expected.Scenes[1].KeyTrans = defaults.Scenes[1].KeyTrans;
    QCOMPARE(BankBytes(f.state().Bank), BankBytes(expected));
    QCOMPARE(SceneNameAsShown(f.state().Bank.Scenes[1]), std::string("PART 2"));

    // The whole scene, its name included.
    Trigger(w, "ResetScene1");
    QCOMPARE(UndoText(w), QStringLiteral("Undo Reset Scene 2"));
    expected.Scenes[1] = defaults.Scenes[1];
    QCOMPARE(BankBytes(f.state().Bank), BankBytes(expected));
    // Resetting the whole scene brings back the default name SCENE2.
    QCOMPARE(Find<QLineEdit>(w, "EditSceneName")->text(), QStringLiteral("SCENE2"));

    // Three undos take back the three resets.
    for (int i = 0; i < 3; ++i)
        Trigger(w, "Undo1");
    QCOMPARE(BankBytes(f.state().Bank), BankBytes(filled));
}

QTEST_MAIN(ScenesTest)
#include "ScenesTest.moc"
