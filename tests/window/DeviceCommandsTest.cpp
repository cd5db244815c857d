// Read Scene Data and Send Scene Data from the menu, against the emulated
// controller on the in-process MIDI service: messages and their reasons, the
// worker thread with Cancel, the remembered pair and the link's settings.
#include "WithController.h"
#include "app/EditorSettings.h"
#include "app/widgets/ControlListBox.h"
#include "app/widgets/InstantProgressBar.h"
#include "app/widgets/TransferStatus.h"
#include "device/LinkMessages.h"
#include "device/ProtocolMessages.h"

#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>

using namespace korvo;
using korvo::test::FakeMidiPorts;
using korvo::test::WindowFixture;
using namespace korvo::test;

namespace {

QByteArray BankBytes(const SceneBank& bank)
{
    return QByteArray(reinterpret_cast<const char*>(bank.Scenes.data()), sizeof bank.Scenes);
}

// Runs `during` from the event loop once the command started by `command` is
// `afterMs` into its transfer (the progress bar is shown); the command returns
// once its transfers are done.
void WhileTransferring(TFormMain& w, int afterMs, const std::function<void()>& during,
                       const std::function<void()>& command)
{
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!Find<InstantProgressBar>(w, "ProgressBar1")->isVisible())
            return;
        poll.stop();
        QTimer::singleShot(afterMs, during);
    });
    poll.start();
    command();
}

// Holds the sending thread at one message until it is opened, so that a command
// cannot end before the test's request reaches it however busy the machine is.
// The wait is bounded, so a fault that never opens it fails the test, not hangs it.
class SendGate {
public:
    explicit SendGate(int holdAt) : holdAt_(holdAt) {}
    void AtSend()
    {
        std::unique_lock lock(mutex_);
        if (++sent_ == holdAt_)
            opened_.wait_for(lock, std::chrono::seconds(10), [this] { return open_; });
    }
    void Open()
    {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    int sent_ = 0;
    const int holdAt_;
    bool open_ = false;
};

// Answers for a Read: no save question (the scenes are unchanged), Yes to the confirmation.
const std::deque<DialogAnswer> ReadYes = {DialogAnswer::Yes};

} // namespace

class DeviceCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void readReplacesTheScenes();
    void readWithoutControllerKeepsTheEdits();
    void withoutAMidiServiceTheWarningSaysSo();
    void readStopsWhenTheSaveIsCancelled();
    void readDeclinedChangesNothing();
    void failedTransfersSayWhy();
    void sendWritesTheControllersImage();
    void sendWithoutController();
    void sendWarnsOfValuesOutsideTheOffer();
    void verifyAfterSend();
    void verifyCancelledIsNoFailedSend();
    void theWindowStaysAliveAndTakesNoInputDuringATransfer();
    void escOrCancelStopsTheCommand();
    void theControllerIsRemembered();
    void theLinkSettingsAreKept();
};

void DeviceCommandsTest::readReplacesTheScenes()
{
    WithController c;
    SetModified(*c.window, true);
    c.window->dialogs.answers = {DialogAnswer::No, DialogAnswer::Yes};
    QTest::keyClick(&c.w(), Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(c.shown(), QStringList({"ask: Warning: Do you want to save changes?",
                                     "ask: Confirm: Are you sure to read data from device?",
                                     "inform: Read data OK."}));
    SceneBank expected;
    SceneImageBuffer image{};
    std::memcpy(image.data(), PatternImage().data(), PatternImage().size());
    UnpackSceneImages(expected, image);
    // Showing scene 1's "Common" panel clamps its transpose into the box's range.
    expected.Scenes[0].KeyTrans = 12 + 13;
    QCOMPARE(BankBytes(c.state().Bank).mid(16), BankBytes(expected).mid(16)); // the name block aside
    // Other scenes than at start-up: unsaved, as after an edit.
    QCOMPARE(c.state().Modified(), true);
    QVERIFY(!Find<InstantProgressBar>(c.w(), "ProgressBar1")->isVisible());
    QVERIFY(!Find<TransferStatus>(c.w(), "TransferStatus1")->isVisible());
    QCOMPARE(Find<InstantProgressBar>(c.w(), "ProgressBar1")->percent(), 100);
}

void DeviceCommandsTest::readWithoutControllerKeepsTheEdits()
{
    WindowFixture f;
    SetModified(f, true);
    f.state().Bank.Scenes[0].KonbCCNumber[0] = 5;
    f.dialogs.answers = {DialogAnswer::No};
    Find<QAction>(f.window(), "ReadSceneData1")->trigger();
    QCOMPARE(f.dialogs.shown.last(), QStringLiteral("warn: Korvo Device is not exist.\nThe MIDI service lists no "
                                                     "output/input pair to try. Check that the controller is "
                                                     "connected and switched on."));
    QCOMPARE(f.state().Modified(), true);
    QCOMPARE(f.state().Bank.Scenes[0].KonbCCNumber[0], 5);
}

void DeviceCommandsTest::withoutAMidiServiceTheWarningSaysSo()
{
    WithController c;
    c.ports->serviceRuns = false;
    Find<QAction>(c.w(), "ReadSceneData1")->trigger();
    Find<QAction>(c.w(), "SendSceneData1")->trigger();
    QCOMPARE(c.shown(), QStringList({"warn: No MIDI service is available (ALSA sequencer or JACK).",
                                     "warn: No MIDI service is available (ALSA sequencer or JACK)."}));
}

void DeviceCommandsTest::readStopsWhenTheSaveIsCancelled()
{
    WithController c;
    SetModified(*c.window, true);
    c.window->dialogs.answers = {DialogAnswer::Yes};
    c.window->dialogs.files = {QString()};
    Find<QAction>(c.w(), "ReadSceneData1")->trigger();
    QCOMPARE(c.state().Modified(), true);
    QVERIFY(c.ports->Sent().empty()); // the controller was not even looked for
}

void DeviceCommandsTest::readDeclinedChangesNothing()
{
    WithController c;
    const QByteArray before = BankBytes(c.state().Bank);
    c.window->dialogs.answers = {DialogAnswer::No};
    Find<QAction>(c.w(), "ReadSceneData1")->trigger();
    QCOMPARE(c.shown().last(), QStringLiteral("ask: Confirm: Are you sure to read data from device?"));
    QCOMPARE(BankBytes(c.state().Bank), before);
    QCOMPARE(c.state().Modified(), false);
}

void DeviceCommandsTest::failedTransfersSayWhy()
{
    struct Case {
        const char* what;
        EmulatorFaults faults;
        bool read;
        QString message;
    };
    const QString stray = QStringLiteral("A message that was not asked for arrived during the %1 (a key, knob, slider "
                                         "or pad moved on the controller).");
    const std::vector<Case> cases = {
        {"a note in the middle of the read", {.noteBeforeReply = 300}, true, "Read data failed.\n" + stray.arg("read")},
        {"no reply", {.noReplyToByte = 600}, true, "Read data failed.\nNo reply to request 600 of 1024."},
        {"a note before the echo", {.noteBeforeReply = 1}, true,
         "Read data failed.\nThe controller's first answer to the read command was not its echo."},
        {"a note while a block goes out", {.noteBeforeReply = 2}, false, "Send data failed.\n" + stray.arg("send")},
        {"wrong acknowledgement", {.wrongAck = true}, false,
         "Send data failed.\nThe controller answered block 1 of 2 with something else than its acknowledgement."},
    };
    for (const auto& k : cases) {
        WithController c(k.faults);
        SetModified(*c.window, true);
        c.state().Bank.Scenes[1].KonbCCNumber[2] = 9;
        const QByteArray before = BankBytes(c.state().Bank);
        c.window->dialogs.answers = {DialogAnswer::No, DialogAnswer::Yes};
        if (!k.read)
            c.window->dialogs.answers.pop_front(); // Send asks nothing about unsaved changes
        (k.read ? Find<QAction>(c.w(), "ReadSceneData1") : Find<QAction>(c.w(), "SendSceneData1"))->trigger();
        QCOMPARE(c.shown().last(), "warn: " + k.message);
        QCOMPARE(BankBytes(c.state().Bank), before);
        QCOMPARE(c.state().Modified(), true);
        QVERIFY(!Find<InstantProgressBar>(c.w(), "ProgressBar1")->isVisible());
    }
}

void DeviceCommandsTest::sendWritesTheControllersImage()
{
    WithController c;
    c.window->dialogs.answers = {DialogAnswer::Yes};
    QTest::keyClick(&c.w(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(c.shown(), QStringList({"ask: Confirm: Are you sure to send data?", "inform: Send data OK."}));
    SceneImageBuffer packed{};
    PackSceneImages(c.state().Bank, packed);
    QCOMPARE(std::memcmp(c.controller.Image().data(), packed.data(), DeviceImageSize), 0);
    QCOMPARE(c.state().Modified(), false);
}

void DeviceCommandsTest::sendWithoutController()
{
    // Two outputs that only loop back, one input: two pairs tried, none answers.
    auto ports = std::make_unique<FakeMidiPorts>(std::vector<FakeMidiPorts::Output>{{LoopsBack()}, {LoopsBack()}},
                                                 std::vector<FakeMidiPorts::Input>(1));
    ports->serviceName = "JACK";
    WindowFixture f({}, std::move(ports));
    Find<QAction>(f.window(), "SendSceneData1")->trigger();
    QCOMPARE(f.dialogs.shown, QStringList({"warn: Korvo Device is not exist.\nTried 2 output/input pairs of the JACK "
                                           "MIDI service. Check that the controller is connected and switched on."}));
}

// A value the editor does not offer: the warning comes before the controller is
// even looked for; No sends nothing, Yes sends the image as it stands.
void DeviceCommandsTest::sendWarnsOfValuesOutsideTheOffer()
{
    const QString warning = QStringLiteral(
        "ask: Warning: The scenes hold values outside what the editor offers, which would be sent as they stand:\n"
        "scene 2, Knob-3, CC Number: 200 (0 to 127)\nSend anyway?");
    WithController c;
    c.state().Bank.Scenes[1].KonbCCNumber[2] = 200;
    const auto imageBefore = c.controller.Image();

    c.window->dialogs.answers = {DialogAnswer::No};
    QTest::keyClick(&c.w(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(c.shown(), QStringList({warning}));
    QCOMPARE(c.ports->Sent().size(), std::size_t{0});
    QCOMPARE(c.controller.Image(), imageBefore);

    c.shown().clear();
    c.window->dialogs.answers = {DialogAnswer::Yes, DialogAnswer::Yes};
    QTest::keyClick(&c.w(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(c.shown(), QStringList({warning, "ask: Confirm: Are you sure to send data?", "inform: Send data OK."}));
    SceneImageBuffer packed{};
    PackSceneImages(c.state().Bank, packed);
    QCOMPARE(std::memcmp(c.controller.Image().data(), packed.data(), DeviceImageSize), 0);
    QVERIFY(c.controller.Image() != imageBefore);
}

void DeviceCommandsTest::verifyAfterSend()
{
    {
        WithController c;
        QVERIFY(!Find<QAction>(c.w(), "VerifyafterSend1")->isChecked()); // off by default
        Find<QAction>(c.w(), "VerifyafterSend1")->trigger();
        c.window->dialogs.answers = {DialogAnswer::Yes};
        Find<QAction>(c.w(), "SendSceneData1")->trigger();
        QCOMPARE(c.shown().last(), QStringLiteral("inform: Send data OK.\nThe controller holds the sent scenes."));
    }
    {
        WithController c({.corruptByte = 230}, {}, true); // the check item stays on
        QVERIFY(Find<QAction>(c.w(), "VerifyafterSend1")->isChecked());
        c.window->dialogs.answers = {DialogAnswer::Yes};
        Find<QAction>(c.w(), "SendSceneData1")->trigger();
        QCOMPARE(c.shown().last(),
                 QStringLiteral("warn: Send data failed.\nThe controller holds something else at scene 2, Common, Scene Name (character 2)."));
    }
}

// Esc during the read-back of Verify after Send: the send itself was acknowledged
// whole, so it is reported as done, with the check cancelled.
void DeviceCommandsTest::verifyCancelledIsNoFailedSend()
{
    std::size_t sendMessages = 0; // the search and the send, without the read-back
    {
        WithController c;
        c.window->dialogs.answers = {DialogAnswer::Yes};
        Find<QAction>(c.w(), "SendSceneData1")->trigger();
        sendMessages = c.ports->Sent().size();
    }
    // The read-back's 50th request waits until Esc has been pressed.
    SendGate gate(static_cast<int>(sendMessages) + 50);
    WithController c({}, std::chrono::milliseconds(1));
    Find<QAction>(c.w(), "VerifyafterSend1")->trigger();
    c.state().Bank.Scenes[0].KonbCCNumber[0] = 5;
    c.window->dialogs.answers = {DialogAnswer::Yes};
    c.beforeAnswer = [&gate] { gate.AtSend(); };
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (Find<TransferStatus>(c.w(), "TransferStatus1")->stage() != QLatin1String(CheckingStageText))
            return;
        poll.stop();
        QTest::keyClick(&c.w(), Qt::Key_Escape);
        gate.Open();
    });
    poll.start();
    Find<QAction>(c.w(), "SendSceneData1")->trigger();
    QCOMPARE(c.shown().last(), QStringLiteral("inform: Send data OK.\nVerify was cancelled; the controller "
                                              "acknowledged the whole image."));
    SceneImageBuffer packed{};
    PackSceneImages(c.state().Bank, packed);
    QCOMPARE(std::memcmp(c.controller.Image().data(), packed.data(), DeviceImageSize), 0);
}

void DeviceCommandsTest::theWindowStaysAliveAndTakesNoInputDuringATransfer()
{
    // Replies 1 ms late: the read takes over a second, and its 50th message waits
    // until the window has been looked at.
    SendGate gate(50);
    WithController c({}, std::chrono::milliseconds(1));
    c.beforeAnswer = [&gate] { gate.AtSend(); };
    c.window->dialogs.answers = ReadYes;
    const QByteArray before = BankBytes(c.state().Bank);
    bool statusShown = false, barShown = false, paints = false;
    QString stage;
    WhileTransferring(
        c.w(), 50,
        [&] {
            statusShown = Find<TransferStatus>(c.w(), "TransferStatus1")->isVisible();
            barShown = Find<InstantProgressBar>(c.w(), "ProgressBar1")->isVisible();
            stage = Find<TransferStatus>(c.w(), "TransferStatus1")->stage();
            // The window repaints: a paint request is served by the running event loop.
            Find<ControlListBox>(c.w(), "ControlList")->update();
            QCoreApplication::processEvents();
            paints = true;
            // Keys, shortcuts, clicks and closing reach nothing.
            QTest::keyClick(&c.w(), Qt::Key_O, Qt::ControlModifier); // File > Open
            QTest::mouseClick(SceneButton(c.w(), 2), Qt::LeftButton);
            QTest::keyClick(Find<ControlListBox>(c.w(), "ControlList"), Qt::Key_Down);
            c.w().close();
            gate.Open();
        },
        [&] { Find<QAction>(c.w(), "ReadSceneData1")->trigger(); });
    QVERIFY(statusShown);
    QVERIFY(barShown);
    QVERIFY(paints);
    QCOMPARE(stage, QStringLiteral("Reading scene data"));
    QVERIFY(c.w().isVisible());
    QCOMPARE(c.shown(), QStringList({"ask: Confirm: Are you sure to read data from device?", "inform: Read data OK."}));
    QVERIFY(BankBytes(c.state().Bank) != before);
    QCOMPARE(c.state().Bank.CurrentScene, 1);
    QCOMPARE(Find<ControlListBox>(c.w(), "ControlList")->itemIndex(), 0);
}

void DeviceCommandsTest::escOrCancelStopsTheCommand()
{
    struct Case {
        const char* what;
        bool read;
        bool esc;
    };
    for (const Case k : {Case{"Esc during a read", true, true}, Case{"Cancel during a read", true, false},
                         Case{"Esc during a send", false, true}}) {
        // Replies late, so that the request comes while the command runs: a read
        // takes over a second, a send waits 50 ms for each acknowledgement.
        // The 50th message (past the handshake, early in the transfer) waits for the request.
        SendGate gate(50);
        WithController c({}, std::chrono::milliseconds(k.read ? 1 : 50));
        SetModified(*c.window, true);
        c.state().Bank.Scenes[0].KonbCCNumber[0] = 5;
        const QByteArray before = BankBytes(c.state().Bank);
        const auto imageBefore = c.controller.Image();
        c.window->dialogs.answers = {DialogAnswer::No, DialogAnswer::Yes};
        if (!k.read)
            c.window->dialogs.answers.pop_front();
        c.beforeAnswer = [&gate] { gate.AtSend(); };
        // Counted once the request has been handed over (the key press and the
        // button's release reach it before they return): counting before the
        // click would also count what the worker sent while the click was on its way.
        std::size_t sentAtCancel = 0;
        WhileTransferring(
            c.w(), 20,
            [&] {
                if (k.esc)
                    QTest::keyClick(&c.w(), Qt::Key_Escape);
                else
                    QTest::mouseClick(Find<TransferStatus>(c.w(), "TransferStatus1")->cancelButton(), Qt::LeftButton);
                sentAtCancel = c.ports->Sent().size();
                gate.Open();
            },
            [&] { (k.read ? Find<QAction>(c.w(), "ReadSceneData1") : Find<QAction>(c.w(), "SendSceneData1"))->trigger(); });
        QCOMPARE(c.shown().last(), QString(k.read ? "warn: Read data failed.\nCancelled." : "warn: Send data failed.\nCancelled."));
        // At most the message in flight went out after the request.
        QVERIFY2(c.ports->Sent().size() <= sentAtCancel + 1, k.what);
        QCOMPARE(BankBytes(c.state().Bank), before);
        QCOMPARE(c.state().Modified(), true);
        QCOMPARE(c.controller.Image(), imageBefore);

        // The next command runs as usual.
        c.window->dialogs.answers = {DialogAnswer::No, DialogAnswer::Yes};
        if (!k.read)
            c.window->dialogs.answers.pop_front();
        (k.read ? Find<QAction>(c.w(), "ReadSceneData1") : Find<QAction>(c.w(), "SendSceneData1"))->trigger();
        QCOMPARE(c.shown().last(), QString(k.read ? "inform: Read data OK." : "inform: Send data OK."));
    }
}

void DeviceCommandsTest::theControllerIsRemembered()
{
    {
        WithController c({}, {}, false, true);
        c.w().link().ReplyWait = ReplyWaitTime; // three silent pairs cost a wait each
        c.window->dialogs.answers = {DialogAnswer::No};
        Find<QAction>(c.w(), "ReadSceneData1")->trigger();
        // The silent device's pairs came first: (0,0), (0,1), (1,0), then the controller.
        QCOMPARE(c.Handshakes(), 4);
        QCOMPARE(EditorSettings().devicePair(), (DevicePair{"out 1", "in 1"}));
    }
    {
        WithController c({}, {}, true, true); // the settings of the window before
        c.window->dialogs.answers = {DialogAnswer::No};
        Find<QAction>(c.w(), "SendSceneData1")->trigger();
        QCOMPARE(c.Handshakes(), 1);
    }
}

void DeviceCommandsTest::theLinkSettingsAreKept()
{
    {
        WithController c;
        QVERIFY(Find<QAction>(c.w(), "Automatic1")->isChecked());
        Find<QAction>(c.w(), "JACK1")->trigger();
        QVERIFY(Find<QAction>(c.w(), "JACK1")->isChecked() && !Find<QAction>(c.w(), "Automatic1")->isChecked());
    }
    QCOMPARE(EditorSettings().midiService(), MidiService::Jack);
    WithController again({}, {}, true);
    QVERIFY(Find<QAction>(again.w(), "JACK1")->isChecked());
    QCOMPARE(Find<QMenu>(again.w(), "MIDIService1")->title(), QStringLiteral("&MIDI Service"));
}

QTEST_MAIN(DeviceCommandsTest)
#include "DeviceCommandsTest.moc"
