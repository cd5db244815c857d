/*
 * Moves a scene bank to and from its file as the raw bytes of its Scenes array. Reading takes at
 * most SceneFileSize bytes, and saving goes through WriteFileSafely with a backup kept.
 */
#include "files/SceneFile.h"

#include "files/SafeFileWrite.h"
#include "files/SceneFileError.h"
#include "files/WholeFile.h"

#include <algorithm>
#include <cstring>

namespace korvo {

void ReadSceneFile(const std::string& path, SceneBank& bank)
{
    const WholeFile file = ReadWholeFile(path, SceneFileSize);
    if (file.error)
        throw SceneFileError(IoErrorMessage(file.error, path));
    const std::size_t got = std::min(file.bytes.size(), sizeof bank.Scenes);
    std::memcpy(bank.Scenes.data(), file.bytes.data(), got);
    // A short file is still copied as far as it goes before the error, so the bank holds the
    // file's bytes followed by its earlier contents.
    if (got < sizeof bank.Scenes)
        throw SceneFileError(ReadBeyondEndMessage);
}

std::string SceneFileBytes(const SceneBank& bank)
{
    return std::string(reinterpret_cast<const char*>(bank.Scenes.data()), sizeof bank.Scenes);
}

std::string SaveSceneFile(const std::string& path, const SceneBank& bank)
{
    return WriteFileSafely(path, SceneFileBytes(bank), {.KeepBackup = true});
}

} // namespace korvo
