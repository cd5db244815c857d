// Any bytes as the JSON form of the scenes. A text that reads must write back to
// JSON that reads again, onto any base, to the very same records. Read as one
// scene (Paste Scene), a text that names exactly one scene gives that scene, and
// any other text fails cleanly.
#include "editor/SceneOperations.h"
#include "scene/DefaultParams.h"
#include "scenetext/SceneJson.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

const korvo::NoteNames& Notes()
{
    static const korvo::NoteNames notes = korvo::LoadTextLines(KORVO_DATA_DIR "/NotePara.ini");
    return notes;
}

const korvo::DefaultParams& Params()
{
    static const korvo::DefaultParams params = korvo::LoadTextLines(KORVO_DATA_DIR "/DefPara.ini");
    return params;
}

const korvo::SceneBank& Defaults()
{
    static const korvo::SceneBank bank = [] {
        korvo::SceneBank b;
        korvo::LoadDefaults(b, Params());
        return b;
    }();
    return bank;
}

// Reads the text as one scene: true when it did, with the record in scene.
bool ReadsAsOneScene(std::string_view text, korvo::TSceneRecord& scene)
{
    try {
        scene = korvo::ReadOneSceneJson(text, Notes(), Params());
        return true;
    } catch (const korvo::SceneSourceError&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    korvo::SceneBank bank = Defaults();
    std::vector<int> named;
    korvo::TSceneRecord one{};
    const bool readsAsOne = ReadsAsOneScene(text, one);
    try {
        named = korvo::ReadSceneJsonScenes(text, Notes(), bank);
    } catch (const korvo::SceneJsonError&) {
        if (std::memcmp(&bank.Scenes, &Defaults().Scenes, sizeof bank.Scenes) != 0)
            __builtin_trap(); // a failed read changed the scenes
        if (readsAsOne)
            __builtin_trap(); // text that does not read gave a scene
        return 0;
    }
    if (readsAsOne != (named.size() == 1))
        __builtin_trap(); // one scene named, but not read as one (or the reverse)
    if (readsAsOne && std::memcmp(&one, &bank.Scenes[static_cast<std::size_t>(named.front() - 1)], sizeof one) != 0)
        __builtin_trap(); // the one scene differs from the scene the text names
    const std::string written = korvo::WriteSceneJson(bank, Notes());
    korvo::SceneBank again; // zero: a base unlike the defaults
    try {
        korvo::ReadSceneJson(written, Notes(), again);
    } catch (const korvo::SceneJsonError&) {
        __builtin_trap(); // what was written does not read
    }
    if (std::memcmp(&bank.Scenes, &again.Scenes, sizeof bank.Scenes) != 0)
        __builtin_trap(); // the round trip lost something
    return 0;
}
