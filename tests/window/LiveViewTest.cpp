// Live View, Learn and the Controller window against the emulated controller on
// the in-process MIDI service: what arrives moves the picture and flashes labels,
// Learn selects what is played, both stop and say why when the ports go, and the
// picture repaints only what changed, at most once a frame.
#include "WithController.h"
#include "app/ControllerPictureWidget.h"
#include "app/ControllerWindow.h"
#include "app/EditorSettings.h"
#include "app/widgets/ControlListBox.h"
#include "app/widgets/OverlayLabel.h"
#include "editor/ControlIndex.h"

#include <QLabel>
#include <QListWidget>
#include <QPaintEvent>
#include <QPushButton>
#include <QTest>

using namespace korvo;
using namespace korvo::test;

namespace {

// Knob-n's index in the control list, n counted from 1: KnobEntry(2) is
// FirstEntryOf(ControlKind::Knob) + 1, the entry Learn must select when CC 71 arrives.
constexpr int KnobEntry(int n) { return FirstEntryOf(ControlKind::Knob) + n - 1; }
constexpr int PadEntry(int n) { return FirstEntryOf(ControlKind::Pad) + n - 1; }

// Scene 1: Knob-1 CC 74 and Knob-2 CC 71 on channel 1, Pad-1 the note 36 on
// channel 10; scene 2: Pad-3 the CC 90 on channel 1.
void PlayableScenes(EditorState& state)
{
    // Channels are stored counted from 0: 0 here is channel 1, as carried in the low nibble of the
    // status 0xB0 the tests send, and the pad's 9 is channel 10, as in 0x99 and 0x89.
    TSceneRecord& r = state.Bank.Scenes[0];
    r.MIDICh[0] = r.MIDICh[1] = 0;
    r.KonbEnable[0] = r.KonbEnable[1] = 1;
    r.KonbCCNumber[0] = 74, r.KonbLLValue[0] = 0, r.KonbURValue[0] = 127;
    r.KonbCCNumber[1] = 71, r.KonbLLValue[1] = 0, r.KonbURValue[1] = 127;
    // Assign type 2 makes Pad-1 play note 36; on scene 2, type 1 makes Pad-3 send CC 90, released
    // at the value 0.
    r.PadAssignType[0] = 2, r.PadCCNumber[0] = 36, r.PadMIDICh[0] = 9;
    TSceneRecord& two = state.Bank.Scenes[1];
    two.PadAssignType[2] = 1, two.PadCCNumber[2] = 90, two.PadMIDICh[2] = 0, two.PadOFFValue[2] = 0;
    // Any key or slider in any scene that sends one of these numbers is turned off. Otherwise a
    // test message could also match one of them, and the flashing label or the selected entry a
    // case expects would not be the only one.
    for (const int number : {74, 71, 36, 90}) // nothing else sends these
        for (TSceneRecord& s : state.Bank.Scenes) {
            for (int k = 0; k < KeyCount; ++k)
                if (s.KeyCCNumber[k] == number)
                    s.KeyAssignType[k] = 0;
            for (int k = 0; k < SliderCount; ++k)
                if (s.SliderCCNumber[k] == number)
                    s.SliderEnable[k] = 0;
        }
    // These settings become the clean state, so the tests can check that messages arriving in Live
    // View or Learn leave Modified() false.
    state.MarkClean();
}

// Packs the three bytes the way Deliver takes them: status in the low byte, then data1, then
// data2. For example, Packed(0xB0, 74, 127) is 0x7F4AB0.
std::uint32_t Packed(std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    return status | data1 << 8 | static_cast<std::uint32_t>(data2) << 16;
}

// Counts the picture's paints and the area they cover.
class PaintCounter : public QObject {
public:
    // The filter is installed at construction, so only paints after this point are counted.
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;
    QRegion painted;

protected:
    // Returns false, so every paint still reaches the widget; the filter only counts paints and
    // unites their regions for the bounds check.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(e)->region();
        }
        return false;
    }
};

} // namespace

// init clears the settings before each slot, because the Live View flag and the device pair
// persist in EditorSettings and the slots assert on them.
class LiveViewTest : public QObject {
    Q_OBJECT
private slots:
    void init() { ClearSettings(); }
    void liveViewShowsWhatArrives();
    void learnSelectsWhatIsPlayed();
    void learnWithoutAControllerSaysSo();
    void liveViewStopsWhenThePortsGo();
    void liveViewGoesOnAfterARead();
    void picturePaintsOnlyWhatChanged();
    void controllerWindowListsAndChoosesPorts();
};

// Each message goes in on input port 0 of the in-process service. Live View must show even the pad
// of scene 2 while scene 1 is current, and flash that control's overlay label.
void LiveViewTest::liveViewShowsWhatArrives()
{
    WithController c;
    c.w().show();
    PlayableScenes(c.state());
    auto* liveView = Find<QAction>(c.w(), "LiveView1");
    liveView->trigger();
    QVERIFY(liveView->isChecked());
    QVERIFY(c.shown().isEmpty());
    QVERIFY(EditorSettings().liveView());
    auto* picture = Find<ControllerPictureWidget>(c.w(), "Image1");

    const struct {
        const char* what;
        std::uint32_t message;
        std::function<bool(const ControllerPose&)> shows;
        int flashing; // overlay label index, -1 for none
    } cases[] = {
        {"Knob-1 to the top", Packed(0xB0, 74, 127), [](const ControllerPose& p) { return p.knobs[0] == 1.0; }, 4},
        {"Knob-2 to the bottom", Packed(0xB0, 71, 0), [](const ControllerPose& p) { return p.knobs[1] == 0.0; }, 5},
        {"Pad-1 held", Packed(0x99, 36, 100), [](const ControllerPose& p) { return p.pads[0]; }, 12},
        {"Pad-1 let go", Packed(0x89, 36, 0), [](const ControllerPose& p) { return !p.pads[0]; }, 12},
        {"another scene's pad", Packed(0xB0, 90, 127), [](const ControllerPose& p) { return p.pads[2]; }, 14},
    };
    // The label is checked right after the pose appears, before its flash runs out.
    for (const auto& k : cases) {
        c.ports->Deliver(0, k.message);
        QTRY_VERIFY2_WITH_TIMEOUT(k.shows(picture->pose()), k.what, 2000);
        QVERIFY2(Label(c.w(), k.flashing)->isFlashing(), k.what);
    }
    // The flashes end; a message of no control changes nothing.
    QTRY_VERIFY_WITH_TIMEOUT(!Label(c.w(), 12)->isFlashing(), 2000);
    // 0xB5 is a control change on channel 6, which no control in these scenes uses, so neither the
    // pose nor any label may change.
    const ControllerPose before = picture->pose();
    c.ports->Deliver(0, Packed(0xB5, 3, 3));
    QTest::qWait(100);
    QCOMPARE(picture->pose().knobs, before.knobs);
    for (int i = 0; i < OverlayLabelCount; ++i)
        QVERIFY(!Label(c.w(), i)->isFlashing());
    QVERIFY(!c.state().Modified());

    // Off: everything at rest, and no more listening.
    liveView->trigger();
    QVERIFY(!liveView->isChecked());
    // Off, a knob reads -1.0, its rest value, which is distinct from 0.0, the bottom.
    QCOMPARE(picture->pose().knobs[0], -1.0);
    c.ports->Deliver(0, Packed(0xB0, 74, 127));
    QTest::qWait(100);
    QCOMPARE(picture->pose().knobs[0], -1.0);
    QVERIFY(!EditorSettings().liveView());
}

void LiveViewTest::learnSelectsWhatIsPlayed()
{
    WithController c;
    c.w().show();
    PlayableScenes(c.state());
    auto* learn = Find<QAction>(c.w(), "Learn1");
    auto* list = Find<ControlListBox>(c.w(), "ControlList");
    learn->trigger();
    QVERIFY(learn->isChecked());

    c.ports->Deliver(0, Packed(0xB0, 71, 64));
    QTRY_COMPARE_WITH_TIMEOUT(list->itemIndex(), KnobEntry(2), 2000);
    // CurrentScene counts from 1, while Scenes[0] holds scene 1.
    QCOMPARE(c.state().Bank.CurrentScene, 1);
    // Another scene's control: that scene, then the control.
    c.ports->Deliver(0, Packed(0xB0, 90, 127));
    QTRY_COMPARE_WITH_TIMEOUT(list->itemIndex(), PadEntry(3), 2000);
    QCOMPARE(c.state().Bank.CurrentScene, 2);
    QVERIFY(SceneButton(c.w(), 1)->isChecked());
    // A message of no control selects nothing.
    c.ports->Deliver(0, Packed(0xB0, 3, 3));
    QTest::qWait(100);
    QCOMPARE(list->itemIndex(), PadEntry(3));

    // Esc ends Learn; what comes then selects nothing.
    QTest::keyClick(&c.w(), Qt::Key_Escape);
    QVERIFY(!learn->isChecked());
    c.ports->Deliver(0, Packed(0xB0, 74, 1));
    QTest::qWait(100);
    QCOMPARE(list->itemIndex(), PadEntry(3));
    QVERIFY(c.shown().isEmpty());
}

// One output and one input that never answer, with a 50 ms reply wait, so the search fails
// quickly. Each action must stay unchecked and show a single warning. After the loop, shown[0]
// holds Live View's warning, the one checked below.
void LiveViewTest::learnWithoutAControllerSaysSo()
{
    WindowFixture f(QByteArray(), std::make_unique<FakeMidiPorts>(std::vector<FakeMidiPorts::Output>{{}},
                                                                  std::vector<FakeMidiPorts::Input>{{}}));
    f.window().link().ReplyWait = std::chrono::milliseconds(50);
    f.window().show();
    auto* list = Find<ControlListBox>(f.window(), "ControlList");
    const int selected = list->itemIndex();
    for (const char* name : {"Learn1", "LiveView1"}) {
        f.dialogs.shown.clear();
        auto* action = Find<QAction>(f.window(), name);
        action->trigger();
        QVERIFY2(!action->isChecked(), name);
        QCOMPARE(f.dialogs.shown.size(), 1);
        QVERIFY2(f.dialogs.shown[0].startsWith(QStringLiteral("warn: ")), qPrintable(f.dialogs.shown[0]));
        QVERIFY2(f.dialogs.shown[0].contains(QStringLiteral("Korvo Device is not exist.")), qPrintable(f.dialogs.shown[0]));
    }
    QVERIFY(f.dialogs.shown[0].startsWith(QStringLiteral("warn: Live View cannot start.")));
    QCOMPARE(list->itemIndex(), selected);
}

void LiveViewTest::liveViewStopsWhenThePortsGo()
{
    WithController c;
    c.w().show();
    auto* liveView = Find<QAction>(c.w(), "LiveView1");
    auto* learn = Find<QAction>(c.w(), "Learn1");
    liveView->trigger();
    learn->trigger();
    QVERIFY(liveView->isChecked() && learn->isChecked());
    // Stopping the fake service must turn off both Live View and Learn, with one warning naming
    // the cause.
    c.ports->serviceRuns = false;
    QTRY_VERIFY_WITH_TIMEOUT(!liveView->isChecked(), 3000);
    QVERIFY(!learn->isChecked());
    QCOMPARE(c.shown(), QStringList{QStringLiteral("warn: Live View has stopped: the MIDI service has stopped.")});
    QVERIFY(!EditorSettings().liveView());

    // The service back: Live View starts again with a new search.
    c.ports->serviceRuns = true;
    // Turning Live View on again must search anew: exactly one more handshake.
    const int handshakes = c.Handshakes();
    liveView->trigger();
    QVERIFY(liveView->isChecked());
    QCOMPARE(c.Handshakes(), handshakes + 1);
}

void LiveViewTest::liveViewGoesOnAfterARead()
{
    WithController c;
    c.w().show();
    PlayableScenes(c.state());
    auto* liveView = Find<QAction>(c.w(), "LiveView1");
    liveView->trigger();
    // The scenes were just marked clean, so no save question comes; the single Yes confirms the
    // read.
    c.window->dialogs.answers = {DialogAnswer::Yes};
    Find<QAction>(c.w(), "ReadSceneData1")->trigger();
    QCOMPARE(c.shown().last(), QStringLiteral("inform: Read data OK."));
    QVERIFY(liveView->isChecked());
    // The scenes read are the controller's; given Knob-1's settings again, what
    // arrives after the read is shown.
    PlayableScenes(c.state());
    auto* picture = Find<ControllerPictureWidget>(c.w(), "Image1");
    c.ports->Deliver(0, Packed(0xB0, 74, 127));
    QTRY_COMPARE_WITH_TIMEOUT(picture->pose().knobs[0], 1.0, 2000);
}

void LiveViewTest::picturePaintsOnlyWhatChanged()
{
    WithController c;
    c.w().show();
    QVERIFY(QTest::qWaitForWindowExposed(&c.w()));
    PlayableScenes(c.state());
    Find<QAction>(c.w(), "LiveView1")->trigger();
    auto* picture = Find<ControllerPictureWidget>(c.w(), "Image1");
    // The wait lets the first paints after Live View starts finish before counting begins.
    QTest::qWait(50);
    PaintCounter counter(picture);
    // A flood of 200 values within a few frames.
    for (int i = 0; i < 200; ++i)
        c.ports->Deliver(0, Packed(0xB0, 74, static_cast<std::uint8_t>(i % 128)));
    // The last value sent is 199 % 128 = 71, so the knob settles at 71/127.
    QTRY_COMPARE_WITH_TIMEOUT(picture->pose().knobs[0], 71 / 127.0, 2000);
    QTest::qWait(100);
    // Between 1 and 10 paints for 200 messages shows that updates are coalesced per frame. The
    // painted area must lie within LiveArea(4), the area of Knob-1, whose overlay label is also
    // index 4.
    QVERIFY2(counter.paints >= 1 && counter.paints <= 10, qPrintable(QString::number(counter.paints)));
    const QRect knob = QRectF(LiveArea(4)).toAlignedRect();
    QVERIFY2(knob.contains(counter.painted.boundingRect()), "only Knob-1's area");
}

void LiveViewTest::controllerWindowListsAndChoosesPorts()
{
    // A silent device sits at index 0 and the answering one at index 1, so the search has to pass
    // over the first pair and keep the second.
    WithController c(EmulatorFaults{}, {}, false, true); // a silent device first: two outputs and inputs
    c.ports->serviceName = "JACK";
    c.w().show();
    Find<QAction>(c.w(), "Controller1")->trigger();
    auto* window = c.w().findChild<ControllerWindow*>();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("ServiceText"))->text(), QStringLiteral("MIDI service: JACK"));
    QCOMPARE(window->outputs()->count(), 2);
    QCOMPARE(window->inputs()->count(), 2);
    QVERIFY(window->findChild<QLabel*>(QStringLiteral("PairText"))->text().contains(QStringLiteral("no pair yet")));

    // Search: the pair that answers is kept and shown, and marked in the lists.
    window->findChild<QPushButton*>(QStringLiteral("SearchButton"))->click();
    const DevicePair found{c.ports->OutputName(1), c.ports->InputName(1)};
    QCOMPARE(EditorSettings().devicePair(), found);
    QVERIFY(window->findChild<QLabel*>(QStringLiteral("PairText"))->text().contains(QString::fromStdString(found.Output)));
    QCOMPARE(window->outputs()->selectedItems().value(0)->text().toStdString(), found.Output);
    QCOMPARE(window->inputs()->selectedItems().value(0)->text().toStdString(), found.Input);

    // Chosen by hand: kept as the pair that answered is, and tried first.
    window->outputs()->item(0)->setSelected(true);
    window->inputs()->item(0)->setSelected(true);
    QCOMPARE(EditorSettings().devicePair(), (DevicePair{c.ports->OutputName(0), c.ports->InputName(0)}));
}

QTEST_MAIN(LiveViewTest)
#include "LiveViewTest.moc"
