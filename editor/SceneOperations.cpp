/*
 * Carries out whole-scene operations on a SceneBank: swapping two slots, building the start-up
 * defaults and copying controls or the current scene from them, and writing one scene as JSON text
 * or reading scenes back from JSON text or a file. Every JSON read starts from a bank filled with
 * the start-up defaults, so fields the text leaves out keep those defaults. Any source that fails
 * is reported as SceneSourceError. JSON parse errors are rewritten as a line-numbered message, and
 * import failures also name the path.
 */
#include "editor/SceneOperations.h"

#include "editor/ControlIndex.h"
#include "files/SceneFile.h"
#include "files/WholeFile.h"
#include "scene/SceneFields.h"
#include "scenetext/SceneJson.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace korvo {

namespace {

bool IsSceneNumber(int n)
{
    return n >= 1 && n <= SceneCount;
}

// Scene numbers are 1-based, so scene 1 is Scenes[0]; callers check the range with IsSceneNumber
// first.
std::size_t Slot(int scene)
{
    return static_cast<std::size_t>(scene - 1);
}

std::string JsonErrorText(const SceneJsonError& e)
{
    return "line " + std::to_string(e.Line()) + ": " + (e.Field().empty() ? "" : e.Field() + ": ") + e.Problem();
}

bool EndsWithJson(const std::string& path)
{
    constexpr std::string_view suffix = ".json";
    if (path.size() < suffix.size())
        return false;
    // Compares the last five characters with ".json", folding only ASCII capitals, so "SET.JSON"
    // counts as JSON, while a path shorter than the suffix never does.
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char c = path[path.size() - suffix.size() + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i])
            return false;
    }
    return true;
}

std::string ScenesWord(std::size_t n)
{
    return std::to_string(n) + (n == 1 ? " scene" : " scenes");
}

} // namespace

bool SwapScenes(SceneBank& bank, int a, int b)
{
    if (a == b || !IsSceneNumber(a) || !IsSceneNumber(b))
        return false;
    std::swap(bank.Scenes[Slot(a)], bank.Scenes[Slot(b)]);
    return true;
}

SceneBank DefaultScenes(const SceneBank& bank, const DefaultParams& params)
{
    SceneBank defaults = bank;
    LoadDefaults(defaults, params);
    return defaults;
}

void ResetControls(SceneBank& bank, const DefaultParams& params, std::span<const int> controlIndexes)
{
    // The defaults are built from a copy of the bank, so the bank itself only changes when fields
    // are set below, and only the current scene's defaults are kept.
    const TSceneRecord from = DefaultScenes(bank, params).Current();
    TSceneRecord& to = bank.Current();
    for (const int index : controlIndexes) {
        // Indexes outside the control list are skipped silently rather than reported.
        if (index < 0 || index >= ControlEntryCount)
            continue;
        const ControlRef ref = ControlAt(index);
        // The common settings exist once per scene, so they are addressed as element 0; every
        // other kind uses its control's element number.
        const int element = ref.kind == ControlKind::Common ? 0 : ref.element;
        for (const SceneField& f : FieldsOf(ref.kind))
            SetFieldValue(to, f, element, FieldValue(from, f, element));
    }
}

void ResetScene(SceneBank& bank, const DefaultParams& params)
{
    bank.Current() = DefaultScenes(bank, params).Current();
}

std::string OneSceneJson(const SceneBank& bank, const NoteNames& notes, int scene)
{
    return WriteSceneJson(bank, notes, scene);
}

TSceneRecord ReadOneSceneJson(std::string_view text, const NoteNames& notes, const DefaultParams& params)
{
    if (text.size() > SceneJsonMaxBytes)
        throw SceneSourceError("larger than " + std::to_string(SceneJsonMaxBytes) + " bytes; not a scene");
    // Reading onto a default bank means any field the text omits keeps the start-up default of the
    // scene it lands in.
    SceneBank bank = DefaultScenes(SceneBank{}, params);
    std::vector<int> named;
    try {
        named = ReadSceneJsonScenes(text, notes, bank);
    } catch (const SceneJsonError& e) {
        throw SceneSourceError(JsonErrorText(e));
    }
    // No scene and several scenes are both refused; for example, two named scenes give "it holds 2
    // scenes, not one".
    if (named.size() != 1)
        throw SceneSourceError("it holds " + ScenesWord(named.size()) + ", not one");
    return bank.Scenes[Slot(named.front())];
}

ImportableScenes ReadImportableScenes(const std::string& path, const NoteNames& notes, const DefaultParams& params)
{
    const auto fail = [&](const std::string& reason) {
        throw SceneSourceError("Cannot import a scene from " + path + ": " + reason);
    };
    // The extension picks both the format and the read limit: a JSON file may be up to
    // SceneJsonMaxBytes, while a binary file must be exactly SceneFileSize.
    const bool json = EndsWithJson(path);
    const auto limit = json ? SceneJsonMaxBytes : static_cast<std::size_t>(SceneFileSize);
    const WholeFile file = ReadWholeFile(path, limit);
    if (file.notRegular)
        fail("it is not a regular file");
    if (file.error == ENOENT)
        fail("no such file");
    if (file.error)
        fail(std::strerror(file.error));

    ImportableScenes result;
    if (!json) {
        // A 100-byte file reports "it holds 100 bytes"; a longer file reports "more than" followed
        // by the limit, because its count is capped at the limit.
        if (file.bytes.size() != limit)
            fail("it holds " + std::string(file.bytes.size() > limit ? "more than " : "") +
                 std::to_string(std::min(file.bytes.size(), limit)) + " bytes; a scene file holds exactly " +
                 std::to_string(SceneFileSize));
        // The bytes go straight into the scene records, and all four scenes are offered in order.
        std::memcpy(result.bank.Scenes.data(), file.bytes.data(), limit);
        result.held = {1, 2, 3, 4};
        return result;
    }
    if (file.bytes.size() > limit)
        fail("larger than " + std::to_string(limit) + " bytes; not a file of scenes");
    result.bank = DefaultScenes(SceneBank{}, params);
    try {
        result.held = ReadSceneJsonScenes(file.bytes, notes, result.bank);
    } catch (const SceneJsonError& e) {
        fail(JsonErrorText(e));
    }
    // A JSON file that names no scene is refused, so held is never empty on return.
    if (result.held.empty())
        fail("it holds no scene");
    return result;
}

std::string SceneChoiceText(const SceneBank& bank, int scene)
{
    return "Scene " + std::to_string(scene) + ": " + SceneNameAsShown(bank.Scenes[Slot(scene)]);
}

} // namespace korvo
