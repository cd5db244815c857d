#pragma once
// The scene check: mistakes in a mapping that the editor lets through. Each
// finding names its scene, its control or controls, and what is wrong in one
// sentence:
// - two or more controls of one scene send the same message (the same kind,
//   number and channel, by the rules of editor/MessageSources.h);
// - a value outside what the editor offers (it would be sent as it stands);
// - an enabled knob or slider whose lower and upper values are equal;
// - a control on Control Change 0 or 32 (bank select) or 120 to 127 (channel mode).
// Controls that send nothing (a disabled knob, a pad in "No Assign") take part only
// through their values outside the offer, which are sent all the same.

#include "editor/ControlIndex.h"
#include "scene/NoteNames.h"
#include "scene/SceneBank.h"
#include "scene/SceneFields.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace korvo {

enum class FindingKind { SameMessage, OutsideOffer, EqualEnds, ReservedNumber };

struct Finding {
    int scene; // 1..4
    FindingKind kind;
    std::vector<ControlRef> controls; // "Common" for the scene's common settings
    std::string text; // "scene 1, Knob-2 and Key-24: both send Control Change 71 on channel 1, ..."
};

// The findings of one scene (numbered `scene` in the texts), by control-list order
// of their first control.
std::vector<Finding> CheckScene(const TSceneRecord& record, int scene, const NoteNames& notes);
// The findings of all four scenes, scene 1 first.
std::vector<Finding> CheckScenes(const SceneBank& bank, const NoteNames& notes);

// The control-list entries named by the findings of one scene, in list order, once
// each ("Common" is entry 0).
std::vector<int> EntriesWithFindings(const std::vector<Finding>& findings, int scene);

// A stored value the editor does not offer.
struct OutsideValue {
    int scene;
    ControlRef control;
    const SceneField* field;
    std::int32_t stored;
};

// Every such value of the bank, by scene, then in field order.
std::vector<OutsideValue> ValuesOutsideOffer(const SceneBank& bank);

// "scene 2, Knob-3, CC Number: 200 (0 to 127)": the value as the panel would show
// it, and what the editor offers.
std::string OutsideValueText(const OutsideValue& value);

// The lines a warning lists: at most `most` values, then "and N more".
std::vector<std::string> OutsideValueLines(const std::vector<OutsideValue>& values, std::size_t most = 10);

} // namespace korvo
