/*
 * Compares two scene banks three ways: field by field as the panels show them, byte for byte, and
 * after a round trip through the device image, which keeps only what the controller holds.
 */
#include "scenetext/SceneDiff.h"

#include "scene/DeviceImage.h"
#include "scene/ImagePlace.h"
#include "scene/SceneFields.h"
#include "scenetext/SceneDump.h"
#include "scenetext/ValueForms.h"

#include <cstring>

namespace korvo {

std::vector<SceneDifference> CompareScenes(const SceneBank& a, const SceneBank& b, const NoteNames& notes)
{
    std::vector<SceneDifference> out;
    for (int s = 1; s <= SceneCount; ++s) {
        const TSceneRecord& ra = a.Scenes[static_cast<std::size_t>(s - 1)];
        const TSceneRecord& rb = b.Scenes[static_cast<std::size_t>(s - 1)];
        // Names compare as shown, so bytes after a zero byte or past the length do not count,
        // while the reported texts carry any "[length n]" mark.
        if (SceneNameAsShown(ra) != SceneNameAsShown(rb))
            out.push_back({ScenePlace(s, ControlKind::Common, 0, SceneNameCaption), SceneNameShown(ra),
                           SceneNameShown(rb)});
        // Loops run kind, then element, then field, so all of Knob-1's differences come before
        // Knob-2's.
        for (const ControlKindInfo& kind : ControlKinds)
            for (int e = 0; e < kind.count; ++e)
                for (const SceneField& f : FieldsOf(kind.kind)) {
                    // Stored numbers are compared; FieldText only formats the two sides of a
                    // difference once one is found.
                    if (FieldValue(ra, f, e) != FieldValue(rb, f, e))
                        out.push_back({ScenePlace(s, kind.kind, e, f.caption), FieldText(ra, f, e, notes),
                                       FieldText(rb, f, e, notes)});
                }
    }
    return out;
}

bool BytesDiffer(const SceneBank& a, const SceneBank& b)
{
    return std::memcmp(a.Scenes.data(), b.Scenes.data(), sizeof a.Scenes) != 0;
}

// Pack then unpack: whatever packing leaves out never reaches held.
SceneBank AsControllerHolds(const SceneBank& bank)
{
    SceneImageBuffer image{};
    PackSceneImages(bank, image);
    SceneBank held;
    UnpackSceneImages(held, image);
    return held;
}

} // namespace korvo
