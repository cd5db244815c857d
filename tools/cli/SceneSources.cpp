/*
 * Turns the scene sources named on the command line into scene banks, and writes banks back to
 * files. KindOfSource decides from the name alone whether it means the controller, a .kvo or a
 * .json file. LoadSceneFile takes a .kvo as the bank's raw bytes and reads a .json on top of the
 * context's base bank. LoadSource adds the controller, and CheckOutput and SaveSceneFile guard and
 * perform writes. Failures raised here become CliError with the usage status, naming the path.
 */
#include "tools/cli/SceneSources.h"

#include "files/SceneFile.h"
#include "scenetext/SceneJson.h"
#include "tools/cli/CliError.h"
#include "tools/cli/DeviceCommands.h"
#include "files/SafeFileWrite.h"
#include "files/SceneFileError.h"
#include "files/WholeFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace korvo::cli {

namespace fs = std::filesystem;

namespace {

bool EndsWithIgnoringCase(const std::string& text, std::string_view end)
{
    // Only the tail is compared, so "A.KVO" matches ".kvo"; the size test keeps substr from
    // starting before the text for names shorter than the extension.
    return text.size() >= end.size() && SameTextIgnoringCase(std::string_view(text).substr(text.size() - end.size()), end);
}

[[noreturn]] void CannotRead(const std::string& path, const std::string& reason)
{
    throw CliError(ExitUsage, "cannot read " + path + ": " + reason);
}

// The whole file, refusing folders and devices; a file larger than maxBytes
// gives maxBytes + 1 bytes.
std::string ReadFileOrFail(const std::string& path, std::size_t maxBytes)
{
    WholeFile file = ReadWholeFile(path, maxBytes);
    // The checks run in this order, so a folder or device is reported as not a regular file
    // whatever error the read also set.
    if (file.notRegular)
        CannotRead(path, "not a regular file");
    if (file.error == ENOENT)
        CannotRead(path, "no such file");
    if (file.error)
        CannotRead(path, std::strerror(file.error));
    return std::move(file.bytes);
}

} // namespace

SourceKind KindOfSource(const std::string& source, bool deviceAllowed)
{
    // device: counts only where the caller allows it; otherwise it falls through to the extension
    // tests and fails, and the message then leaves out device:.
    if (deviceAllowed && source == DeviceSource)
        return SourceKind::Device;
    if (EndsWithIgnoringCase(source, ".kvo"))
        return SourceKind::Kvo;
    if (EndsWithIgnoringCase(source, ".json"))
        return SourceKind::Json;
    throw CliError(ExitUsage, source + ": expected a .kvo or .json file" + (deviceAllowed ? " or device:" : ""));
}

// A JSON file may give only some fields; the rest come from this bank: the defaults from params,
// or with --base, that file loaded on top of the defaults.
SceneBank SceneContext::Base() const
{
    SceneBank bank;
    LoadDefaults(bank, params);
    if (baseFile.empty())
        return bank;
    // Clearing baseFile in the copy makes a JSON base load onto the defaults; without it the base
    // would ask for itself again without end.
    SceneContext onDefaults = *this;
    onDefaults.baseFile.clear();
    return LoadSceneFile(baseFile, onDefaults);
}

SceneBank LoadSceneFile(const std::string& path, const SceneContext& context)
{
    if (KindOfSource(path, false) == SourceKind::Kvo) {
        // Reading at most one byte past SceneFileSize is enough to tell a short, exact or long
        // file apart without reading a large one whole.
        const std::string bytes = ReadFileOrFail(path, SceneFileSize);
        constexpr auto size = static_cast<std::size_t>(SceneFileSize);
        // A 100-byte file is reported as holding 100 bytes; a longer one as holding more than
        // SceneFileSize, since only one extra byte was read.
        if (bytes.size() != size)
            CannotRead(path, std::string("it holds ") + (bytes.size() > size ? "more than " : "") +
                                 std::to_string(std::min(bytes.size(), size)) +
                                 " bytes; a scene file holds exactly " + std::to_string(SceneFileSize));
        SceneBank bank;
        // The file's bytes become the scene array as they stand, so a .kvo needs no base; the
        // check above ensures exactly SceneFileSize bytes.
        std::memcpy(bank.Scenes.data(), bytes.data(), bytes.size());
        return bank;
    }
    const std::string text = ReadFileOrFail(path, SceneJsonMaxBytes);
    // The read stops one byte past the limit, so any size above it means a larger file, refused
    // before parsing.
    if (text.size() > SceneJsonMaxBytes)
        CannotRead(path, "larger than " + std::to_string(SceneJsonMaxBytes) + " bytes; not a file of scenes");
    // JSON is read onto the base, so fields it leaves out keep the base's values.
    SceneBank bank = context.Base();
    try {
        ReadSceneJson(text, context.notes, bank);
    } catch (const SceneJsonError& e) {
        // The parse error becomes path:line: field: problem, with the field part dropped when the
        // error names none.
        throw CliError(ExitUsage, path + ":" + std::to_string(e.Line()) + ": " +
                                      (e.Field().empty() ? "" : e.Field() + ": ") + e.Problem());
    }
    return bank;
}

SceneBank LoadSource(const std::string& source, const SceneContext& context)
{
    if (KindOfSource(source, true) == SourceKind::Device)
        return ReadController(context);
    return LoadSceneFile(source, context);
}

void CheckOutput(const std::string& path, bool force)
{
    const fs::path target(path);
    // A bare name such as out.kvo has no parent path, so the current folder is checked.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    // With ec, a folder that cannot be examined counts as missing instead of throwing a filesystem
    // error.
    if (!fs::is_directory(folder, ec))
        throw CliError(ExitUsage, "cannot write " + path + ": the folder " + folder.string() + " does not exist");
    if (fs::is_directory(target, ec))
        throw CliError(ExitUsage, "cannot write " + path + ": it is a folder");
    // symlink_status looks at a link itself, so even a dangling link counts as existing and needs
    // --force.
    if (!force && fs::exists(fs::symlink_status(target, ec)))
        throw CliError(ExitUsage, path + " exists; give --force to replace it (the old file is kept as a backup)");
}

void SaveSceneFile(const std::string& path, const SceneBank& bank, const NoteNames& notes)
{
    // The editor's safe save: never half written, the old file kept as its backup.
    SafeWriteOptions options;
    options.KeepBackup = true;
    try {
        // Anything not .json is written as .kvo; KindOfSource throws for any other name.
        if (KindOfSource(path, false) == SourceKind::Json)
            WriteFileSafely(path, WriteSceneJson(bank, notes), options);
        else
            WriteFileSafely(path, std::string_view(reinterpret_cast<const char*>(bank.Scenes.data()), SceneFileSize),
                            options);
    } catch (const SceneFileError& e) {
        // The write's own error text becomes the message, with the usage status.
        throw CliError(ExitUsage, e.what());
    }
}

} // namespace korvo::cli
