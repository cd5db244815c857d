/*
 * Formats scenes as text: a "Scene n" heading per scene, then a line for each control in kind
 * order, the control's name in a padded column followed by "caption: value" pairs.
 */
#include "scenetext/SceneDump.h"

#include "scene/SceneFields.h"
#include "scenetext/ValueForms.h"

#include <algorithm>

namespace korvo {

namespace {

constexpr std::size_t NameColumn = 16; // wide enough for "Group Common-4"

std::string ControlLine(const TSceneRecord& r, ControlKind kind, int element, const NoteNames& notes)
{
    std::string line = "  " + ControlName(kind, element);
    // Pads to width 18 (two spaces plus 16) but always adds at least one space: "  Knob-3" (8
    // characters) grows to 18, while a name longer than 16 keeps a single space.
    line.resize(std::max(line.size() + 1, NameColumn + 2), ' ');
    bool first = true;
    // Only the Common line carries the scene name, ahead of the Common fields.
    if (kind == ControlKind::Common) {
        line += std::string(SceneNameCaption) + ": " + SceneNameShown(r);
        first = false;
    }
    for (const SceneField& f : FieldsOf(kind)) {
        line += (first ? "" : ", ") + std::string(f.caption) + ": " + FieldText(r, f, element, notes);
        first = false;
    }
    return line + "\n";
}

} // namespace

std::string SceneNameShown(const TSceneRecord& r)
{
    std::string text = QuotedName(SceneNameAsShown(r));
    // A length byte of 13..255 can come from a scene file; the shown text stops at 12 characters,
    // so this mark is what reveals it.
    if (r.SceneNameLength > SceneNameMax)
        text += " [length " + std::to_string(r.SceneNameLength) + "]";
    return text;
}

std::string DumpScenes(const SceneBank& bank, const NoteNames& notes, int onlyScene)
{
    std::string out;
    for (int s = 1; s <= SceneCount; ++s) {
        // onlyScene 0 means every scene; a number outside 1..4 gives an empty string.
        if (onlyScene != 0 && s != onlyScene)
            continue;
        const TSceneRecord& r = bank.Scenes[static_cast<std::size_t>(s - 1)];
        // A blank line separates scenes; the first heading has none before it.
        out += (out.empty() ? "" : "\n") + std::string("Scene ") + std::to_string(s) + "\n";
        for (const ControlKindInfo& kind : ControlKinds)
            for (int e = 0; e < kind.count; ++e)
                out += ControlLine(r, kind.kind, e, notes);
    }
    return out;
}

} // namespace korvo
