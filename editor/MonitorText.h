#pragma once
// The words a MIDI monitor shows: a message decoded ("Control Change 74 = 64,
// channel 1", "Note On D2 (38), velocity 100, channel 10", "Pitch Bend +512,
// channel 1", "System Exclusive, 12 bytes") and the controls it belongs to
// ("Knob-1", "Trigger Pad-2, scene 2", "no control", "Knob-1, but on channel 3
// where the settings say 1").

#include "editor/MessageSources.h"
#include "editor/MidiMessage.h"
#include "scene/NoteNames.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace korvo {

// A note number with its name from the note list: "D2 (38)"; the bare number when
// the list has no name for it.
std::string NoteText(long long number, const NoteNames& notes);

// One message in words. Notes are named from the note list with their number
// ("D2 (38)"); a message cut short says how many of its bytes came.
std::string MessageText(const MidiMessage& message, const NoteNames& notes);

// The controls a message belongs to, in words ("no control" for none).
std::string OwnersText(const MessageOwners& owners, const MidiMessage& message);

// The line a monitor shows where messages were lost in a flood.
std::string LostText(std::uint64_t count);

// The local time of day to the millisecond: "14:03:27.512".
std::string TimeOfDayText(std::chrono::system_clock::time_point time);

// Control names joined as a sentence does: "Knob-2", "Knob-2 and Key-24",
// "Knob-1, Knob-2 and Key-5".
std::string ControlNamesText(const std::vector<ControlRef>& controls);

} // namespace korvo
