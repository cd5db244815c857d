// korvo-emulator --play: what each typed line makes the emulated controller send
// by its stored scenes, and the reasons a line sends nothing.

#include "tools/emulator/ControlPlayer.h"

#include <gtest/gtest.h>

namespace korvo {
namespace {

using Messages = std::vector<std::uint32_t>;

// Scene 1: Global is channel 2; scene 2 gives Knob-1 another number.
SceneBank PlayedBank()
{
    SceneBank bank;
    TSceneRecord& r = bank.Scenes[0];
    r.SceneMIDICh = 1;
    r.PianoKeyCh = 4;     // channel 5
    r.KeyTrans = 13 + 2;  // two semitones up
    r.MIDICh[0] = 16;     // Global
    r.MIDICh[1] = 0;
    r.KonbEnable[0] = 1, r.KonbCCNumber[0] = 74, r.KonbLLValue[0] = 0, r.KonbURValue[0] = 127;
    r.KonbEnable[1] = 0, r.KonbCCNumber[1] = 71;                                             // disabled
    r.SliderEnable[1] = 1, r.SliderCCNumber[1] = 7, r.SliderLLValue[1] = 100, r.SliderURValue[1] = 20; // reversed
    r.PadAssignType[0] = 2, r.PadCCNumber[0] = 36, r.PadMIDICh[0] = 9;                      // Note, channel 10
    r.PadAssignType[1] = 1, r.PadCCNumber[1] = 20, r.PadMIDICh[1] = 16, r.PadONValue[1] = 127, r.PadOFFValue[1] = 0;
    r.PadAssignType[2] = 0;                                                                 // No Assign
    r.PadAssignType[3] = 1, r.PadCCNumber[3] = 21, r.PadMIDICh[3] = 0, r.PadBehavior[3] = 1, // Toggle
        r.PadONValue[3] = 90, r.PadOFFValue[3] = 10;
    r.PadAssignType[4] = 1, r.PadCCNumber[4] = 22, r.PadMIDICh[4] = 40;                     // no channel offered
    r.PadVelocityCurve = 3, r.PadConstVelocity = 77;
    r.KeyAssignType[4] = 1, r.KeyCCNumber[4] = 64, r.KeyONValue[4] = 127, r.KeyOFFValue[4] = 0;
    r.KeyVelocityCurve = 1;
    bank.Scenes[1] = r;
    bank.Scenes[1].KonbCCNumber[0] = 75;
    return bank;
}

TEST(ControlPlayer, EachLineSendsWhatTheScenesSayOrSaysWhyNot)
{
    const struct {
        const char* line;
        Messages sent;
        const char* error; // a part of it
    } cases[] = {
        {"knob 1 64", {0x40'4A'B1}, ""},
        {"KNOB 1 127", {0x7F'4A'B1}, ""},
        {"slider 2 0", {0x64'07'B0}, ""},   // Lower/Left 100 at the bottom
        {"slider 2 127", {0x14'07'B0}, ""}, // Upper/Right 20 at the top
        {"pad 1 on", {0x4D'24'99}, ""},     // Note On, the const velocity 77
        {"pad 1 off", {0x00'24'89}, ""},
        {"pad 2 on", {0x7F'14'B1}, ""},
        {"pad 2 off", {0x00'14'B1}, ""},
        {"pad 4 on", {0x5A'15'B0}, ""},    // Toggle: on at the first press,
        {"pad 4 off", {}, ""},              // nothing at its release,
        {"pad 4 on", {0x0A'15'B0}, ""},    // off at the next press
        {"key 5 on", {0x7F'40'B4}, ""},    // assigned: its CC on the key channel
        {"key 5 off", {0x00'40'B4}, ""},
        {"key 1 on", {0x64'32'94}, ""},    // not assigned: C3 + 2 = 50, velocity 100
        {"key 1 off", {0x00'32'84}, ""},
        {"", {}, ""},
        {"# a comment", {}, ""},
        {"knob 2 64", {}, "Knob-2 is disabled in scene 1, so it sends nothing"},
        {"pad 3 on", {}, "Trigger Pad-3 is set to No Assign in scene 1"},
        {"pad 5 on", {}, "Trigger Pad-5 has no MIDI channel the editor offers"},
        {"knob 5 64", {}, "there is no knob 5 (1 to 4)"},
        {"key 26 on", {}, "there is no key 26 (1 to 25)"},
        {"knob 1 128", {}, "the position 128 is outside 0 to 127"},
        {"knob 1 -1", {}, "the position -1 is outside 0 to 127"},
        {"knob 1", {}, "write it as: knob N POSITION"},
        {"pad 1 down", {}, "write it as: pad N on|off"},
        {"wheel 1 64", {}, "\"wheel\" is none of knob, slider, pad, key, scene"},
        {"scene 5", {}, "scene takes a number from 1 to 4"},
        {"scene 2", {}, ""},
        {"knob 1 64", {0x40'4B'B1}, ""},   // scene 2's number
    };
    const SceneBank bank = PlayedBank();
    ControlPlayer player;
    for (const auto& c : cases) {
        const PlayOutcome outcome = player.Play(c.line, bank);
        EXPECT_EQ(outcome.messages, c.sent) << c.line;
        if (*c.error)
            EXPECT_NE(outcome.error.find(c.error), std::string::npos) << c.line << ": " << outcome.error;
        else
            EXPECT_EQ(outcome.error, "") << c.line;
    }
    EXPECT_EQ(player.Scene(), 2);
}

} // namespace
} // namespace korvo
