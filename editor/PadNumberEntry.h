#pragma once
// The pad number box: one text that is a control-change number or a note name,
// depending on the pad's assign type (1 Control Change, 2 Note).

#include "editor/ListItems.h"
#include "scene/NoteNames.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace korvo {

inline constexpr int PadModeControlChange = ItemOf(PadAssignType::ControlChange);
inline constexpr int PadModeNote = ItemOf(PadAssignType::Note);

// The text a stored number is shown as: decimal for Control Change; for Note the
// name at that position, or the number in decimal when the note list has no such
// line. Empty for any other mode.
std::string PadNumberText(std::int64_t number, int mode, const NoteNames& notes);

// What a Note box's text stands for: a name of the note list (letter case
// ignored), a flat spelt by the list's enharmonic sharp ("Eb4" is D#4, "Cb4" is
// B3), or a plain note number, decimal digits for 0 to 127. Signs, "$7F", blanks
// inside and flats the list does not reach ("Cb-1") stand for nothing.

// One step (+1 or -1) from the box's text. Control Change: from the number (0 if
// the text is none), kept within 0..127. Note: from the note the text stands for
// (-1 if none), kept within 0..119. Any other mode: empty.
std::string StepPadNumber(std::string_view text, int mode, int step, const NoteNames& notes);

// The number stored for the box's text (trimmed). Control Change: the whole number,
// 0 if none. Note: the note the text stands for; a number the note list does not
// name, written as PadNumberText shows it, stays that number; anything else 0.
std::int32_t ReadPadNumber(std::string_view text, int mode, const NoteNames& notes);

// Whether the text is one the box accepts, rather than one it stores 0 for (or,
// in Note mode, a number beyond 0..127 it only keeps): Control Change, a whole
// number; Note, a text that stands for a note. Any other mode reads nothing and
// is always understood.
bool PadNumberUnderstood(std::string_view text, int mode, const NoteNames& notes);

// What the box accepts in a mode, in words for the user; empty for other modes.
std::string PadNumberAccepted(int mode, const NoteNames& notes);

} // namespace korvo
