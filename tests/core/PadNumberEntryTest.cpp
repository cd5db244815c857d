/*
 * Checks how a pad's number is typed, read back and stepped in the number and note-name modes,
 * using generated or chromatic note lists. StepPadNumber, PadNumberText, ReadPadNumber and
 * PadNumberUnderstood are driven with the same text and note list, so their results must agree.
 * Stepping pins at the ends of the list. Reading keeps a number outside the list unchanged. Modes
 * 0, -1 and 3 produce empty text.
 */
#include "editor/PadNumberEntry.h"

#include <gtest/gtest.h>
#include <vector>

namespace korvo {
namespace {

// Builds names "N0" to "N<count-1>", so a name's index is the number it stands for; Names(128)
// covers 0 to 127.
NoteNames Names(int count)
{
    NoteNames names;
    for (int n = 0; n < count; ++n)
        names.push_back("N" + std::to_string(n));
    return names;
}

// One row of the table: the text in the box, the mode, the step direction and the text expected
// after stepping.
struct StepCase {
    const char* text;
    int mode;
    int step;
    const char* expected;
};

// Lets gtest print a failing row readably instead of dumping the struct's bytes.
void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << '"' << c.text << "\" mode " << c.mode << " step " << c.step;
}

class PadStep : public testing::TestWithParam<StepCase> {};

TEST_P(PadStep, Steps)
{
    const auto& c = GetParam();
    // Traced expectations: "300" steps to "127" in either direction, because stepping pins to the
    // list's range. Unreadable "abc" counts as 0, so +1 gives "1" and -1 stays at "0".
    EXPECT_EQ(StepPadNumber(c.text, c.mode, c.step, Names(128)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PadStep,
    testing::Values(StepCase{"127", 1, +1, "127"}, StepCase{"0", 1, -1, "0"}, StepCase{"abc", 1, +1, "1"},
                    StepCase{"abc", 1, -1, "0"}, StepCase{"300", 1, +1, "127"}, StepCase{"300", 1, -1, "127"},
                    StepCase{"$7F", 1, -1, "126"}, StepCase{"-5", 1, +1, "0"}, StepCase{"N119", 2, +1, "N119"},
                    StepCase{"N0", 2, -1, "N0"}, StepCase{"n60", 2, +1, "N61"}, StepCase{"???", 2, +1, "N0"},
                    StepCase{"???", 2, -1, "N0"}, StepCase{"N5", 0, +1, ""}, StepCase{"N5", -1, -1, ""},
                    StepCase{"N5", 3, +1, ""}));

TEST(PadNumberEntry, ShortNoteListShowsNumbersInsteadOfFailing)
{
    const NoteNames few = Names(10);
    // "N9" is the last of 10 names, so +1 reaches 10, which has no name and is shown as the digits
    // "10".
    EXPECT_EQ(StepPadNumber("N9", 2, +1, few), "10");
    EXPECT_EQ(PadNumberText(200, 2, few), "200");
    EXPECT_EQ(PadNumberText(-3, 2, few), "-3");
    EXPECT_EQ(PadNumberText(4, 2, few), "N4");
    EXPECT_EQ(PadNumberText(4, 1, few), "4");
    EXPECT_EQ(PadNumberText(4, 0, few), "");
}

TEST(PadNumberEntry, ReadBackNeverChangesAShownNumber)
{
    const NoteNames notes = Names(128);
    // Reading does not pin: 300 comes back as 300, and only stepping limits the range.
    EXPECT_EQ(ReadPadNumber(" 300 ", 1, notes), 300);
    EXPECT_EQ(ReadPadNumber("$7F", 1, notes), 127);
    EXPECT_EQ(ReadPadNumber("C4", 1, notes), 0);
    EXPECT_EQ(ReadPadNumber("n60", 2, notes), 60);
    EXPECT_EQ(ReadPadNumber("N6", 2, notes), 6); // a partial name that is a name
    // A name not in the list reads as 0.
    EXPECT_EQ(ReadPadNumber("NX", 2, notes), 0);
    EXPECT_EQ(ReadPadNumber("", 2, notes), 0);
    // Numbers the note list does not name come back as themselves.
    for (int n : {-3, 128, 200})
        EXPECT_EQ(ReadPadNumber(PadNumberText(n, 2, notes), 2, notes), n);
}

// The shipped note list's names: C-1 to G9, sharps only.
NoteNames Chromatic()
{
    // Entry n is letters[n % 12] followed by n / 12 - 1. For example, 60 gives "C4", 0 gives "C-1"
    // and 127 gives "G9".
    static const char* const letters[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    NoteNames names;
    for (int n = 0; n < 128; ++n)
        names.push_back(letters[n % 12] + std::to_string(n / 12 - 1));
    return names;
}

TEST(PadNumberEntry, NoteModeTakesNamesFlatsAndPlainNumbers)
{
    // stored is what ReadPadNumber returns and understood is what PadNumberUnderstood says for the
    // same text. Rows 128, -5 and 2147483647 show that the two can differ.
    struct Case {
        const char* text;
        std::int32_t stored;
        bool understood;
    };
    // Flats map to the sharp below: "Eb4" is D#4, which is 3 + 5 * 12 = 63. "Cb4" is B3, which is
    // 59.
    const std::vector<Case> cases = {
        {"C4", 60, true},
        {"c#4", 61, true},
        {"Eb4", 63, true},
        {"EB4", 63, true}, // as the box shows it, in capitals
        {"Bb-1", 10, true},
        {"Cb4", 59, true}, // B3: the octave below
        {"Fb4", 64, true},
        {"Gb9", 126, true},
        {" Eb4 ", 63, true},
        {"64", 64, true},
        {"0", 0, true},
        {"127", 127, true},
        {" 64 ", 64, true},
        // Refused: stored as 0 ...
        {"Cb-1", 0, false}, // below the list
        {"Ab9", 0, false},  // above it
        {"Eb", 0, false},
        {"E b4", 0, false},
        {"Hb4", 0, false},
        {"Eb4x", 0, false},
        {"Ebb4", 0, false},
        {"6 4", 0, false},
        {"+64", 0, false},
        {"$7F", 0, false},
        {"0x40", 0, false},
        {"", 0, false},
        // ... except numbers the list does not name, as the box shows them: kept.
        {"128", 128, false},
        {"-5", -5, false},
        {"2147483647", 2147483647, false},
    };
    const NoteNames notes = Chromatic();
    for (const auto& c : cases) {
        EXPECT_EQ(ReadPadNumber(c.text, PadModeNote, notes), c.stored) << '"' << c.text << '"';
        EXPECT_EQ(PadNumberUnderstood(c.text, PadModeNote, notes), c.understood) << '"' << c.text << '"';
    }
    // "EB4" reads as 63 and +1 gives 64, named "E4". "Cb-1" is refused and stored as 0, so +1
    // lands on the first name, "C-1".
    EXPECT_EQ(StepPadNumber("EB4", PadModeNote, +1, notes), "E4");
    EXPECT_EQ(StepPadNumber("64", PadModeNote, -1, notes), "D#4");
    EXPECT_EQ(StepPadNumber("Cb-1", PadModeNote, +1, notes), "C-1");
    // Control Change mode still reads signs and hexadecimal.
    EXPECT_EQ(ReadPadNumber("$7F", PadModeControlChange, notes), 127);
    EXPECT_FALSE(PadNumberUnderstood("Eb4", PadModeControlChange, notes));
}

} // namespace
} // namespace korvo
