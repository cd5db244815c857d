/*
 * Tests edits applied to several selected controls at once: step names, checking and storing one
 * bound field across a selection, changing pad assign types, numbering a selection in sequence,
 * and one-line summaries. The entries follow the control list the tests use: 0 Common, 1–4 groups,
 * 5–8 knobs, 9–12 sliders, 13–20 pads and 21 onwards keys. Records start zeroed or filled with 7,
 * so any entry an edit missed keeps a visible value.
 */
#include "editor/SelectionEdit.h"

#include "editor/PadNumberEntry.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <gtest/gtest.h>
#include <vector>

namespace korvo {
namespace {

// Consecutive entry numbers from from: Entries(9, 4) gives 9, 10, 11 and 12.
std::vector<int> Entries(int from, int count)
{
    std::vector<int> entries;
    for (int e = from; e < from + count; ++e)
        entries.push_back(e);
    return entries;
}

TEST(SelectionEdit, StepNames)
{
    EXPECT_EQ(SelectionStepName(ControlKind::Knob, "CC Number", 4), "Knobs CC Number (4)");
    EXPECT_EQ(SelectionStepName(ControlKind::Pad, "MIDI Channel", 8), "Pads MIDI Channel (8)");
    EXPECT_EQ(KindPlural(ControlKind::Group), "Groups");
    EXPECT_EQ(KindPlural(ControlKind::Slider), "Sliders");
    EXPECT_EQ(KindPlural(ControlKind::Key), "Keys");
}

TEST(SelectionEdit, DiffersAndStoresIntoEachOfTheKindOnly)
{
    TSceneRecord r{};
    // The knob CC binding is used with slider entries; it reaches each selected entry's own field,
    // so SliderCCNumber changes and KonbCCNumber does not.
    const PropertyBinding& cc = BindingOf(PropertyEditor::KnobCCNumber);
    const std::vector<int> sliders = Entries(9, 4);
    EXPECT_FALSE(FieldDiffers(r, cc, sliders));
    r.SliderCCNumber[2] = 5;
    EXPECT_TRUE(FieldDiffers(r, cc, sliders));
    // The differing slider is index 2, entry 11, which is not among 9 and 10.
    EXPECT_FALSE(FieldDiffers(r, cc, std::vector<int>{9, 10})); // the one that differs is not selected

    const TSceneRecord before = r;
    EXPECT_TRUE(StoreIntoEach(r, cc, sliders, std::int32_t{200})); // as typed: one box's range is the window's
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(r.SliderCCNumber[s], 200);
    EXPECT_EQ(std::memcmp(r.KonbCCNumber, before.KonbCCNumber, sizeof r.KonbCCNumber), 0);
    // Storing the same value again changes nothing, so the call returns false.
    EXPECT_FALSE(StoreIntoEach(r, cc, sliders, std::int32_t{200}));
}

TEST(SelectionEdit, PadAssignTypeKeepsNumbersANoteShows)
{
    TSceneRecord r{};
    r.PadCCNumber[0] = 127;
    r.PadCCNumber[1] = 60;
    const std::vector<int> pads{13, 14};
    // Changing to Control Change keeps 127.
    EXPECT_TRUE(StorePadAssignType(r, pads, PadModeControlChange));
    EXPECT_EQ(r.PadCCNumber[0], 127);
    EXPECT_TRUE(StorePadAssignType(r, pads, PadModeNote));
    EXPECT_EQ(r.PadAssignType[0], PadModeNote);
    EXPECT_EQ(r.PadAssignType[1], PadModeNote);
    // Changing to Note turns 127 into 120, while 60 stays.
    EXPECT_EQ(r.PadCCNumber[0], 120);
    EXPECT_EQ(r.PadCCNumber[1], 60);
}

struct SequenceCase {
    const char* what;
    std::vector<int> entries;
    int first;        // the first entry's number
    int numbered;     // how many got a number
    bool message;
};

TEST(SelectionEdit, NumberInSequence)
{
    // Twelve keys from 120 stop after 120 to 127, so 8 are numbered and the last 4 keep 7. A
    // single knob, groups, Common, a start of 127, and stored numbers 300 or -1 are all refused
    // with a message and no change.
    const SequenceCase cases[] = {
        {"four knobs", Entries(5, 4), 20, 4, false},
        {"eight pads", Entries(13, 8), 36, 8, false},
        {"12 keys from 120 stop at 127", Entries(21, 12), 120, 8, false},
        {"two keys from 126", {21, 40}, 126, 2, false},
        {"one knob", {5}, 20, 0, true},
        {"groups have no numbers", Entries(1, 4), 1, 0, true},
        {"Common", {0}, 0, 0, true},
        {"starting at 127", Entries(9, 4), 127, 0, true},
        {"a stored number beyond the range", Entries(9, 4), 300, 0, true},
        {"a negative stored number", Entries(9, 4), -1, 0, true},
    };
    for (const SequenceCase& c : cases) {
        TSceneRecord r{};
        // Fills every CC number with 7, so the entries numbering skipped show their old value.
        std::fill(std::begin(r.KonbCCNumber), std::end(r.KonbCCNumber), 7);
        std::fill(std::begin(r.SliderCCNumber), std::end(r.SliderCCNumber), 7);
        std::fill(std::begin(r.PadCCNumber), std::end(r.PadCCNumber), 7);
        std::fill(std::begin(r.KeyCCNumber), std::end(r.KeyCCNumber), 7);
        const ControlKind kind = ControlAt(c.entries.front()).kind;
        // The binding follows the first entry's kind; knobs and sliders share the knob binding, as
        // shown above.
        const PropertyBinding& b = BindingOf(kind == ControlKind::Pad   ? PropertyEditor::PadCCNumber
                                             : kind == ControlKind::Key ? PropertyEditor::KeyCCNumber
                                                                        : PropertyEditor::KnobCCNumber);
        // BoundField returns null for groups and Common, so no starting number is stored for them.
        if (std::int32_t* f = BoundField(r, b, c.entries.front()))
            *f = c.first;
        const TSceneRecord before = r;
        const SequenceResult result = NumberInSequence(r, c.entries);
        EXPECT_EQ(result.numbered, c.numbered) << c.what;
        EXPECT_EQ(!result.message.empty(), c.message) << c.what;
        if (c.message) {
            // A refused numbering must leave the whole record unchanged.
            EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0) << c.what;
            continue;
        }
        for (std::size_t k = 0; k < c.entries.size(); ++k) {
            // The k-th entry should hold first + k while k is below numbered, and 7 otherwise.
            const int expected = k < static_cast<std::size_t>(c.numbered) ? c.first + static_cast<int>(k) : 7;
            EXPECT_EQ(*BoundField(r, b, c.entries[k]), expected) << c.what << " #" << k;
        }
    }
}

TEST(SelectionEdit, Summaries)
{
    TSceneRecord r{};
    // Stored channel 16 shows as Global, pad channel 9 as 10, and piano key channel 2 as 3. Pad
    // assign type 0 shows No Assign, and a key with assign type 0 plays its note.
    r.MIDICh[0] = 16;
    r.KonbEnable[0] = 1;
    r.KonbCCNumber[0] = 74;
    r.KonbLLValue[0] = 0;
    r.KonbURValue[0] = 127;
    r.SliderEnable[1] = 0;
    r.PadAssignType[0] = PadModeControlChange;
    r.PadCCNumber[0] = 36;
    r.PadMIDICh[0] = 9;
    r.PadBehavior[0] = 1;
    r.PadAssignType[1] = 0;
    r.KeyAssignType[0] = 1;
    r.PianoKeyCh = 2;
    r.KeyCCNumber[0] = 64;
    r.KeyONValue[0] = 127;
    r.KeyOFFValue[0] = 0;
    // A default-constructed NoteNames is enough, since no summary here shows a note name.
    NoteNames notes;
    const struct {
        int entry;
        const char* text;
    } cases[] = {
        {5, "Knob-1: CC 74, channel Global, 0 to 127"},
        {10, "Slider-2: Disable"},
        {1, "Group Common-1: channel Global"},
        {13, "Trigger Pad-1: CC 36, channel 10, Toggle"},
        {14, "Trigger Pad-2: No Assign"},
        {21, "Key-1: CC 64, channel 3, 0 to 127, Momentary"},
        {22, "Key-2: plays its note"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ControlSummary(r, c.entry, notes), c.text) << c.entry;
}

} // namespace
} // namespace korvo
