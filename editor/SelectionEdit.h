#pragma once
// What one edit of the panel does to several selected controls of one kind: which
// editors show no value because their field differs among them, storing one value
// into each, the pad assign type, numbering in sequence and the undo step's name.

#include "editor/PropertyBindings.h"
#include "scene/NoteNames.h"

#include <span>
#include <string>

namespace korvo {

// "Knobs", "Pads": the kind's name in the plural.
std::string KindPlural(ControlKind kind);

// The undo step of an edit over several controls: "Knobs CC Number (4)".
std::string SelectionStepName(ControlKind kind, const char* caption, int count);

// Whether the editor's field holds different values among the entries.
bool FieldDiffers(const TSceneRecord& r, const PropertyBinding& b, std::span<const int> entries);

// Stores the value into the field of every entry. True when a byte changed.
bool StoreIntoEach(TSceneRecord& r, const PropertyBinding& b, std::span<const int> entries, const StoredValue& value);

// A pad assign type for every pad entry; with Note a number beyond the last note
// name becomes that note (120), as the panel shows it for one pad.
bool StorePadAssignType(TSceneRecord& r, std::span<const int> entries, int assignType);

// Number in Sequence: the CC/note numbers of the entries become the first one's
// number, then one more for each next entry in list order; the run stops at 127
// and the entries beyond keep their numbers. With fewer than two knobs, sliders,
// pads or keys, or a first number with no next one, nothing changes and the
// message says why.
struct SequenceResult {
    int numbered = 0;    // entries whose number was set
    std::string message; // empty when numbered
};
SequenceResult NumberInSequence(TSceneRecord& r, std::span<const int> entries);

// The tooltip of a control in a scene: its name and main settings, as in
// "Knob-1: CC 74, channel Global, 0 to 127".
std::string ControlSummary(const TSceneRecord& r, int entry, const NoteNames& notes);

} // namespace korvo
