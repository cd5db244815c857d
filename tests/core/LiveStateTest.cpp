// What the controls show as messages from the controller arrive.

#include "editor/LiveState.h"

#include <gtest/gtest.h>

namespace korvo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// These turn a 1-based control number into its entry in the control list, so Knob(1) is the first
// knob entry.
constexpr int Knob(int n) { return FirstEntryOf(ControlKind::Knob) + n - 1; }
constexpr int Slider(int n) { return FirstEntryOf(ControlKind::Slider) + n - 1; }
constexpr int Pad(int n) { return FirstEntryOf(ControlKind::Pad) + n - 1; }
constexpr int Key(int n) { return FirstEntryOf(ControlKind::Key) + n - 1; }

// Everything on channel 1 but Pad-1 (channel 10).
SceneBank LiveBank()
{
    SceneBank bank;
    TSceneRecord& r = bank.Scenes[0];
    // MIDICh 0 puts every group on channel 1.
    for (int k = 0; k < KnobCount; ++k)
        r.MIDICh[k] = 0;
    auto knob = [&](int k, int cc, int lower, int upper) {
        r.KonbEnable[k] = 1, r.KonbCCNumber[k] = cc, r.KonbLLValue[k] = lower, r.KonbURValue[k] = upper;
    };
    // Knob-1's travel runs from 0 at value 0 to 1 at value 127. Knob-2, with its ends swapped,
    // gives 0 at 127.
    knob(0, 74, 0, 127);
    knob(1, 75, 127, 0); // turned the other way
    knob(2, 76, 64, 64); // both ends alike
    knob(3, 80, 0, 127);
    // Slider-1 spans 20 to 100, so value 60 gives (60 - 20) / 80 = 0.5 and values below 20 stop at
    // 0. Slider-4 shares CC 80 with Knob-4.
    r.SliderEnable[0] = 1, r.SliderCCNumber[0] = 7, r.SliderLLValue[0] = 20, r.SliderURValue[0] = 100;
    r.SliderEnable[3] = 1, r.SliderCCNumber[3] = 80, r.SliderLLValue[3] = 0, r.SliderURValue[3] = 127;
    r.PadAssignType[0] = 2, r.PadCCNumber[0] = 36, r.PadMIDICh[0] = 9;
    // Pad-2 is held at 127 and let go at 0; Pad-3 reverses this.
    r.PadAssignType[1] = 1, r.PadCCNumber[1] = 20, r.PadMIDICh[1] = 0, r.PadONValue[1] = 127, r.PadOFFValue[1] = 0;
    r.PadAssignType[2] = 1, r.PadCCNumber[2] = 21, r.PadMIDICh[2] = 0, r.PadONValue[2] = 0, r.PadOFFValue[2] = 127;
    r.PianoKeyCh = 0;
    r.KeyAssignType[23] = 1, r.KeyCCNumber[23] = 71, r.KeyONValue[23] = 100, r.KeyOFFValue[23] = 10;
    bank.Scenes[1] = r;
    // Scene 2 differs only in Pad-2, which plays note 60 there, so a match from that scene drives
    // the same Pad-2 entry.
    bank.Scenes[1].PadAssignType[1] = 2, bank.Scenes[1].PadCCNumber[1] = 60; // Pad-2 plays a note there
    return bank;
}

TEST(LiveState, MessagesMoveAndHoldTheirControls)
{
    const SceneBank bank = LiveBank();
    // Knob-3's ends are both 64, so its travel is counted on 0..127 and 127 gives 1.0. A knob's
    // channel is not checked: CC 74 on channel 6 still moves Knob-1.
    const struct {
        const char* what;
        std::vector<Bytes> messages;
        int entry;
        std::optional<double> travel; // knobs and sliders
        bool held;                    // pads and keys
        std::vector<int> touched;     // by the last message
    } cases[] = {
        {"knob at its top", {{0xB0, 74, 127}}, Knob(1), 1.0, false, {Knob(1)}},
        {"knob back at its bottom", {{0xB0, 74, 0}, {0xB0, 74, 127}, {0xB0, 74, 0}}, Knob(1), 0.0, false, {Knob(1)}},
        {"knob turned the other way", {{0xB0, 75, 127}}, Knob(2), 0.0, false, {Knob(2)}},
        {"knob with equal ends counts on 0..127", {{0xB0, 76, 127}}, Knob(3), 1.0, false, {Knob(3)}},
        {"slider between its ends", {{0xB0, 7, 60}}, Slider(1), 0.5, false, {Slider(1)}},
        {"slider beyond its ends stops there", {{0xB0, 7, 5}}, Slider(1), 0.0, false, {Slider(1)}},
        {"a knob and a slider with the same CC both move", {{0xB0, 80, 127}}, Slider(4), 1.0, false,
         {Knob(4), Slider(4)}},
        {"a knob on the wrong channel still moves", {{0xB5, 74, 127}}, Knob(1), 1.0, false, {Knob(1)}},
        {"no value yet", {{0xB0, 7, 60}}, Knob(1), std::nullopt, false, {Slider(1)}},
        {"Note On holds a pad", {{0x99, 36, 100}}, Pad(1), std::nullopt, true, {Pad(1)}},
        {"Note Off lets it go", {{0x99, 36, 100}, {0x89, 36, 64}}, Pad(1), std::nullopt, false, {Pad(1)}},
        {"Note On of velocity 0 lets it go", {{0x99, 36, 100}, {0x99, 36, 0}}, Pad(1), std::nullopt, false,
         {Pad(1)}},
        {"CC pad held by its on value", {{0xB0, 20, 127}}, Pad(2), std::nullopt, true, {Pad(2)}},
        {"CC pad let go by its off value", {{0xB0, 20, 127}, {0xB0, 20, 0}}, Pad(2), std::nullopt, false,
         {Pad(2)}},
        {"CC pad with on 0 and off 127", {{0xB0, 21, 0}}, Pad(3), std::nullopt, true, {Pad(3)}},
        {"key held by a value other than its off value", {{0xB0, 71, 64}}, Key(24), std::nullopt, true,
         {Key(24)}},
        {"key let go by its off value", {{0xB0, 71, 100}, {0xB0, 71, 10}}, Key(24), std::nullopt, false,
         {Key(24)}},
        {"another scene's pad is the same pad", {{0x90, 60, 90}}, Pad(2), std::nullopt, true, {Pad(2)}},
        {"a message of no control", {{0xB0, 74, 127}, {0xB0, 99, 0}}, Knob(1), 1.0, false, {}},
        {"a note of a key without an assignment", {{0x90, 48, 100}}, Key(1), std::nullopt, false, {}},
        {"a message cut short", {{0xB0, 74}}, Knob(1), std::nullopt, false, {}},
        {"pitch bend", {{0xE0, 0, 0x40}}, Knob(1), std::nullopt, false, {}},
    };
    for (const auto& c : cases) {
        LiveState live;
        MidiMessageReader reader;
        std::vector<int> touched;
        for (const Bytes& bytes : c.messages) {
            std::vector<MidiMessage> messages;
            reader.Read(bytes, messages);
            // Each packet here yields exactly one message, and a cut-short one is still produced
            // at the packet's end.
            ASSERT_EQ(messages.size(), 1u) << c.what;
            // touched is cleared before every message, so only the last message's controls are
            // compared. Travel and held state build up across all messages in the one LiveState.
            touched.clear();
            // Owners are looked up with scene 1 as the current scene.
            live.Apply(bank, messages[0], OwnersOf(bank, 1, messages[0]), touched);
        }
        EXPECT_EQ(touched, c.touched) << c.what;
        if (c.travel)
            EXPECT_NEAR(live.Travel(c.entry).value_or(-1), *c.travel, 1e-9) << c.what;
        else
            EXPECT_FALSE(live.Travel(c.entry)) << c.what;
        EXPECT_EQ(live.Held(c.entry), c.held) << c.what;
    }
}

TEST(LiveState, ClearPutsEverythingAtRest)
{
    const SceneBank bank = LiveBank();
    LiveState live;
    std::vector<int> touched;
    // 0x7F'4A'B0 packs status B0, CC 74 and value 127, putting Knob-1 at its top. 0x64'24'99 is
    // Note On 36, velocity 100, on channel 10, which holds Pad-1.
    live.Apply(bank, ShortMessageOf(0x7F'4A'B0), OwnersOf(bank, 1, ShortMessageOf(0x7F'4A'B0)), touched);
    live.Apply(bank, ShortMessageOf(0x64'24'99), OwnersOf(bank, 1, ShortMessageOf(0x64'24'99)), touched);
    ASSERT_TRUE(live.Travel(Knob(1)) && live.Held(Pad(1)));
    live.Clear();
    EXPECT_FALSE(live.Travel(Knob(1)));
    EXPECT_FALSE(live.Held(Pad(1)));
    // Common and an entry past the end of the list give neither travel nor a hold.
    EXPECT_FALSE(live.Travel(0)) << "Common has no travel";
    EXPECT_FALSE(live.Held(ControlEntryCount)) << "outside the list";
}

} // namespace
} // namespace korvo
