/*
 * Tests how chart pages are built from a scene bank. The tests cover display modes looked up by
 * loosely written names, the compact two-line labels of the "all" view, and a full page of
 * captioned sections and rows. Each test starts from the shipped default bank and note names and
 * changes only the fields it checks.
 */
#include "scenetext/ChartContent.h"

#include "TestBanks.h"

#include <gtest/gtest.h>

namespace korvo {
namespace {

using test::ShippedDefaults;
using test::ShippedNoteNames;

TEST(ChartContent, DisplayModesAreNamedLooselyAndUnknownOnesRefused)
{
    const struct {
        const char* name;
        bool known, all;
        DisplayMode mode;
    } cases[] = {
        {"all", true, true, {}},
        {"ALL", true, true, {}},
        {"CC/Note Number", true, false, DisplayMode::CCNoteNumber},
        {"cc-note-number", true, false, DisplayMode::CCNoteNumber},
        {"midi channel", true, false, DisplayMode::MIDIChannel},
        {"upper-right-value", true, false, DisplayMode::UpperRightValue},
        {"On Value", true, false, DisplayMode::OnValue},
        {"", false, {}, {}},
        {"--", false, {}, {}},
        {"loudness", false, {}, {}},
        {"CC", false, {}, {}},
    };
    for (const auto& c : cases) {
        // Per the cases above, case and the spaces, dashes and slashes between words are not told
        // apart. Empty, punctuation-only and partial names such as CC give no value. A mode is
        // compared only when the name is not "all".
        const auto display = ChartDisplayNamed(c.name);
        ASSERT_EQ(display.has_value(), c.known) << c.name;
        if (c.known) {
            EXPECT_EQ(display->all, c.all) << c.name;
            if (!c.all) {
                EXPECT_EQ(display->mode, c.mode) << c.name;
            }
        }
    }
    // Every name the usage lists is known.
    const std::string names = ChartDisplayNames();
    // Splits the usage list at each ", ". When no separator is left, find gives npos and min turns
    // it into the end; start then jumps two past the end, which ends the loop.
    for (std::size_t start = 0; start < names.size();) {
        const std::size_t end = std::min(names.find(", ", start), names.size());
        EXPECT_TRUE(ChartDisplayNamed(names.substr(start, end - start))) << names.substr(start, end - start);
        start = end + 2;
    }
}

// The "all" label: what a control sends and on which channel, by the rules of
// which control sends which message.
TEST(ChartContent, CompactLabelsSayNumberAndChannel)
{
    TSceneRecord r = ShippedDefaults().Scenes[0];
    r.SceneMIDICh = 4; // "Global" means channel 5
    // A group channel of 16 means the scene's Global channel, and other values are the channel
    // less one. So Knob-1 comes out on Ch 5 and Knob-2, stored as 2, on Ch 3.
    r.MIDICh[0] = 16;
    r.MIDICh[1] = 2;
    r.KonbEnable[2] = 0;
    // Pad channels are also one less than shown: 0 gives Ch 1 and 9 gives Ch 10. A Note pad's
    // number is shown by its name, so 36 appears as C2.
    r.PadAssignType[0] = 1, r.PadCCNumber[0] = 20, r.PadMIDICh[0] = 0;
    r.PadAssignType[1] = 2, r.PadCCNumber[1] = 36, r.PadMIDICh[1] = 9;
    r.PadAssignType[2] = 0;
    r.PadAssignType[3] = 2, r.PadCCNumber[3] = 200;
    // The piano keys' channel 16 is Global, so Key-1 shows Ch 5.
    r.KeyAssignType[0] = 1, r.KeyCCNumber[0] = 48, r.PianoKeyCh = 16;
    r.KeyAssignType[1] = 0;
    r.KonbCCNumber[0] = 74, r.KonbEnable[0] = 1, r.KonbCCNumber[1] = 71, r.KonbEnable[1] = 1;
    const struct {
        int entry;
        const char* label;
    } cases[] = {
        {FirstEntryOf(ControlKind::Group), "Global"},
        {FirstEntryOf(ControlKind::Knob), "CC 74\rCh 5"},     // its group is Global
        {FirstEntryOf(ControlKind::Knob) + 1, "CC 71\rCh 3"}, // its group's channel 3
        {FirstEntryOf(ControlKind::Knob) + 2, "---"},         // disabled: sends nothing
        {FirstEntryOf(ControlKind::Pad), "CC 20\rCh 1"},
        {FirstEntryOf(ControlKind::Pad) + 1, "Note C2\rCh 10"},
        {FirstEntryOf(ControlKind::Pad) + 2, "---"}, // No Assign
        {FirstEntryOf(ControlKind::Key), "CC 48\rCh 5"},
        {FirstEntryOf(ControlKind::Key) + 1, "---"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompactLabel(r, c.entry, ShippedNoteNames()), c.label) << c.entry;
    // A note number no name stands for is shown as the number.
    EXPECT_EQ(CompactLabel(r, FirstEntryOf(ControlKind::Pad) + 3, ShippedNoteNames()).substr(0, 8), "Note 200");
}

TEST(ChartContent, APageHoldsEveryControlsSettingsInThePanelsWords)
{
    SceneBank bank = ShippedDefaults();
    bank.Scenes[1].KonbCCNumber[2] = 200;
    // The scene number is 1-based: page 2 reads bank.Scenes[1], whose Knob-3 was set to 200 above.
    const ChartPage page = MakeChartPage(bank, 2, {false, DisplayMode::UpperRightValue}, ShippedNoteNames());
    EXPECT_EQ(page.heading, "Scene 2: SCENE2");
    EXPECT_EQ(page.labels[FirstEntryOf(ControlKind::Knob) - 1], "U/R\r127");

    ASSERT_EQ(page.sections.size(), 6u);
    EXPECT_EQ(page.sections[0].caption, "Common");
    EXPECT_EQ(page.sections[0].rows[0], (std::vector<std::string>{"Scene Name", "SCENE2"}));
    std::size_t rows = 0;
    for (const ChartSection& s : page.sections)
        rows += s.rows.size();
    // The six sections together hold one row for the scene name, one per Common field and one per
    // overlay label.
    EXPECT_EQ(rows, 1 + FieldsOf(ControlKind::Common).size() + OverlayLabelCount);

    const ChartSection& knobs = page.sections[2];
    EXPECT_EQ(knobs.heads,
              (std::vector<std::string>{"Control", "Enable", "CC Number", "Upper/Right Value", "Lower/Left Value"}));
    // A value the editor does not offer shows as stored, in brackets.
    EXPECT_EQ(knobs.rows[2], (std::vector<std::string>{"Knob-3", "Enable", "[200]", "127", "0"}));
    const ChartSection& pads = page.sections[4];
    EXPECT_EQ(pads.rows[0][0], "Trigger Pad-1");
    EXPECT_EQ(pads.rows[0][2], "C2"); // a Note pad's number by its name
    EXPECT_EQ(pads.rows[0][6], "10");
}

} // namespace
} // namespace korvo
