// Communication > MIDI Monitor against the emulated controller on the in-process
// MIDI service: the messages in words with their controls, clock and sensing
// hidden until asked for, Clear and Copy as text, Read pausing it, a flood, and
// no controller at all.
#include "WithController.h"
#include "app/MidiMonitor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

using namespace korvo;
using namespace korvo::test;

namespace {

class MidiMonitorTest : public QObject {
    Q_OBJECT
private slots:
    void listsTheControllersMessagesWithTheirControls();
    void aReadPausesItAndItGoesOnAfter();
    void aFloodKeepsTheLastThousandLinesAndTheWindowAnswering();
    void withoutAControllerItSaysWhy();
};

// Triggers the monitor's menu action and returns the window found by its object name; the first
// test calls it again after a close to check what reopening does.
MidiMonitor& OpenMonitor(WithController& c)
{
    Find<QAction>(c.w(), "MIDIMonitor1")->trigger();
    return *Find<MidiMonitor>(c.w(), "MidiMonitor");
}

// Flattens the log into "message | owner" strings so a whole expected list can be compared in one
// step; it reads the log, not the view, so the view's row count is checked on its own.
QStringList Lines(const MidiMonitor& m)
{
    QStringList lines;
    for (const MonitorLine& line : m.log().Lines())
        lines << QString::fromStdString(line.message + " | " + line.owner);
    return lines;
}

void MidiMonitorTest::listsTheControllersMessagesWithTheirControls()
{
    WithController c;
    // Scene 2 alone sends CC 20 on channel 1 from its Knob-3.
    c.state().Bank.Scenes[1].KonbCCNumber[2] = 20;
    QTest::keyClick(&c.w(), Qt::Key_M, Qt::ControlModifier);
    MidiMonitor& m = *Find<MidiMonitor>(c.w(), "MidiMonitor");
    QVERIFY(m.isVisible());
    QCOMPARE(m.statusText(), QStringLiteral("Listening to in 0."));
    // Six short messages with the status in the low byte: 0x404AB0 is Control Change 74 = 64 on
    // channel 1, 0xF8 a clock and 0xFE active sensing; with the last two kinds hidden, six
    // messages give four lines.
    for (const std::uint32_t message : {0x40'4A'B0u, 0xF8u, 0x00'00'FEu, 0x05'14'B0u, 0x40'4A'B2u, 0x44'00'E0u})
        c.ports->Deliver(0, message);
    const QStringList expected = {
        "Control Change 74 = 64, channel 1 | Knob-1",
        "Control Change 20 = 5, channel 1 | Knob-3, scene 2",
        "Control Change 74 = 64, channel 3 | Knob-1, but on channel 3 where the settings say 1",
        "Pitch Bend +512, channel 1 | no control",
    };
    // QTRY because deliveries reach the monitor later through the event loop; the lines keep
    // delivery order.
    QTRY_COMPARE(Lines(m), expected);
    QCOMPARE(Find<QAbstractItemView>(m, "MonitorList")->model()->rowCount(), 4);

    // Show Clock affects only later messages: the earlier clock stays unlisted, so one new clock
    // makes the fifth line.
    Find<QCheckBox>(m, "ShowClock")->setChecked(true);
    c.ports->Deliver(0, 0xF8);
    QTRY_COMPARE(Lines(m).size(), 5);
    QCOMPARE(Lines(m).last(), QStringLiteral("Clock | no control"));

    Find<QPushButton>(m, "MonitorCopy")->click();
    const QString copied = QApplication::clipboard()->text();
    // Each of the five lines ends in a newline, and within a line the message and its owner follow
    // tabs after a leading field.
    QCOMPARE(copied.count(QLatin1Char('\n')), 5);
    QVERIFY2(copied.contains(QStringLiteral("\tControl Change 74 = 64, channel 1\tKnob-1\n")), qPrintable(copied));

    // Clear empties the log at once, while the view's rows are waited for.
    Find<QPushButton>(m, "MonitorClear")->click();
    QCOMPARE(Lines(m), QStringList());
    QTRY_COMPARE(Find<QAbstractItemView>(m, "MonitorList")->model()->rowCount(), 0);

    // Closed, it lets the input go; opened again, it listens without a new search.
    m.close();
    QVERIFY(!c.w().link().Tap.Listening);
    // Handshakes counts the controller searches so far; reopening the monitor must not add one.
    const int handshakes = c.Handshakes();
    OpenMonitor(c);
    QVERIFY(c.w().link().Tap.Listening);
    QCOMPARE(c.Handshakes(), handshakes);
}

void MidiMonitorTest::aReadPausesItAndItGoesOnAfter()
{
    WithController c;
    MidiMonitor& m = OpenMonitor(c);
    // Yes answers the one question the read asks; none of the controller's replies during the read
    // may reach the monitor.
    c.window->dialogs.answers = {DialogAnswer::Yes};
    Find<QAction>(c.w(), "ReadSceneData1")->trigger();
    QCOMPARE(c.shown().last(), QStringLiteral("inform: Read data OK."));
    // 0x7F14B0 is Control Change 20 = 127 on channel 1, sent after the read, so a listed line
    // shows listening resumed.
    c.ports->Deliver(0, 0x7F'14'B0);
    QTRY_COMPARE(Lines(m).size(), 1); // none of the read's replies
    QVERIFY2(Lines(m).first().startsWith(QStringLiteral("Control Change 20 = 127, channel 1 |")),
             qPrintable(Lines(m).first()));
}

void MidiMonitorTest::aFloodKeepsTheLastThousandLinesAndTheWindowAnswering()
{
    WithController c;
    MidiMonitor& m = OpenMonitor(c);
    // Far more messages than the log keeps, so older lines have to be dropped.
    constexpr std::uint32_t Count = 20000;
    // Each message is Control Change on channel 1 with controller n % 128 and value (n / 128) %
    // 128.
    for (std::uint32_t n = 0; n < Count; ++n)
        c.ports->Deliver(0, 0xB0 | (n % 128) << 8 | ((n / 128) % 128) << 16);
    // The last message is listed last whatever was lost on the way.
    const QString last = QStringLiteral("Control Change %1 = %2, channel 1")
                             .arg((Count - 1) % 128)
                             .arg(((Count - 1) / 128) % 128);
    // For n = 19999 that is controller 31 and value 28; the 20-second timeout leaves time for the
    // whole flood to be drained.
    QTRY_VERIFY_WITH_TIMEOUT(!Lines(m).isEmpty() && Lines(m).last().startsWith(last), 20000);
    QVERIFY(m.log().Lines().size() <= MonitorLog::DefaultCapacity);
    // After the flood the log is exactly full: DefaultCapacity lines and no more.
    QCOMPARE(m.log().Lines().size(), MonitorLog::DefaultCapacity);
}

void MidiMonitorTest::withoutAControllerItSaysWhy()
{
    // A plain WindowFixture has no emulated controller, so the monitor opens with a reason in its
    // status and does not listen.
    WindowFixture f;
    QTest::keyClick(&f.window(), Qt::Key_M, Qt::ControlModifier);
    auto& m = *Find<MidiMonitor>(f.window(), "MidiMonitor");
    QVERIFY(m.isVisible());
    QVERIFY2(m.statusText().startsWith(QStringLiteral("Not listening: Korvo Device is not exist.")),
             qPrintable(m.statusText()));
    QVERIFY(!f.window().link().Tap.Listening);
}

} // namespace

QTEST_MAIN(MidiMonitorTest)
#include "MidiMonitorTest.moc"
