/*
 * Turns each received message into what its controls show: Apply reads the matched scene's end
 * values and OFF values, moves knobs and sliders along their travel and sets pads and keys held or
 * released, and Travel and Held read that state back by control-list entry. The state stays in one
 * slot per entry until Clear.
 */
#include "editor/LiveState.h"

#include <algorithm>

namespace korvo {

namespace {

// Where a value lies between a control's two end values, 0..1. Ends that are
// equal give no travel; the value then counts on the whole 0..127.
double TravelOf(int value, std::int32_t lower, std::int32_t upper)
{
    const double span = static_cast<double>(upper) - lower;
    // Example: ends 20 and 100 with value 60 give 0.5, reversed ends 100 and 20 give 0.5 as well
    // through the negative span, and value 10 with ends 20 and 100 gives -0.125, clamped to 0.
    const double t = span == 0 ? value / 127.0 : (value - static_cast<double>(lower)) / span;
    return std::clamp(t, 0.0, 1.0);
}

} // namespace

void LiveState::Apply(const SceneBank& bank, const MidiMessage& m, const MessageOwners& owners,
                      std::vector<int>& touched)
{
    // A missing second data byte (-1) leaves no value to place, as in a message cut short.
    if (owners.controls.empty() || owners.scene < 1 || owners.scene > SceneCount || m.data2 < 0)
        return;
    // The end values and OFF values come from the scene the message matched in, which may not be
    // the current one.
    const TSceneRecord& r = bank.Scenes[static_cast<std::size_t>(owners.scene - 1)];
    const int value = m.data2;
    const bool noteOn = m.kind == MidiKind::NoteOn && value > 0;
    for (const MessageSource& source : owners.controls) {
        const int k = source.control.element;
        const int entry = EntryOf(source.control);
        if (entry < 1 || entry >= ControlEntryCount || k < 0)
            continue;
        Control& c = controls_[static_cast<std::size_t>(entry)];
        switch (source.control.kind) {
        case ControlKind::Knob:
            c.travel = TravelOf(value, r.KonbLLValue[k], r.KonbURValue[k]);
            break;
        case ControlKind::Slider:
            c.travel = TravelOf(value, r.SliderLLValue[k], r.SliderURValue[k]);
            break;
        case ControlKind::Pad:
            // A "Note" pad is released by a Note Off and by a Note On of velocity 0, since noteOn
            // needs a velocity above 0.
            c.held = m.kind == MidiKind::ControlChange ? value != r.PadOFFValue[k] : noteOn;
            break;
        case ControlKind::Key:
            c.held = value != r.KeyOFFValue[k];
            break;
        // Kinds other than knob, slider, pad and key are neither changed nor added to touched.
        default:
            continue;
        }
        touched.push_back(entry);
    }
}

std::optional<double> LiveState::Travel(int entry) const
{
    if (entry < 1 || entry >= ControlEntryCount)
        return std::nullopt;
    const double t = controls_[static_cast<std::size_t>(entry)].travel;
    // A negative travel means no value has come since the start or the last Clear.
    return t < 0 ? std::nullopt : std::optional<double>(t);
}

bool LiveState::Held(int entry) const
{
    return entry >= 1 && entry < ControlEntryCount && controls_[static_cast<std::size_t>(entry)].held;
}

void LiveState::Clear() { controls_ = {}; }

} // namespace korvo
