// The MIDI Monitor end to end: the editor's window on its own MIDI port layer,
// korvo-emulator as the controller and a test port of the test's own, all on one
// private JACK server. What the test port sends to the editor's input (not what
// the emulator's rules make) is listed in words; bad input — running status,
// messages cut short, system exclusive, real-time bytes inside a message, a
// flood — never stops it, and a Read in between neither shows its replies nor
// ends the listening.
#include "WindowFixture.h"
#include "app/MidiMonitor.h"
#include "device/SystemMidiPorts.h"
#include "tools/testbed/ChildProcess.h"
#include "tools/testbed/TestMidiService.h"
#include "tools/testbed/TestSender.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <thread>

using namespace korvo;
using namespace std::chrono_literals;
using namespace korvo::test;
using korvo::testbed::ChildProcess;
using korvo::testbed::TestMidiService;
using korvo::testbed::TestSender;
using korvo::testbed::TestService;

namespace {

using Bytes = std::vector<std::uint8_t>;

QStringList Lines(const MidiMonitor& m)
{
    QStringList lines;
    for (const MonitorLine& line : m.log().Lines())
        lines << QString::fromStdString(line.message + " | " + line.owner);
    return lines;
}

Bytes SystemExclusive(std::size_t length)
{
    Bytes bytes(length, 0x21);
    bytes.front() = 0xF0;
    bytes.back() = 0xF7;
    return bytes;
}

} // namespace

class MidiMonitorOverJackTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void listsWhatATestPortSendsWhateverItIs();
    void aFloodAndAReadLeaveItListening();
    void cleanupTestCase();

private:
    MidiMonitor& Monitor();

    std::unique_ptr<TestMidiService> server_;
    std::unique_ptr<ChildProcess> emulator_;
    std::unique_ptr<WindowFixture> editor_;
    std::unique_ptr<TestSender> sender_;
};

void MidiMonitorOverJackTest::initTestCase()
{
    server_ = std::make_unique<TestMidiService>(TestService::Jack);
    QVERIFY2(server_->Ready(), server_->Problem().c_str());
    emulator_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{KORVO_EMULATOR, "--name", "Korvo Monitor " + server_->Name(), "--sensing", "50"}, true);
    QVERIFY(emulator_->WaitForLine("ready", 10s));
    editor_ = std::make_unique<WindowFixture>(QByteArray(), MakeMidiPorts());
    editor_->window().link().ReplyWait = 1s;
    Find<QAction>(editor_->window(), "MIDIMonitor1")->trigger();
    QVERIFY2(Monitor().statusText().startsWith(QStringLiteral("Listening to Korvo Monitor")),
             qPrintable(Monitor().statusText()));
    sender_ = std::make_unique<TestSender>(TestService::Jack);
    QVERIFY(sender_->ConnectTo("Korvo in"));
}

void MidiMonitorOverJackTest::cleanupTestCase()
{
    sender_.reset();
    editor_.reset();
    emulator_.reset();
    server_.reset();
}

MidiMonitor& MidiMonitorOverJackTest::Monitor() { return *Find<MidiMonitor>(editor_->window(), "MidiMonitor"); }

void MidiMonitorOverJackTest::listsWhatATestPortSendsWhateverItIs()
{
    // The emulator sends active sensing all the time: hidden.
    for (const Bytes& packet : std::vector<Bytes>{
             {0xB0, 0x4A, 0x40},             // Knob-1 of the shipped scenes
             {0xB0, 0x4A, 0x41, 0x4A, 0x42}, // running status
             {0xB0, 0x4A},                   // cut short
             {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7},
             SystemExclusive(100),
             {0xB0, 0xF8, 0x4A, 0x43},       // a clock inside a message
             {0xF4},
             {0xE0, 0x00, 0x44}})
        sender_->Send(packet);
    const QStringList expected = {
        "Control Change 74 = 64, channel 1 | Knob-1",
        "Control Change 74 = 65, channel 1 | Knob-1",
        "Control Change 74 = 66, channel 1 | Knob-1",
        "Control Change, channel 1, cut short: 2 of 3 bytes | no control",
        "System Exclusive, 6 bytes | no control",
        "System Exclusive, 100 bytes | no control",
        "Control Change 74 = 67, channel 1 | Knob-1",
        "Undefined status F4 | no control",
        "Pitch Bend +512, channel 1 | no control",
    };
    QTRY_COMPARE_WITH_TIMEOUT(Lines(Monitor()), expected, 5000);

    Find<QCheckBox>(Monitor(), "ShowClock")->setChecked(true);
    QTRY_VERIFY_WITH_TIMEOUT(Lines(Monitor()).contains(QStringLiteral("Active Sensing | no control")), 5000);
    Find<QCheckBox>(Monitor(), "ShowClock")->setChecked(false);
}

void MidiMonitorOverJackTest::aFloodAndAReadLeaveItListening()
{
    // Bursts as fast as the test port takes them; whatever the editor cannot keep
    // is counted, and the window goes on.
    for (int burst = 0; burst < 40; ++burst) {
        for (int i = 0; i < 250; ++i)
            sender_->Send({0xB1, static_cast<std::uint8_t>(i % 128), static_cast<std::uint8_t>(burst)});
        std::this_thread::sleep_for(2ms);
    }
    sender_->Send({0xB2, 0x10, 0x7E});
    QTRY_VERIFY_WITH_TIMEOUT(Lines(Monitor()).last().startsWith(QStringLiteral("Control Change 16 = 126, channel 3")),
                             20000);
    QVERIFY(Monitor().log().Lines().size() <= MonitorLog::DefaultCapacity);

    // A Read: its replies are not listed, and the monitor listens after it.
    Find<QPushButton>(Monitor(), "MonitorClear")->click();
    editor_->dialogs.answers = {DialogAnswer::Yes};
    Find<QAction>(editor_->window(), "ReadSceneData1")->trigger();
    QCOMPARE(editor_->dialogs.shown.last(), QStringLiteral("inform: Read data OK."));
    QVERIFY2(Lines(Monitor()).isEmpty(), qPrintable(Lines(Monitor()).join(QLatin1Char('\n'))));
    // The search before the read opened the editor's input anew: the test port
    // connects to it again, as the controller was.
    sender_ = std::make_unique<TestSender>(TestService::Jack);
    QVERIFY(sender_->ConnectTo("Korvo in"));
    // A new connection may take a cycle or two of the server to carry messages.
    for (int i = 0; i < 10 && Lines(Monitor()).isEmpty(); ++i) {
        sender_->Send({0xB0, 0x4A, 0x7F});
        QTest::qWait(300);
    }
    const QStringList after = Lines(Monitor());
    QVERIFY2(!after.isEmpty(), "nothing listed after the read");
    for (const QString& line : after)
        QCOMPARE(line, QStringLiteral("Control Change 74 = 127, channel 1 | Knob-1"));
}

QTEST_MAIN(MidiMonitorOverJackTest)
#include "MidiMonitorOverJackTest.moc"
