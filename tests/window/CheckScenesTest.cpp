// Edit > Check Scenes (F7): the findings of all four scenes in a window of their
// own, the labels of the controls with findings marked while it is open, a finding
// chosen shows its scene and control, and the check follows the edits.
#include "UserActions.h"
#include "WindowFixture.h"
#include "app/CheckScenesWindow.h"
#include "app/OverlayLabelPlaces.h"
#include "app/WindowPlacement.h"
#include "app/widgets/SpinEdit.h"

#include <QListWidget>
#include <QTest>
#include <vector>

using namespace korvo;
using namespace korvo::test;

class CheckScenesTest : public QObject {
    Q_OBJECT
private slots:
    void f7ListsTheFindingsAndMarksTheirLabels();
    void choosingAFindingShowsItsSceneAndControl();
    void theCheckFollowsTheEdits();
    void itOpensBesideThePicture();
};

namespace {

QListWidget* Findings(TFormMain& w)
{
    return Find<QListWidget>(w, "FindingList");
}

QStringList Rows(TFormMain& w)
{
    QStringList rows;
    for (int i = 0; i < Findings(w)->count(); ++i)
        rows << Findings(w)->item(i)->text();
    return rows;
}

// The overlay labels (by index into OverlayLabelPlaces) that are marked.
std::vector<int> Marked(TFormMain& w)
{
    std::vector<int> marked;
    for (int i = 0; i < OverlayLabelCount; ++i)
        if (Label(w, i)->isMarked())
            marked.push_back(i);
    return marked;
}

const QString Knob2AndKey24 = QStringLiteral(
    "scene %1, Knob-2 and Key-24: both send Control Change 71 on channel 1, so the receiving program cannot tell "
    "them apart.");

} // namespace

// The shipped defaults send CC 71 and 72 from Knob-2/Key-24 and Knob-4/Key-25 in
// every scene (DefPara.ini says why).
void CheckScenesTest::f7ListsTheFindingsAndMarksTheirLabels()
{
    WindowFixture f;
    TFormMain& w = f.window();
    QVERIFY(Marked(w).empty());
    QTest::keyClick(&w, Qt::Key_F7);
    auto* check = w.findChild<CheckScenesWindow*>();
    QVERIFY(check && check->isVisible());
    QVERIFY(!check->isModal());
    QCOMPARE(Rows(w).size(), 8);
    QCOMPARE(Rows(w).front(), Knob2AndKey24.arg(1));
    QCOMPARE(Rows(w)[6], Knob2AndKey24.arg(4));
    const std::vector<int> pairs{KnobLabelIndex(1), KnobLabelIndex(3), KeyLabelIndex(23), KeyLabelIndex(24)};
    QCOMPARE(Marked(w), pairs);

    check->close();
    QVERIFY(Marked(w).empty());
}

void CheckScenesTest::choosingAFindingShowsItsSceneAndControl()
{
    WindowFixture f;
    TFormMain& w = f.window();
    QTest::keyClick(&w, Qt::Key_F7);
    QListWidget* list = Findings(w);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(5)).center());
    // Row 6: scene 3, Knob-4 and Key-25; Knob-4 is list entry 8.
    QCOMPARE(f.state().Bank.CurrentScene, 3);
    QVERIFY(SceneButton(w, 2)->isChecked());
    QCOMPARE(Find<ControlListBox>(w, "ControlList")->itemIndex(), FirstEntryOf(ControlKind::Knob) + 3);
    QVERIFY(Label(w, KnobLabelIndex(3))->isOpaque());
    QCOMPARE(list->count(), 8); // choosing changed nothing
}

// An edit that parts Key-24 from Knob-2 removes its finding at once; one that
// makes the keys' channel the scene's own leaves the pair as it is.
void CheckScenesTest::theCheckFollowsTheEdits()
{
    WindowFixture f;
    TFormMain& w = f.window();
    QTest::keyClick(&w, Qt::Key_F7);
    Select(w, FirstEntryOf(ControlKind::Key) + 23);
    Type(w, Find<SpinEdit>(w, "EditKeyCCNumber"), QStringLiteral("80"));
    QCOMPARE(Rows(w).size(), 7);
    QVERIFY(!Rows(w).contains(Knob2AndKey24.arg(1)));
    QVERIFY(!Label(w, KeyLabelIndex(23))->isMarked() && !Label(w, KnobLabelIndex(1))->isMarked());
    QVERIFY(Label(w, KeyLabelIndex(24))->isMarked());

    // Each scene marks its own findings.
    SceneButton(w, 1)->click();
    QVERIFY(Label(w, KeyLabelIndex(23))->isMarked());

    // Undone, the finding is back.
    SceneButton(w, 0)->click();
    Find<QAction>(w, "Undo1")->trigger();
    QCOMPARE(Rows(w).size(), 8);

    // Nothing left to find.
    for (TSceneRecord& r : f.state().Bank.Scenes)
        r.KeyAssignType[23] = r.KeyAssignType[24] = 0;
    Select(w, 1); // a click runs the check again, as every step of the document does
    QCOMPARE(Rows(w), QStringList{NoProblemsText});
    QVERIFY(Marked(w).empty());
}

// Right of the window, else left of it; on a screen too small for either, below
// it as far as the screen allows, but never over the picture.
void CheckScenesTest::itOpensBesideThePicture()
{
    const QRect frame(300, 100, 800, 600);
    const QSize check(640, 300);
    const struct {
        const char* name;
        QRect workArea;
        QPoint expected;
    } cases[] = {
        {"right", QRect(0, 0, 1920, 1080), QPoint(1108, 100)},
        {"left", QRect(-400, 0, 1500, 1080), QPoint(-348, 100)},
        {"below", QRect(0, 0, 1280, 1100), QPoint(300, 708)},
        {"as low as the screen allows", QRect(0, 0, 1280, 1000), QPoint(300, 700)},
        {"not over the picture", QRect(0, 0, 1280, 700), QPoint(300, 450)},
        {"kept on a narrow screen", QRect(0, 0, 900, 700), QPoint(260, 450)},
    };
    for (const auto& c : cases)
        QVERIFY2(WindowPlacement::BesidePosition(frame, check, c.workArea, 450) == c.expected, c.name);
}

QTEST_MAIN(CheckScenesTest)
#include "CheckScenesTest.moc"
