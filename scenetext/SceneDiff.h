#pragma once
// Control by control differences between two sets of scenes.

#include "scene/NoteNames.h"
#include "scene/SceneBank.h"

#include <string>
#include <vector>

namespace korvo {

struct SceneDifference {
    std::string place;  // "scene 2, Knob-3, CC Number"
    std::string before; // as the panels show it (ValueForms)
    std::string after;
};

// Every difference between the records that the editor shows, in scene and
// control order: the names as shown (up to the first zero byte) and every field.
// Bytes the editor never shows do not count: characters after a name's end, a
// length byte that shows the same name, padding.
std::vector<SceneDifference> CompareScenes(const SceneBank& a, const SceneBank& b, const NoteNames& notes);

// Whether any of the banks' 3,536 bytes differ, shown or not.
bool BytesDiffer(const SceneBank& a, const SceneBank& b);

// The scenes as the controller holds them: each name as its 12 character bytes,
// each value as its lowest 8 bits, no padding. Two banks the controller cannot
// tell apart give the same result.
SceneBank AsControllerHolds(const SceneBank& bank);

} // namespace korvo
