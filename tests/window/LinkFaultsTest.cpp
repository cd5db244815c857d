// The faults of the real world, end to end: the editor's window on its MIDI port
// layer, korvo-emulator as the controller, all on one private JACK server
// (LinkFaultsOverJackTest) or on the ALSA sequencer inside the test VM
// (LinkFaultsOverAlsaTest, KORVO_TEST_SERVICE=alsa). One table of cases; after
// each, the editor reads again at once.
#include "WindowFixture.h"
#include "app/widgets/InstantProgressBar.h"
#include "device/ProtocolMessages.h"
#include "device/SystemMidiPorts.h"
#include "tools/testbed/ChildProcess.h"
#include "tools/testbed/TestMidiService.h"

#include <QFile>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>

using namespace korvo;
using namespace std::chrono_literals;
using korvo::test::WindowFixture;
using namespace korvo::test;
using korvo::testbed::ChildProcess;
using korvo::testbed::TestMidiService;
using korvo::testbed::TestService;

namespace {

using Clock = std::chrono::steady_clock;

QByteArray BankBytes(const SceneBank& bank)
{
    return QByteArray(reinterpret_cast<const char*>(bank.Scenes.data()), sizeof bank.Scenes);
}

// Runs `during` from the event loop once the transfer of the command started by
// `command` has reached `percent`.
void AtPercent(TFormMain& w, int percent, const std::function<void()>& during, const std::function<void()>& command)
{
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* bar = Find<InstantProgressBar>(w, "ProgressBar1");
        if (!bar->isVisible() || bar->percent() < percent)
            return;
        poll.stop();
        during();
    });
    poll.start();
    command();
}

// The VM's snd-virmidi card, unplugged and plugged in again through its driver.
constexpr const char* CardUnbind = "/sys/bus/platform/drivers/snd_virmidi/unbind";
constexpr const char* CardBind = "/sys/bus/platform/drivers/snd_virmidi/bind";

bool WriteFile(const char* path, const QByteArray& text)
{
    QFile f(QString::fromUtf8(path));
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// Plugs the card in or out, and waits until its raw MIDI device is there or gone.
// Out while it is not needed: each of its pairs costs every search one wait.
bool PlugCard(bool plugged)
{
    const auto there = [] { return QFile::exists(QStringLiteral("/dev/snd/midiC0D0")); };
    if (there() == plugged)
        return true;
    WriteFile(plugged ? CardBind : CardUnbind, "snd_virmidi.0");
    for (int i = 0; i < 100 && there() != plugged; ++i)
        QTest::qWait(50);
    return there() == plugged;
}

} // namespace

class LinkFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void faultsOfTheRealWorld();
    void editorIsOneAlsaClientWithAnInputPoolForTwoBlocks();
    void cleanupTestCase();

private:
    std::unique_ptr<ChildProcess> StartEmulator(const QStringList& options);
    // Reads, or sends, with the answers a user gives; returns how long it took.
    Clock::duration Run(bool read, const std::function<void()>& command = {});
    void ReadAgain();

    TestService service_ = TestService::Jack;
    std::unique_ptr<TestMidiService> server_;
    std::unique_ptr<WindowFixture> editor_;
    int started_ = 0;
};

void LinkFaultsTest::initTestCase()
{
    const auto service = testbed::TestServiceFromEnvironment();
    QVERIFY2(service, "KORVO_TEST_SERVICE is neither jack nor alsa");
    service_ = *service;
    server_ = std::make_unique<TestMidiService>(service_);
    QVERIFY2(server_->Ready(), server_->Problem().c_str());
    if (service_ == TestService::Alsa)
        unsetenv("KORVO_MIDI_API"); // the editor's Automatic choice, and the emulator's, find ALSA
    editor_ = std::make_unique<WindowFixture>(QByteArray(), MakeMidiPorts());
    QCOMPARE(editor_->window().link().Ports->ConnectedService(), std::string());
    // Longer than the program's own bound: a machine busy with other work must
    // not make a reply late. The faults are found the same way, one wait later.
    editor_->window().link().ReplyWait = 1s;
}

void LinkFaultsTest::cleanupTestCase()
{
    // The editor's clients first, then the server.
    editor_.reset();
    server_.reset();
}

std::unique_ptr<ChildProcess> LinkFaultsTest::StartEmulator(const QStringList& options)
{
    // Every emulator has a name of its own, so the remembered pair is the last one's.
    std::vector<std::string> argv = {KORVO_EMULATOR, "--name", "Korvo " + std::to_string(started_++)};
    for (const auto& o : options)
        argv.push_back(o.toStdString());
    auto emulator = std::make_unique<ChildProcess>(argv, true);
    if (!emulator->WaitForLine("ready", 10s))
        qWarning("korvo-emulator did not start");
    return emulator;
}

Clock::duration LinkFaultsTest::Run(bool read, const std::function<void()>& command)
{
    // Read: no save (the question comes when the scenes are modified), then Yes.
    editor_->dialogs.answers = {DialogAnswer::No, DialogAnswer::Yes};
    if (!read || !editor_->state().Modified())
        editor_->dialogs.answers.pop_front();
    const auto start = Clock::now();
    if (command)
        command();
    else
        Find<QAction>(editor_->window(), read ? "ReadSceneData1" : "SendSceneData1")->trigger();
    return Clock::now() - start;
}

void LinkFaultsTest::ReadAgain()
{
    auto emulator = StartEmulator({});
    Run(true);
    QCOMPARE(editor_->dialogs.shown.last(), QStringLiteral("inform: Read data OK."));
    // The emulator's scenes are not the defaults of the start: a Read is a change.
    QCOMPARE(editor_->state().Modified(), true);
    // The editor is on Automatic; it chose the service the test runs on.
    QCOMPARE(editor_->window().link().Ports->ConnectedService(), std::string(testbed::TestServiceName(service_)));
}

void LinkFaultsTest::faultsOfTheRealWorld()
{
    enum class Fault { None, ServerStops, CardUnplugged };
    struct Case {
        const char* what;
        QStringList options;
        bool read;
        QString message; // the last message shown
        Fault fault = Fault::None;
    };
    const QString stray = QStringLiteral("A message that was not asked for arrived during the read (a key, knob, "
                                         "slider or pad moved on the controller).");
    const QString gone = QStringLiteral("The MIDI port went away (the controller unplugged).");
    std::vector<Case> cases = {
        {"the controller goes during a read", {"--quit-at", "300"}, true, "warn: Read data failed.\n" + gone},
        {"the controller goes during a send", {"--quit-at", "700"}, false, "warn: Send data failed.\n" + gone},
        {"a slow controller, 50 ms per reply", {"--reply-delay", "50"}, false, "inform: Send data OK."},
        {"sensing and clock running: read", {"--sensing", "20", "--clock", "300"}, true, "inform: Read data OK."},
        {"sensing and clock running: send", {"--sensing", "20", "--clock", "300"}, false, "inform: Send data OK."},
        {"an echo the instant a command arrives", {"--instant-echo"}, true, "inform: Read data OK."},
        {"a flood of notes during a read", {"--note-flood", "300"}, true, "warn: Read data failed.\n" + stray},
    };
    // On JACK, last: the server goes, then a new one comes. On ALSA: the controller
    // as a kernel port (korvo-emulator on the VM's snd-virmidi card), read whole,
    // then the card unplugged during a read.
    if (service_ == TestService::Jack)
        cases.push_back({"the JACK server stops during a read", {}, true,
                         "warn: Read data failed.\nThe MIDI service stopped.", Fault::ServerStops});
    else
        cases.insert(cases.end(),
                     {{"a controller on a kernel port: read", {"--rawmidi", "hw:0,0"}, true, "inform: Read data OK."},
                      {"a controller on a kernel port: send", {"--rawmidi", "hw:0,0"}, false, "inform: Send data OK."},
                      {"the kernel port goes during a read", {"--rawmidi", "hw:0,0", "--reply-delay", "2"}, true,
                       "warn: Read data failed.\n" + gone, Fault::CardUnplugged}});
    for (const auto& c : cases) {
        if (service_ == TestService::Alsa)
            QVERIFY2(PlugCard(c.options.contains(QStringLiteral("--rawmidi"))), c.what);
        auto emulator = StartEmulator(c.options);
        // Edits not saved: a failed command keeps them, and Modified with them.
        editor_->state().Bank.Scenes[1].KonbCCNumber[2] = 9;
        SetModified(*editor_, true);
        const QByteArray before = BankBytes(editor_->state().Bank);

        Clock::duration took{};
        if (c.fault != Fault::None) {
            const auto fault = [&] {
                if (c.fault == Fault::ServerStops)
                    server_.reset();
                else
                    WriteFile(CardUnbind, "snd_virmidi.0"); // as a USB cable pulled out
            };
            took = Run(c.read, [&] {
                AtPercent(editor_->window(), 30, fault, [&] { Find<QAction>(editor_->window(), "ReadSceneData1")->trigger(); });
            });
        } else {
            took = Run(c.read);
        }
        const bool failed = c.message.startsWith(QStringLiteral("warn"));
        QVERIFY2(editor_->dialogs.shown.last() == c.message,
                 qPrintable(QStringLiteral("%1: %2").arg(c.what, editor_->dialogs.shown.last())));
        if (failed || !c.read) {
            QVERIFY2(BankBytes(editor_->state().Bank) == before, c.what);
            QVERIFY2(editor_->state().Modified(), c.what);
        } else {
            // The scenes read replace the edits; they are not those of the clean
            // state, so they count as unsaved, as an edit does.
            QVERIFY2(BankBytes(editor_->state().Bank) != before, c.what);
            QVERIFY2(editor_->state().Modified(), c.what);
        }
        // Search, transfer and at most one wait bound past the fault; a few
        // seconds at most on a busy machine.
        QVERIFY2(took < 10s, c.what);

        emulator.reset();
        if (c.fault == Fault::ServerStops) {
            server_ = std::make_unique<TestMidiService>(service_);
            QVERIFY2(server_->Ready(), "jackd did not start again");
        }
        ReadAgain();
    }
}

// A flood, or a block sent back to back, must not overflow the editor's input: its
// one client takes two whole blocks (the sequencer's default is 200 events).
void LinkFaultsTest::editorIsOneAlsaClientWithAnInputPoolForTwoBlocks()
{
    if (service_ != TestService::Alsa)
        QSKIP("ALSA only");
    ReadAgain(); // the editor's ports stay open after a transfer
    QStringList editor;
    for (const auto& pool : testbed::AlsaClientPools()) {
        if (pool.Client.find("\"Korvo Editor\"") == std::string::npos)
            continue;
        editor << QString::fromStdString(pool.Client);
        QVERIFY2(pool.InputPool >= 2 * BlockSize,
                 qPrintable(QStringLiteral("%1: input pool %2").arg(editor.last()).arg(pool.InputPool)));
    }
    QVERIFY2(editor.size() == 1, qPrintable(editor.join(QLatin1Char('\n'))));
}

QTEST_MAIN(LinkFaultsTest)
#include "LinkFaultsTest.moc"
