// The dump and the diff of scenes.
#include "scenetext/SceneDiff.h"
#include "scenetext/SceneDump.h"

#include "scene/DefaultParams.h"
#include "TestBanks.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace korvo {
namespace {

using test::ShippedDefaults;
using test::ShippedNoteNames;

// The dump's line for a control of scene 1.
std::string DumpLine(const SceneBank& bank, const std::string& control)
{
    // Only scene 1 is dumped. The match requires two spaces, the control name and a space, so
    // "Key-2" does not match the line of "Key-25".
    std::istringstream lines(DumpScenes(bank, ShippedNoteNames(), 1));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("  " + control + " ", 0) == 0)
            return line;
    // The returned text contains no expected fragment, so the check fails and prints which control
    // had no line.
    return "no line for " + control;
}

TEST(SceneDump, ShowsPanelValuesAndRawNumbersInBrackets)
{
    // Each case changes scene 1 of the shipped defaults and expects a fragment of that control's
    // line. Stored values within the panel's range show as panel values, such as key transpose 12
    // showing -1, while others show raw in brackets, such as [0], [9] and [17]. A name byte above
    // 127 comes out as two UTF-8 bytes, a length other than the name's own is shown after it, and
    // a zero inside the name ends what is shown.
    const struct {
        const char* control;
        std::function<void(TSceneRecord&)> change;
        const char* expected;
    } cases[] = {
        {"Common", [](TSceneRecord& r) { r.KeyTrans = 12; r.BendSpeed = 0; },
         "Pitch Bend Speed: 1, Key Transpose: -1,"},
        {"Common", [](TSceneRecord& r) { r.KeyTrans = 0; r.BendSpeed = 9; },
         "Pitch Bend Speed: [9], Key Transpose: [0],"},
        {"Common", [](TSceneRecord& r) { r.SceneMIDICh = 16; r.PianoKeyCh = 16; },
         "Global MIDI Ch: [16], Piano Key CC# Ch: Global,"},
        {"Common", [](TSceneRecord& r) { StoreSceneName(r, "CAF\xC9"); }, "Scene Name: \"CAF\xC3\x89\","},
        {"Common", [](TSceneRecord& r) { r.SceneNameLength = 14; }, "Scene Name: \"SCENE1\" [length 14],"},
        {"Common", [](TSceneRecord& r) { StoreSceneName(r, std::string_view("LIVE\0SET", 8)); },
         "Scene Name: \"LIVE\","},
        {"Group Common-2", [](TSceneRecord& r) { r.MIDICh[1] = 17; }, "MIDI Channel: [17]"},
        {"Knob-3", [](TSceneRecord& r) { r.KonbEnable[2] = 0; r.KonbCCNumber[2] = 200; },
         "Enable: Disable, CC Number: [200], Upper/Right Value: 127"},
        {"Slider-4", [](TSceneRecord& r) { r.SliderLLValue[3] = -1; }, "Lower/Left Value: [-1]"},
        {"Trigger Pad-1", [](TSceneRecord& r) { r.PadAssignType[0] = 2; r.PadCCNumber[0] = 60; },
         "Assign Type: Note, CC/Note Number: C4,"},
        {"Trigger Pad-2", [](TSceneRecord& r) { r.PadAssignType[1] = 1; r.PadCCNumber[1] = 60; },
         "Assign Type: Control Change, CC/Note Number: 60,"},
        {"Trigger Pad-3", [](TSceneRecord& r) { r.PadAssignType[2] = 2; r.PadCCNumber[2] = 128; },
         "Assign Type: Note, CC/Note Number: [128],"},
        {"Trigger Pad-4", [](TSceneRecord& r) { r.PadAssignType[3] = 5; r.PadBehavior[3] = 1; },
         "Assign Type: [5], CC/Note Number: "},
        {"Key-25", [](TSceneRecord& r) { r.KeyAssignType[24] = 0; r.KeyBehavior[24] = 1; },
         "Assign Type: Disable, CC/Note Number: 72, ON Value: 127, OFF Value: 0, Key Behavior: Toggle"},
    };
    for (const auto& c : cases) {
        // Fresh defaults for each case, so one case's change never leaks into the next.
        SceneBank bank = ShippedDefaults();
        c.change(bank.Scenes[0]);
        const std::string line = DumpLine(bank, c.control);
        EXPECT_NE(line.find(c.expected), std::string::npos) << line;
    }
}

TEST(SceneDump, OneLinePerControlAndOnlyTheSceneAsked)
{
    const std::string all = DumpScenes(ShippedDefaults(), ShippedNoteNames());
    const std::string two = DumpScenes(ShippedDefaults(), ShippedNoteNames(), 2);
    // One header line, Common, 4 groups, 4 knobs, 4 sliders, 8 pads and 25 keys: 47 lines.
    EXPECT_EQ(std::count(two.begin(), two.end(), '\n'), 1 + 1 + 4 + 4 + 4 + 8 + 25);
    EXPECT_EQ(two.rfind("Scene 2\n", 0), 0u);
    EXPECT_EQ(two.find("Scene 1"), std::string::npos);
    // In the full dump, scene 4's header follows a newline, so every scene is included.
    EXPECT_NE(all.find("\nScene 4\n"), std::string::npos);
}

TEST(SceneDiff, EveryDifferingByteTheEditorShowsIsReported)
{
    const SceneBank base = ShippedDefaults();
    EXPECT_TRUE(CompareScenes(base, base, ShippedNoteNames()).empty());
    // Flips each byte of the bank in turn and expects the diff to report it. Before SceneMIDICh,
    // only offsets 1 to the shown name's length are tried, which is offsets 1 to 6 for "SCENE1";
    // offset 0 and the rest of the name area are skipped.
    for (std::size_t i = 0; i < sizeof base.Scenes; ++i) {
        const std::size_t inRecord = i % sizeof(TSceneRecord);
        const TSceneRecord& r = base.Scenes[i / sizeof(TSceneRecord)];
        // The fields, and the characters of the name as shown.
        if (inRecord < offsetof(TSceneRecord, SceneMIDICh) &&
            (inRecord == 0 || inRecord > SceneNameAsShown(r).size()))
            continue;
        SceneBank changed = base;
        // XOR with a nonzero constant always changes the byte.
        reinterpret_cast<std::uint8_t*>(changed.Scenes.data())[i] ^= 0x5A;
        EXPECT_FALSE(CompareScenes(base, changed, ShippedNoteNames()).empty()) << "byte " << i;
    }
}

TEST(SceneDiff, BytesTheEditorNeverShowsDoNotCount)
{
    struct Case {
        const char* what;
        std::function<void(TSceneRecord&)> changeA, changeB;
        std::vector<std::string> names; // before and after, when the names differ
    };
    // Turns a name into a change that stores it, so cases can be written as name("...").
    auto name = [](std::string_view text) { return [text](TSceneRecord& r) { StoreSceneName(r, text); }; };
    const std::vector<Case> cases = {
        {"zeros after the name", name("LIVE SET"), name(std::string_view("LIVE SET\0\0\0\0", 12)), {}},
        {"old text after the name's end", name("AB"),
         [](TSceneRecord& r) {
             StoreSceneName(r, "ABCDEF");
             StoreSceneName(r, "AB");
         },
         {}},
        {"a zero in the middle", name("LIVE"), name(std::string_view("LIVE\0SET", 8)), {}},
        {"a length byte above 12", name("SCENE1"), [](TSceneRecord& r) { r.SceneNameLength = 200; }, {}},
        {"padding", [](TSceneRecord&) {}, [](TSceneRecord& r) { r.Padding[2] = 9; }, {}},
        {"shown names differ", name(std::string_view("LIVE\0SET", 8)), name("LIVE SET"),
         {"\"LIVE\"", "\"LIVE SET\""}},
    };
    for (const auto& c : cases) {
        SceneBank a = ShippedDefaults();
        // Clears the name characters first, so the cases start from zeros rather than from the
        // default name's bytes.
        std::memset(a.Scenes[0].SceneNameChars, 0, SceneNameMax);
        c.changeA(a.Scenes[0]);
        SceneBank b = a;
        c.changeB(b.Scenes[0]);
        // Proves each pair really differs in bytes, so an empty diff means the difference is
        // ignored, not absent.
        EXPECT_TRUE(BytesDiffer(a, b)) << c.what;
        const auto d = CompareScenes(a, b, ShippedNoteNames());
        if (c.names.empty()) {
            EXPECT_TRUE(d.empty()) << c.what;
            continue;
        }
        // Only the last case shows different names, "LIVE" against "LIVE SET", and it gives one
        // entry.
        ASSERT_EQ(d.size(), 1u) << c.what;
        EXPECT_EQ(d[0].before, c.names[0]) << c.what;
        EXPECT_EQ(d[0].after, c.names[1]) << c.what;
    }
}

TEST(SceneDiff, NamesThePlaceAndShowsBothValues)
{
    SceneBank a = ShippedDefaults();
    SceneBank b = a;
    b.Scenes[1].KonbCCNumber[2] = 20;
    b.Scenes[3].MIDICh[0] = 3;
    StoreSceneName(b.Scenes[0], "LEAD");
    const auto d = CompareScenes(a, b, ShippedNoteNames());
    // Differences come ordered by scene and control, so the name change in scene 1 is first even
    // though it was made last.
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].place, "scene 1, Common, Scene Name");
    EXPECT_EQ(d[0].before, "\"SCENE1\"");
    EXPECT_EQ(d[0].after, "\"LEAD\"");
    EXPECT_EQ(d[1].place, "scene 2, Knob-3, CC Number");
    EXPECT_EQ(d[1].before, "73");
    EXPECT_EQ(d[1].after, "20");
    EXPECT_EQ(d[2].place, "scene 4, Group Common-1, MIDI Channel");
    // The shipped default shows as Global; the stored 3 shows as 4, one above the stored number.
    EXPECT_EQ(d[2].before, "Global");
    EXPECT_EQ(d[2].after, "4");
}

TEST(SceneDiff, WhatTheControllerCannotHoldDoesNotCount)
{
    SceneBank file = ShippedDefaults();
    file.Scenes[0].Padding[1] = 7;
    file.Scenes[1].KonbCCNumber[0] = 300;
    SceneBank device = file;
    device.Scenes[0].Padding[1] = 0;
    device.Scenes[0].SceneNameLength = 12; // a read gives 12 characters
    device.Scenes[1].KonbCCNumber[0] = 44; // 300 mod 256
    // The raw banks still differ in the padding byte, the name length and the CC number.
    EXPECT_FALSE(CompareScenes(file, device, ShippedNoteNames()).empty());
    // After AsControllerHolds, both banks keep only what the controller can hold, so these three
    // differences vanish.
    EXPECT_TRUE(CompareScenes(AsControllerHolds(file), AsControllerHolds(device), ShippedNoteNames()).empty());
}

} // namespace
} // namespace korvo
