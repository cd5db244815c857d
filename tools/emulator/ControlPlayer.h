#pragma once
// korvo-emulator --play: the lines a user types for the controls under their
// hand ("knob 1 64", "slider 2 100", "pad 3 on", "pad 3 off", "key 5 on",
// "key 5 off", "scene 2") and the messages the stored scenes make the controller
// send for them.
//
// - A knob or slider is moved to a position 0..127 of its travel; it sends its CC
//   Number with the value its Lower/Left and Upper/Right values make of that
//   position, on its group's channel.
// - A pad set to "Control Change" sends its number with its ON Value when pressed
//   and its OFF Value when released; a pad set to "Note" sends a Note On (velocity
//   100, or the Pad Const Velocity when the curve is "Const") and a Note Off.
//   With "Toggle", each press sends ON and OFF in turn and a release nothing.
// - A key with an assignment sends its CC like a Control Change pad, on the
//   "Piano Key CC# Ch"; a key without one plays its note (Key-1 is C3, 48, moved
//   by the Key Transpose) on that channel, with the key velocity.
// - "scene N" makes scene N the one played; it sends nothing.
// What sends nothing in the played scene (a disabled knob, a pad in "No Assign",
// a channel the editor does not offer) is an error with the reason.

#include "scene/SceneBank.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korvo {

struct PlayOutcome {
    std::vector<std::uint32_t> messages; // packed short messages, to send in order
    std::string error;                   // why the line sends nothing; empty when it is fine
};

class ControlPlayer {
public:
    PlayOutcome Play(const std::string& line, const SceneBank& scenes);

    // 1..4: the scene played.
    int Scene() const { return scene_; }

private:
    int scene_ = 1;
    // Toggle states of the pads and keys, by scene.
    std::array<std::array<bool, PadCount>, SceneCount> padOn_{};
    std::array<std::array<bool, KeyCount>, SceneCount> keyOn_{};
};

} // namespace korvo
