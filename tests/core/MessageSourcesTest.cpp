// Which control sends which message, and the monitor's words for messages and
// for the controls they belong to.

#include "TestBanks.h"

#include "editor/MessageSources.h"
#include "editor/MidiMessage.h"
#include "editor/MonitorLog.h"
#include "editor/MonitorText.h"

#include <gtest/gtest.h>

namespace korvo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Scene 1: "Global" is channel 2. Scene 2 differs in Knob-1's channel and Pad-2.
SceneBank MatchingBank()
{
    SceneBank bank;
    TSceneRecord& r = bank.Scenes[0];
    // SceneMIDICh 1 makes Global channel 2. A group or pad channel of 16 means Global, and other
    // values are the channel less one.
    r.SceneMIDICh = 1;
    r.MIDICh[0] = 16; // Global: channel 2
    r.MIDICh[1] = 4;  // channel 5
    r.MIDICh[2] = 16;
    r.MIDICh[3] = 4;
    r.KonbEnable[0] = 1, r.KonbCCNumber[0] = 74;
    r.KonbEnable[1] = 1, r.KonbCCNumber[1] = 71;
    // Knob-3 is disabled with CC 20, the number Pad-2 sends on the same Global channel, so only
    // Pad-2 may own that message.
    r.KonbEnable[2] = 0, r.KonbCCNumber[2] = 20; // disabled
    r.KonbEnable[3] = 0, r.KonbCCNumber[3] = 99; // disabled, its number sent by nothing else
    r.SliderEnable[0] = 1, r.SliderCCNumber[0] = 7;
    r.PadAssignType[0] = 2, r.PadCCNumber[0] = 36, r.PadMIDICh[0] = 9;  // Note, channel 10
    r.PadAssignType[1] = 1, r.PadCCNumber[1] = 20, r.PadMIDICh[1] = 16; // Control Change, Global
    r.PadAssignType[2] = 0, r.PadCCNumber[2] = 50, r.PadMIDICh[2] = 1;  // No Assign
    // 40 is no channel the settings offer. MessagesSent gives it as channel 0, and the owners text
    // says the settings hold no channel.
    r.PadAssignType[3] = 1, r.PadCCNumber[3] = 13, r.PadMIDICh[3] = 40; // a channel not offered
    r.PianoKeyCh = 4;
    r.KeyAssignType[23] = 1, r.KeyCCNumber[23] = 71; // Key-24 on channel 5, like Knob-2
    r.KeyAssignType[0] = 0, r.KeyCCNumber[0] = 48;   // no assignment
    TSceneRecord& two = bank.Scenes[1];
    two.SceneMIDICh = 2;
    two.MIDICh[0] = 16;
    // Scene 2's SceneMIDICh 2 puts its Global, and so its Knob-1, on channel 3. Its Pad-2 becomes
    // a Note pad for 38 on channel 10.
    two.KonbEnable[0] = 1, two.KonbCCNumber[0] = 74; // channel 3
    two.PadAssignType[1] = 2, two.PadCCNumber[1] = 38, two.PadMIDICh[1] = 9;
    bank.CurrentScene = 1;
    return bank;
}

TEST(MessageSources, WhatEachControlSends)
{
    std::string sent;
    // MessagesSent lists only controls that send something, in list order. The disabled knobs, the
    // No Assign pad and the unassigned Key-1 are missing. Channels here are 1-based.
    for (const SentMessage& s : MessagesSent(MatchingBank().Scenes[0]))
        sent += ControlName(s.control.kind, s.control.element) +
                (s.kind == SentKind::Note ? " note " : " cc ") + std::to_string(s.number) + " ch " +
                std::to_string(s.channel) + "; ";
    EXPECT_EQ(sent, "Knob-1 cc 74 ch 2; Knob-2 cc 71 ch 5; Slider-1 cc 7 ch 2; Trigger Pad-1 note 36 ch 10; "
                    "Trigger Pad-2 cc 20 ch 2; Trigger Pad-4 cc 13 ch 0; Key-24 cc 71 ch 5; ");
}

TEST(MessageSources, AMessageBelongsToTheControlsThatSendIt)
{
    const SceneBank bank = MatchingBank();
    // Owners are matched first by message kind and number, then the channel is checked. A match on
    // the wrong channel still names its controls and the channel the settings give. Note Off and
    // Note On of velocity 0 belong to a Note pad like Note On. A CC pad's number sent as a note,
    // or a Note pad's sent as a CC, belongs to no control. The current scene's matches, even
    // mismatched, come before any other scene's.
    const struct {
        const char* what;
        Bytes message;
        const char* owners;
    } cases[] = {
        {"knob on Global", {0xB1, 74, 64}, "Knob-1"},
        {"slider on Global", {0xB1, 7, 0}, "Slider-1"},
        {"duplicates on an explicit channel", {0xB4, 71, 1}, "Knob-2 and Key-24"},
        {"Control Change pad", {0xB1, 20, 127}, "Trigger Pad-2"},
        {"Note pad, Note On", {0x99, 36, 100}, "Trigger Pad-1"},
        {"Note pad, Note Off", {0x89, 36, 0}, "Trigger Pad-1"},
        {"Note pad, Note On velocity 0", {0x99, 36, 0}, "Trigger Pad-1"},
        {"a disabled knob's number on its channel", {0xB4, 99, 1}, "no control"},
        {"a note of a key without an assignment", {0x91, 48, 100}, "no control"},
        {"the number of a pad in No Assign", {0xB1, 50, 1}, "no control"},
        {"the number of a pad in No Assign, as a note", {0x91, 50, 1}, "no control"},
        {"a CC pad's number as a note", {0x91, 20, 1}, "no control"},
        {"a Note pad's number as a CC", {0xB9, 36, 1}, "no control"},
        {"channel mismatch", {0xB8, 7, 0}, "Slider-1, but on channel 9 where the settings say 2"},
        {"mismatch of duplicates", {0xB0, 71, 0}, "Knob-2 and Key-24, but on channel 1 where the settings say 5"},
        {"mismatch where the settings hold no channel", {0xB0, 13, 0},
         "Trigger Pad-4, but on channel 1 where the settings hold no channel"},
        {"a mismatch here comes before another scene's exact match", {0xB2, 74, 5},
         "Knob-1, but on channel 3 where the settings say 2"},
        {"only another scene sends it", {0x99, 38, 100}, "Trigger Pad-2, scene 2"},
        {"another scene, wrong channel", {0x93, 38, 100},
         "Trigger Pad-2, scene 2, but on channel 4 where the settings say 10"},
        {"pitch bend", {0xE1, 0, 0x44}, "no control"},
        {"program change", {0xC1, 74}, "no control"},
        {"cut short", {0xB1, 74}, "no control"},
    };
    for (const auto& c : cases) {
        MidiMessageReader reader;
        std::vector<MidiMessage> messages;
        reader.Read(c.message, messages);
        ASSERT_EQ(messages.size(), 1u) << c.what;
        // Scene 1 is passed as the current scene.
        const MessageOwners owners = OwnersOf(bank, 1, messages[0]);
        EXPECT_EQ(OwnersText(owners, messages[0]), c.owners) << c.what;
    }
}

TEST(MessageSources, TheCurrentSceneIsMatchedFirst)
{
    SceneBank bank = MatchingBank();
    // Scene 3 becomes a copy of scene 2, so both send CC 74 on channel 3. When neither is current,
    // scene 2 is named because it comes first.
    bank.Scenes[2] = bank.Scenes[1];
    // 0x40'4A'B2 packs status B2 (Control Change on channel 3), number 0x4A = 74 and value 0x40 =
    // 64.
    const MidiMessage knob = ShortMessageOf(0x40'4A'B2); // CC 74 on channel 3
    auto owners = OwnersOf(bank, 3, knob);
    // With scene 3 current, its own match wins and is not marked as another scene's.
    EXPECT_EQ(owners.scene, 3);
    EXPECT_FALSE(owners.otherScene);
    owners = OwnersOf(bank, 4, knob);
    EXPECT_EQ(owners.scene, 2) << "of the other scenes, the first that sends it";
    EXPECT_EQ(OwnersText(owners, knob), "Knob-1, scene 2");
}

TEST(MonitorText, MessagesInWords)
{
    // Pitch Bend joins two 7-bit bytes, low first, and subtracts 8192. So 0 low and 0x44 high give
    // 68 × 128 - 8192 = +512, and 7F 7F gives 16383 - 8192 = +8191. Song Position joins its bytes
    // the same way without the offset: 0x20 × 128 + 0x10 = 4112.
    const struct {
        std::vector<Bytes> packets;
        std::vector<std::string> lines;
    } cases[] = {
        {{{0xB0, 74, 64}}, {"Control Change 74 = 64, channel 1"}},
        {{{0x99, 38, 100}}, {"Note On D2 (38), velocity 100, channel 10"}},
        {{{0x99, 38, 0}}, {"Note On D2 (38), velocity 0 (a Note Off), channel 10"}},
        {{{0x89, 38, 64}}, {"Note Off D2 (38), velocity 64, channel 10"}},
        {{{0xA9, 38, 64}}, {"Poly Pressure D2 (38) = 64, channel 10"}},
        {{{0xE0, 0, 0x44}}, {"Pitch Bend +512, channel 1"}},
        {{{0xE0, 0, 0x40}, {0xEF, 0, 0}, {0xE0, 0x7F, 0x7F}},
         {"Pitch Bend 0, channel 1", "Pitch Bend -8192, channel 16", "Pitch Bend +8191, channel 1"}},
        {{{0xC0, 5}, {0xD2, 64}}, {"Program Change 5, channel 1", "Channel Pressure 64, channel 3"}},
        {{{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}}, {"System Exclusive, 6 bytes"}},
        {{{0xF0, 0x43, 1}, {2, 3, 0xF7}}, {"System Exclusive, 6 bytes"}},
        {{{0xF0, 0x43, 1}}, {"System Exclusive, 3 bytes, without its end byte"}},
        {{{0xF0, 0x43, 0xB0, 74, 64}},
         {"System Exclusive, 2 bytes, without its end byte", "Control Change 74 = 64, channel 1"}},
        {{{0xF2, 0x10, 0x20}, {0xF3, 3}, {0xF1, 0x35}, {0xF6}},
         {"Song Position 4112", "Song Select 3", "Time Code Quarter Frame 35", "Tune Request"}},
        {{{0xF8, 0xFA, 0xFB, 0xFC, 0xFE, 0xFF}},
         {"Clock", "Start", "Continue", "Stop", "Active Sensing", "System Reset"}},
        {{{0xF4}, {0xFD}, {0xF7}}, {"Undefined status F4", "Undefined status FD", "End of Exclusive without a start"}},
        // Cut short, and data with no status before it.
        {{{0xB0, 74}}, {"Control Change, channel 1, cut short: 2 of 3 bytes"}},
        {{{0x90}}, {"Note On, channel 1, cut short: 1 of 3 bytes"}},
        {{{0xB0, 74, 0x90, 60, 1}},
         {"Control Change, channel 1, cut short: 2 of 3 bytes", "Note On C4 (60), velocity 1, channel 1"}},
        {{{0xF2, 1}}, {"Song Position, cut short: 2 of 3 bytes"}},
        {{{74, 64}}, {"Data without a status: 2 bytes, the first 4A"}},
        // Running status, within a packet and across packets; a system message ends it.
        {{{0xB0, 74, 64, 75, 65}}, {"Control Change 74 = 64, channel 1", "Control Change 75 = 65, channel 1"}},
        {{{0xC3, 1, 2}}, {"Program Change 1, channel 4", "Program Change 2, channel 4"}},
        {{{0x99, 38, 100}, {38, 0}},
         {"Note On D2 (38), velocity 100, channel 10", "Note On D2 (38), velocity 0 (a Note Off), channel 10"}},
        {{{0xB0, 74, 64, 0xF6, 75, 65}},
         {"Control Change 74 = 64, channel 1", "Tune Request", "Data without a status: 2 bytes, the first 4B"}},
        {{{0xB0, 74}, {75, 65}},
         {"Control Change, channel 1, cut short: 2 of 3 bytes", "Control Change 75 = 65, channel 1"}},
        // Real-time bytes inside a message leave it whole.
        {{{0xB0, 0xF8, 74, 0xFE, 64}}, {"Clock", "Active Sensing", "Control Change 74 = 64, channel 1"}},
        {{{0xF0, 1, 0xF8, 2, 0xF7}}, {"Clock", "System Exclusive, 4 bytes"}},
    };
    // One reader takes all of a case's packets, so running status and an open System Exclusive
    // carry from one packet to the next. A channel message left unfinished at a packet's end is
    // reported cut short, yet its status still serves the next packet's data. Real-time bytes are
    // reported where they arrive and are not counted in a System Exclusive.
    for (const auto& c : cases) {
        MidiMessageReader reader;
        std::vector<MidiMessage> messages;
        for (const Bytes& packet : c.packets)
            reader.Read(packet, messages);
        // Flush hands over a message still open at the end of the input, such as a System
        // Exclusive without its end byte.
        reader.Flush(messages);
        std::vector<std::string> lines;
        for (const MidiMessage& m : messages)
            lines.push_back(MessageText(m, test::ShippedNoteNames()));
        EXPECT_EQ(lines, c.lines) << testing::PrintToString(c.packets);
    }
}

TEST(MonitorText, PackedShortMessagesTakeTheBytesTheirStatusNeeds)
{
    const NoteNames& notes = test::ShippedNoteNames();
    // ShortMessageOf reads the status from the lowest byte and takes only as many data bytes as
    // that status needs. Program Change ignores the top byte 7F, and Clock ignores both.
    EXPECT_EQ(MessageText(ShortMessageOf(0x40'4A'B0), notes), "Control Change 74 = 64, channel 1");
    EXPECT_EQ(MessageText(ShortMessageOf(0x7F'05'C0), notes), "Program Change 5, channel 1");
    EXPECT_EQ(MessageText(ShortMessageOf(0x00'00'F8), notes), "Clock");
    EXPECT_EQ(MessageText(ShortMessageOf(0x00'00'F0), notes), "System Exclusive, 1 byte, without its end byte");
    // Here the first data byte, 0x90, is itself a status byte, so the Control Change stops after
    // one byte.
    EXPECT_EQ(MessageText(ShortMessageOf(0x00'90'B0), notes), "Control Change, channel 1, cut short: 1 of 3 bytes");
}

TEST(MonitorText, ALongSystemExclusiveIsCountedNotKept)
{
    MidiMessageReader reader;
    std::vector<MidiMessage> messages;
    const Bytes start = {0xF0};
    const Bytes body(1 << 16, 0x11);
    reader.Read(start, messages);
    for (int i = 0; i < 64; ++i)
        reader.Read(body, messages);
    reader.Read(Bytes{0xF7}, messages);
    ASSERT_EQ(messages.size(), 1u);
    // The count is 1 start byte + 64 × 65536 body bytes + 1 end byte = 4194306.
    EXPECT_EQ(MessageText(messages[0], test::ShippedNoteNames()), "System Exclusive, 4194306 bytes");
}

TEST(MonitorLog, KeepsTheLastLinesAndHidesClockAndSensingUnlessAsked)
{
    const SceneBank bank = MatchingBank();
    const NoteNames& notes = test::ShippedNoteNames();
    const auto noon = std::chrono::system_clock::now();
    const MidiMessage knob = ShortMessageOf(0x40'4A'B1), clock = ShortMessageOf(0xF8), sensing = ShortMessageOf(0xFE);

    // The log keeps at most 3 lines and drops the oldest.
    MonitorLog log(3);
    // With the default options, Clock and Active Sensing give no lines, so these four messages
    // leave two knob lines.
    for (const MidiMessage& m : {knob, clock, sensing, knob})
        for (auto& line : LinesOf(m, noon, 0, {bank, 1, notes}))
            log.Add(line);
    ASSERT_EQ(log.Lines().size(), 2u) << log.Text();
    // The third argument, 2, is the count of messages lost before this one. The trailing true asks
    // for clock lines to be shown.
    for (auto& line : LinesOf(clock, noon, 2, {bank, 1, notes, true}))
        log.Add(line); // the lost ones first, then the clock shown
    ASSERT_EQ(log.Lines().size(), 3u) << "the oldest line went";
    const std::string time = TimeOfDayText(noon);
    // Each line is the time, a tab and the message text, then a tab and the owners text where
    // owners are looked up. 0xB1 is channel 2, Global in this bank, so Knob-1 owns it.
    EXPECT_EQ(log.Text(), time + "\tControl Change 74 = 64, channel 2\tKnob-1\n" + time +
                              "\t2 messages lost: they came faster than they could be shown\n" + time +
                              "\tClock\tno control\n");
    log.Clear();
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(TimeOfDayText(noon).size(), 12u);
}

} // namespace
} // namespace korvo
