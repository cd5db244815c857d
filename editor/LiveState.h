#pragma once
// What the controller's controls show while it is played, from the messages that
// arrive and the controls they belong to (OwnersOf):
// - a knob or slider stands where the value received puts it on its travel, from
//   its Lower/Left value to its Upper/Right value;
// - a pad set to "Note" is held from a Note On until a Note Off (or a Note On of
//   velocity 0); a pad set to "Control Change" and a key with an assignment are
//   held from any value but their OFF value until that OFF value comes;
// - every control a message belongs to flashes its label.
// The controls are the physical ones: a message of another scene moves the same
// knob. Duplicates (two controls that send the same message) all move.

#include "editor/ControlIndex.h"
#include "editor/MessageSources.h"
#include "editor/MidiMessage.h"
#include "scene/SceneBank.h"

#include <array>
#include <optional>
#include <vector>

namespace korvo {

class LiveState {
public:
    // Takes a message in; appends to touched the entries of the controls it belongs
    // to (whose labels flash, and whose state may have changed). A message that
    // belongs to no control changes nothing.
    void Apply(const SceneBank& bank, const MidiMessage& message, const MessageOwners& owners,
               std::vector<int>& touched);

    // A knob's or slider's place on its travel, 0 (Lower/Left) to 1 (Upper/Right);
    // nothing until a value has come, and for the other controls.
    std::optional<double> Travel(int entry) const;
    // Whether a pad or key is held now.
    bool Held(int entry) const;

    // Everything back at rest: no travel known, nothing held.
    void Clear();

private:
    struct Control {
        double travel = -1; // < 0: no value yet
        bool held = false;
    };
    std::array<Control, ControlEntryCount> controls_{};
};

} // namespace korvo
