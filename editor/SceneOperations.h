#pragma once
// Whole scenes at once: swapping two, setting controls or a whole scene back to
// the start-up defaults, and one scene as the JSON form's text or taken from a
// file of scenes (Copy/Paste Scene, Import/Export Scene).

#include "scene/DefaultParams.h"
#include "scene/NoteNames.h"
#include "scene/SceneBank.h"

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korvo {

// A text or file that gives no scene; what() is the message for the user.
class SceneSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Swaps scenes a and b (1..4). False, and nothing changed, for one scene twice or
// a number outside 1..4.
bool SwapScenes(SceneBank& bank, int a, int b);

// The bank as New leaves it: every field from the start-up defaults, the name
// block's spare bytes as they were.
SceneBank DefaultScenes(const SceneBank& bank, const DefaultParams& params);

// Sets the listed control-list entries of the current scene to the start-up
// defaults; entry 0 ("Common") sets the common settings, the name excepted.
// Entries outside the list are skipped.
void ResetControls(SceneBank& bank, const DefaultParams& params, std::span<const int> controlIndexes);

// Sets the whole current scene, its name included, to the start-up defaults.
void ResetScene(SceneBank& bank, const DefaultParams& params);

// The JSON form of one scene: a document whose "scenes" hold that scene alone.
std::string OneSceneJson(const SceneBank& bank, const NoteNames& notes, int scene);

// A text of the JSON form holding exactly one scene, as OneSceneJson writes it.
// Fields it leaves out take the start-up defaults of its scene. Throws
// SceneSourceError saying what is wrong ("line 3: .scenes[0].name: ...").
TSceneRecord ReadOneSceneJson(std::string_view text, const NoteNames& notes, const DefaultParams& params);

// The scenes a file offers to Import Scene: a .kvo file of exactly 3,536 bytes
// holds all four; a .json file (by its extension, any letter case) read onto the
// start-up defaults holds the scenes it names.
struct ImportableScenes {
    SceneBank bank;
    std::vector<int> held; // scene numbers, in the file's order
};

// Throws SceneSourceError naming the file and what is wrong with it.
ImportableScenes ReadImportableScenes(const std::string& path, const NoteNames& notes, const DefaultParams& params);

// A line of the import list: "Scene 2: LEAD SYNTH".
std::string SceneChoiceText(const SceneBank& bank, int scene);

} // namespace korvo
