#include "editor/PadNumberEntry.h"

#include "scene/WholeNumber.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace korvo {

namespace {

constexpr int HighestNoteNumber = 127;

// How a flat is spelt in the note list: its enharmonic sharp or natural, and the
// octave that takes (Cb4 is B3).
struct FlatSpelling {
    char letter;
    const char* listed;
    int octaveShift;
};

constexpr std::array<FlatSpelling, 7> Flats = {{
    {'C', "B", -1},
    {'D', "C#", 0},
    {'E', "D#", 0},
    {'F', "E", 0},
    {'G', "F#", 0},
    {'A', "G#", 0},
    {'B', "A#", 0},
}};

bool AllDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An octave as note names write it: an optional "-" and one or two digits.
std::optional<int> Octave(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    if (!AllDigits(digits) || digits.size() > 2)
        return std::nullopt;
    const int value = std::stoi(std::string(digits));
    return negative ? -value : value;
}

// A flat name ("Eb4", "BB-1"): the position of the name the note list gives that
// note; -1 when the text is no flat or the list has no such name.
int FlatNoteNumber(const NoteNames& notes, std::string_view text)
{
    if (text.size() < 3 || (text[1] != 'b' && text[1] != 'B'))
        return -1;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    const auto flat = std::find_if(Flats.begin(), Flats.end(), [letter](const FlatSpelling& f) { return f.letter == letter; });
    const std::optional<int> octave = Octave(text.substr(2));
    if (flat == Flats.end() || !octave)
        return -1;
    return NoteNumber(notes, flat->listed + std::to_string(*octave + flat->octaveShift));
}

// Decimal digits only, 0..127.
std::optional<int> PlainNoteNumber(std::string_view text)
{
    if (!AllDigits(text) || text.size() > 3)
        return std::nullopt;
    const int value = std::stoi(std::string(text));
    if (value > HighestNoteNumber)
        return std::nullopt;
    return value;
}

// The note number a trimmed text stands for in Note mode: a name of the list, a
// flat of one, or a plain note number.
std::optional<int> NotePosition(std::string_view text, const NoteNames& notes)
{
    if (const int named = NoteNumber(notes, text); named >= 0)
        return named;
    if (const int flat = FlatNoteNumber(notes, text); flat >= 0)
        return flat;
    return PlainNoteNumber(text);
}

} // namespace

std::string PadNumberText(std::int64_t number, int mode, const NoteNames& notes)
{
    if (mode == PadModeControlChange)
        return std::to_string(number);
    if (mode == PadModeNote)
        return NoteName(notes, number).value_or(std::to_string(number));
    return {};
}

std::string StepPadNumber(std::string_view text, int mode, int step, const NoteNames& notes)
{
    if (mode == PadModeControlChange) {
        const std::int64_t n = std::int64_t{WholeNumberOr(text, 0)} + step;
        return std::to_string(std::clamp<std::int64_t>(n, 0, 127));
    }
    if (mode == PadModeNote) {
        const int from = NotePosition(TrimBlanksAndControls(text), notes).value_or(-1);
        return PadNumberText(std::clamp(from + step, 0, 119), mode, notes);
    }
    return {};
}

std::int32_t ReadPadNumber(std::string_view text, int mode, const NoteNames& notes)
{
    const std::string_view trimmed = TrimBlanksAndControls(text);
    if (mode == PadModeControlChange)
        return WholeNumberOr(trimmed, 0);
    if (const auto position = NotePosition(trimmed, notes))
        return *position;
    // A number the note list does not name is shown in decimal; read back, it
    // stays what it was, so that showing a pad never changes it.
    const auto number = ParseWholeNumber(trimmed);
    if (number && std::to_string(*number) == trimmed)
        return *number;
    return 0;
}

bool PadNumberUnderstood(std::string_view text, int mode, const NoteNames& notes)
{
    const std::string_view trimmed = TrimBlanksAndControls(text);
    if (mode == PadModeControlChange)
        return ParseWholeNumber(trimmed).has_value();
    if (mode == PadModeNote)
        return NotePosition(trimmed, notes).has_value();
    return true;
}

std::string PadNumberAccepted(int mode, const NoteNames& notes)
{
    if (mode == PadModeControlChange)
        return "A control-change number: decimal (0 to 127) or hexadecimal ($7F, 0x7F).";
    if (mode != PadModeNote)
        return {};
    std::string names = "a note name as listed in NotePara.ini";
    if (!notes.empty())
        names = "a note name from " + notes.front() + " to " + notes.back() + " as listed in NotePara.ini";
    return "Either " + names + " or its flat (Eb4 for D#4), in capitals or not, or a note number from 0 to 127.";
}

} // namespace korvo
