/*
 * Converts between a record's counted name block and text, clamping the length to 12 so neither
 * storing nor reading touches bytes past SceneNameChars.
 */
#include "scene/SceneRecord.h"

#include <algorithm>
#include <cstring>

namespace korvo {

void StoreSceneName(TSceneRecord& record, std::string_view name)
{
    const auto length = std::min<std::size_t>(name.size(), SceneNameMax);
    record.SceneNameLength = static_cast<std::uint8_t>(length);
    std::memcpy(record.SceneNameChars, name.data(), length);
}

std::string SceneNameText(const TSceneRecord& record)
{
    const auto length = std::min<std::size_t>(record.SceneNameLength, SceneNameMax);
    return std::string(record.SceneNameChars, length);
}

std::string SceneNameAsShown(const TSceneRecord& record)
{
    std::string text = SceneNameText(record);
    // find gives npos when there is no zero byte, so min keeps the whole text; "AB\0C" becomes
    // "AB".
    text.resize(std::min(text.size(), text.find('\0')));
    return text;
}

} // namespace korvo
