/*
 * Applies one panel edit to several selected controls of the same kind and builds the texts around
 * it: plural kind names for undo steps, whether a field differs, storing a value or pad assign
 * type into each entry, numbering in sequence, and a one-line tooltip. A table indexed by
 * ControlKind gives each kind its plural, the editor of its number field and whether it can be
 * numbered. Fields are reached through a PropertyBinding and BoundField, and entries are
 * control-list indexes turned into controls with ControlAt.
 */
#include "editor/SelectionEdit.h"

#include "editor/PadNumberEntry.h"

#include <algorithm>

namespace korvo {

namespace {

struct KindWords {
    ControlKind kind;
    const char* plural;
    PropertyEditor number; // the editor of its CC/note number, where it has one
    bool numbered;
};

// Rows are looked up by the ControlKind value, so they must follow the enum's order; the
// static_assert below checks only the count. Sliders share the knob's CC Number editor. Common and
// Group are not numbered, so their editor column is never used for numbering.
constexpr KindWords Words[] = {
    {ControlKind::Common, "Common", PropertyEditor::SceneName, false},
    {ControlKind::Group, "Groups", PropertyEditor::GroupMIDICh, false},
    {ControlKind::Knob, "Knobs", PropertyEditor::KnobCCNumber, true},
    {ControlKind::Slider, "Sliders", PropertyEditor::KnobCCNumber, true},
    {ControlKind::Pad, "Pads", PropertyEditor::PadCCNumber, true},
    {ControlKind::Key, "Keys", PropertyEditor::KeyCCNumber, true},
};

const KindWords& WordsOf(ControlKind kind)
{
    return Words[static_cast<std::size_t>(kind)];
}

constexpr int HighestNumber = 127;
constexpr int HighestNamedNote = 120; // what a Note pad shows a higher number as

// The text of a list field's stored value: its item, or the number when beyond them.
std::string ItemText(const PropertyBinding& b, std::int32_t stored)
{
    // A negative or too-large stored value falls back to its number; for example, 20 in a 16-item
    // list shows as "20".
    if (stored >= 0 && static_cast<std::size_t>(stored) < b.items.size())
        return std::string(b.items[static_cast<std::size_t>(stored)]);
    return std::to_string(stored);
}

std::int32_t Field(const TSceneRecord& r, PropertyEditor e, int entry)
{
    // A field the binding does not give for this entry reads as 0.
    const std::int32_t* f = BoundField(r, BindingOf(e), entry);
    return f ? *f : 0;
}

std::string ItemOfField(const TSceneRecord& r, PropertyEditor e, int entry)
{
    return ItemText(BindingOf(e), Field(r, e, entry));
}

} // namespace

static_assert(sizeof Words / sizeof Words[0] == ControlKinds.size());

std::string KindPlural(ControlKind kind)
{
    return WordsOf(kind).plural;
}

std::string SelectionStepName(ControlKind kind, const char* caption, int count)
{
    return KindPlural(kind) + " " + caption + " (" + std::to_string(count) + ")";
}

bool FieldDiffers(const TSceneRecord& r, const PropertyBinding& b, std::span<const int> entries)
{
    // Entries without the field are skipped, and the first one that has it becomes the reference.
    // Values 5, 5, 7 differ at the third, while a single entry, or none, never differs.
    const std::int32_t* first = nullptr;
    for (int e : entries) {
        const std::int32_t* f = BoundField(r, b, e);
        if (!f)
            continue;
        if (first && *f != *first)
            return true;
        if (!first)
            first = f;
    }
    return false;
}

bool StoreIntoEach(TSceneRecord& r, const PropertyBinding& b, std::span<const int> entries, const StoredValue& value)
{
    bool changed = false;
    // The store sits left of the || so that every entry is stored even after an earlier one
    // changed; the other order would skip the remaining stores.
    for (int e : entries)
        changed = StoreProperty(r, b, e, value) || changed;
    return changed;
}

bool StorePadAssignType(TSceneRecord& r, std::span<const int> entries, int assignType)
{
    bool changed = false;
    const PropertyBinding& type = BindingOf(PropertyEditor::PadAssignType);
    const PropertyBinding& number = BindingOf(PropertyEditor::PadCCNumber);
    for (int e : entries) {
        changed = StoreProperty(r, type, e, std::int32_t{assignType}) || changed;
        // The number is clamped only when switching to Note: a stored 125 becomes 120 while 60
        // stays, and other types keep the number as it is.
        if (const std::int32_t* n = BoundField(r, number, e); n && assignType == PadModeNote)
            changed = StoreProperty(r, number, e, std::min(*n, std::int32_t{HighestNamedNote})) || changed;
    }
    return changed;
}

SequenceResult NumberInSequence(TSceneRecord& r, std::span<const int> entries)
{
    // The first entry's kind stands for the whole selection; an empty selection counts as Common,
    // which is not numbered, so it gets the message below.
    const ControlKind kind = entries.empty() ? ControlKind::Common : ControlAt(entries.front()).kind;
    if (entries.size() < 2 || !WordsOf(kind).numbered)
        return {0, "Number in Sequence needs two or more knobs, sliders, pads or keys selected."};
    const PropertyBinding& b = BindingOf(WordsOf(kind).number);
    const std::int32_t first = *BoundField(r, b, entries.front());
    // 127 has no next number, so the first must be 0 to 126; a first number of 127 returns the
    // message with nothing stored.
    if (first < 0 || first >= HighestNumber)
        return {0, "The first number is " + std::to_string(first) + ": a sequence needs a first number from 0 to " +
                       std::to_string(HighestNumber - 1) + "."};
    SequenceResult result;
    for (int e : entries) {
        // Each entry takes first plus the count already set. A first number of 125 over five
        // entries sets 125, 126 and 127, then stops at 128, leaving numbered at 3 and the last two
        // entries unchanged.
        const std::int64_t next = std::int64_t{first} + result.numbered;
        if (next > HighestNumber)
            break;
        StoreProperty(r, b, e, static_cast<std::int32_t>(next));
        ++result.numbered;
    }
    return result;
}

std::string ControlSummary(const TSceneRecord& r, int entry, const NoteNames& notes)
{
    const ControlRef c = ControlAt(entry);
    std::string text = ControlEntryName(entry) + ": ";
    switch (c.kind) {
    case ControlKind::Common:
        // Common gives just its name, without the ": " built above.
        return ControlEntryName(0);
    case ControlKind::Group:
        return text + "channel " + ItemOfField(r, PropertyEditor::GroupMIDICh, entry);
    case ControlKind::Knob:
    case ControlKind::Slider: {
        // A knob or slider whose enable field is 0 shows only that field's item text, with none of
        // its CC settings.
        if (Field(r, PropertyEditor::KnobEnable, entry) == 0)
            return text + ItemOfField(r, PropertyEditor::KnobEnable, entry);
        // A knob or slider sends on the channel of the group in its column.
        const int group = FirstEntryOf(ControlKind::Group) + c.element;
        return text + "CC " + std::to_string(Field(r, PropertyEditor::KnobCCNumber, entry)) + ", channel " +
               ItemOfField(r, PropertyEditor::GroupMIDICh, group) + ", " +
               std::to_string(Field(r, PropertyEditor::KnobLLValue, entry)) + " to " +
               std::to_string(Field(r, PropertyEditor::KnobURValue, entry));
    }
    case ControlKind::Pad: {
        const std::int32_t type = Field(r, PropertyEditor::PadAssignType, entry);
        // A pad of any type other than Control Change or Note shows only the item text of its
        // type.
        if (type != PadModeControlChange && type != PadModeNote)
            return text + ItemOfField(r, PropertyEditor::PadAssignType, entry);
        const std::int32_t number = Field(r, PropertyEditor::PadCCNumber, entry);
        return text + (type == PadModeNote ? "Note " : "CC ") + PadNumberText(number, type, notes) + ", channel " +
               ItemOfField(r, PropertyEditor::PadMIDICh, entry) + ", " +
               ItemOfField(r, PropertyEditor::PadBehavior, entry);
    }
    case ControlKind::Key:
        // With assign type 0 the key plays its note; only other types show the CC details.
        if (Field(r, PropertyEditor::KeyAssignType, entry) == 0)
            return text + "plays its note";
        // Keys send on the scene's key channel.
        return text + "CC " + std::to_string(Field(r, PropertyEditor::KeyCCNumber, entry)) + ", channel " +
               ItemOfField(r, PropertyEditor::PianoKeyCh, 0) + ", " +
               std::to_string(Field(r, PropertyEditor::KeyOFFValue, entry)) + " to " +
               std::to_string(Field(r, PropertyEditor::KeyONValue, entry)) + ", " +
               ItemOfField(r, PropertyEditor::KeyBehavior, entry);
    }
    // Reached only for a kind the switch does not list, giving the name and colon alone.
    return text;
}

} // namespace korvo
