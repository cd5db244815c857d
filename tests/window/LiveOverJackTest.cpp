// Live View and Learn end to end: the editor's window on its MIDI port layer,
// korvo-emulator as the controller, and a port of the test's own sending into the
// editor's input what no rule of the emulator makes, all on one private JACK
// server.
#include "WindowFixture.h"
#include "app/ControllerPictureWidget.h"
#include "app/widgets/ControlListBox.h"
#include "device/SystemMidiPorts.h"
#include "tools/testbed/ChildProcess.h"
#include "tools/testbed/TestMidiService.h"
#include "tools/testbed/TestSender.h"

#include <QTest>
#include <chrono>
#include <functional>
#include <unistd.h>

using namespace korvo;
using namespace korvo::test;
using namespace std::chrono_literals;
using korvo::testbed::ChildProcess;
using korvo::testbed::TestMidiService;
using korvo::testbed::TestSender;
using korvo::testbed::TestService;

namespace {

// The first message over a new connection: a connection may take a cycle or two
// of the server to carry messages, so it is sent again until it shows.
bool SendUntil(TestSender& sender, const std::vector<std::uint8_t>& bytes, const std::function<bool()>& shown)
{
    for (int i = 0; i < 20 && !shown(); ++i) {
        sender.Send(bytes);
        for (int t = 0; t < 15 && !shown(); ++t)
            QTest::qWait(20);
    }
    return shown();
}

} // namespace

class LiveOverJackTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void messagesMoveTheirControls();
    void learnSelectsKnob2OnItsCC();
    void liveViewSurvivesTheControllerQuittingAndComingBack();
    void cleanupTestCase();

private:
    std::unique_ptr<ChildProcess> StartEmulator();
    // A sender connected to the editor's input, now open.
    std::unique_ptr<TestSender> SenderToEditor();

    std::unique_ptr<TestMidiService> server_;
    std::unique_ptr<WindowFixture> editor_;
    std::unique_ptr<ChildProcess> emulator_;
};

std::unique_ptr<ChildProcess> LiveOverJackTest::StartEmulator()
{
    // The same name each time: the controller plugged in again.
    auto emulator = std::make_unique<ChildProcess>(std::vector<std::string>{KORVO_EMULATOR, "--name", "Korvo Live"}, true);
    if (!emulator->WaitForLine("ready", 10s))
        qWarning("korvo-emulator did not start");
    return emulator;
}

std::unique_ptr<TestSender> LiveOverJackTest::SenderToEditor()
{
    auto sender = std::make_unique<TestSender>(TestService::Jack);
    if (!sender->ConnectTo("Korvo in (" + std::to_string(getpid()) + ")"))
        qWarning("the editor's input is not listed");
    return sender;
}

void LiveOverJackTest::initTestCase()
{
    server_ = std::make_unique<TestMidiService>(TestService::Jack);
    QVERIFY2(server_->Ready(), server_->Problem().c_str());
    editor_ = std::make_unique<WindowFixture>(QByteArray(), MakeMidiPorts());
    editor_->window().link().ReplyWait = 1s;
    editor_->window().show();
    // Scene 1: Knob-1 CC 74, Knob-2 CC 71, both on channel 1; Pad-1 the note 36 on channel 10.
    TSceneRecord& r = editor_->state().Bank.Scenes[0];
    r.MIDICh[0] = r.MIDICh[1] = 0;
    r.KonbEnable[0] = r.KonbEnable[1] = 1;
    r.KonbCCNumber[0] = 74, r.KonbLLValue[0] = 0, r.KonbURValue[0] = 127;
    r.KonbCCNumber[1] = 71, r.KonbLLValue[1] = 0, r.KonbURValue[1] = 127;
    r.PadAssignType[0] = 2, r.PadCCNumber[0] = 36, r.PadMIDICh[0] = 9;
    for (int k = 0; k < KeyCount; ++k)
        r.KeyAssignType[k] = 0;
    for (int k = 0; k < SliderCount; ++k)
        r.SliderEnable[k] = 0;
    editor_->state().MarkClean();
    emulator_ = StartEmulator();
}

void LiveOverJackTest::cleanupTestCase()
{
    emulator_.reset();
    editor_.reset();
    server_.reset();
}

void LiveOverJackTest::messagesMoveTheirControls()
{
    auto* liveView = Find<QAction>(editor_->window(), "LiveView1");
    liveView->trigger();
    QVERIFY(liveView->isChecked());
    QVERIFY(editor_->dialogs.shown.isEmpty());
    auto sender = SenderToEditor();
    auto* picture = Find<ControllerPictureWidget>(editor_->window(), "Image1");

    QVERIFY(SendUntil(*sender, {0xB0, 74, 127}, [&] { return picture->pose().knobs[0] == 1.0; }));
    QVERIFY(Label(editor_->window(), 4)->isFlashing());
    sender->Send({0xB0, 71, 0});
    QTRY_COMPARE_WITH_TIMEOUT(picture->pose().knobs[1], 0.0, 3000);
    // Running status, and a real-time byte inside a message.
    sender->Send({0x99, 36, 100});
    QTRY_VERIFY_WITH_TIMEOUT(picture->pose().pads[0], 3000);
    sender->Send({0x99, 0xF8, 36, 0});
    QTRY_VERIFY_WITH_TIMEOUT(!picture->pose().pads[0], 3000);
    // A system exclusive and a message of no control move nothing.
    sender->Send({0xF0, 1, 2, 3, 0xF7});
    sender->Send({0xB3, 5, 5});
    QTest::qWait(200);
    QCOMPARE(picture->pose().knobs[0], 1.0);
    QVERIFY(!editor_->state().Modified());
    liveView->trigger();
}

void LiveOverJackTest::learnSelectsKnob2OnItsCC()
{
    auto* learn = Find<QAction>(editor_->window(), "Learn1");
    learn->trigger();
    QVERIFY(learn->isChecked());
    auto sender = SenderToEditor();
    auto* list = Find<ControlListBox>(editor_->window(), "ControlList");
    QVERIFY(SendUntil(*sender, {0xB0, 71, 64}, [&] { return list->itemIndex() == FirstEntryOf(ControlKind::Knob) + 1; }));
    QTest::keyClick(&editor_->window(), Qt::Key_Escape);
    QVERIFY(!learn->isChecked());
}

void LiveOverJackTest::liveViewSurvivesTheControllerQuittingAndComingBack()
{
    auto* liveView = Find<QAction>(editor_->window(), "LiveView1");
    liveView->trigger();
    QVERIFY(liveView->isChecked());
    editor_->dialogs.shown.clear();

    emulator_->Stop();
    emulator_.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!liveView->isChecked(), 5000);
    QCOMPARE(editor_->dialogs.shown,
             QStringList{QStringLiteral("warn: Live View has stopped: the controller's ports are gone (was it unplugged?).")});

    emulator_ = StartEmulator();
    liveView->trigger();
    QVERIFY2(liveView->isChecked(), qPrintable(editor_->dialogs.shown.join(QLatin1Char('\n'))));
    auto sender = SenderToEditor();
    auto* picture = Find<ControllerPictureWidget>(editor_->window(), "Image1");
    QVERIFY(SendUntil(*sender, {0xB0, 74, 0}, [&] { return picture->pose().knobs[0] == 0.0; }));
    liveView->trigger();
}

QTEST_MAIN(LiveOverJackTest)
#include "LiveOverJackTest.moc"
