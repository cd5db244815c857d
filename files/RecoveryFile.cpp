/*
 * Writes and reads the recovery file. Its bytes are the magic, a little-endian format version and
 * name length, the file name, the raw scene bank, and a CRC-32 over everything before it.
 * EncodeRecoveryFile and DecodeRecoveryFile work on bytes alone. WriteRecoveryFile and
 * ReadRecoveryFile add the file access and turn each RecoveryFault into a message for the user
 * through FaultTexts. MoveRecoveryFileAside renames a file that could not be restored, so it no
 * longer sits at the recovery path.
 */
#include "files/RecoveryFile.h"

#include "files/Crc32.h"
#include "files/SafeFileWrite.h"
#include "files/SceneFile.h"
#include "files/SceneFileError.h"
#include "files/WholeFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace korvo {

namespace {

constexpr std::string_view Magic = "KORVOREC";
// 8 bytes of magic plus two 4-byte fields make 16.
constexpr std::size_t HeaderSize = 16; // magic, version, name length
constexpr std::size_t ChecksumSize = 4;
constexpr std::size_t BankSize = sizeof(SceneBank::Scenes);
// The largest valid file: a name of the full RecoveryNameMax length.
constexpr std::size_t MaxFileSize = HeaderSize + RecoveryNameMax + BankSize + ChecksumSize;

struct FaultText {
    RecoveryFault Fault;
    const char* Reason;
};

constexpr FaultText FaultTexts[] = {
    {RecoveryFault::TooShort, "it is too short"},
    {RecoveryFault::TooLong, "it is too long"},
    {RecoveryFault::NotARecoveryFile, "it is not a recovery file"},
    {RecoveryFault::NewerFormat, "it was written by a newer version of the editor"},
    {RecoveryFault::BadHeader, "its header is damaged"},
    {RecoveryFault::BadChecksum, "its content is damaged"},
};

std::string ReasonFor(RecoveryFault fault)
{
    // A fault with no row, such as None or Unreadable, gives an empty reason.
    for (const auto& text : FaultTexts)
        if (text.Fault == fault)
            return text.Reason;
    return {};
}

void PutUint32(std::string& out, std::uint32_t value)
{
    // Least significant byte first: 0x01020304 is written as 04 03 02 01, and GetUint32 reads it
    // back in the same order.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

std::uint32_t GetUint32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

RecoveryReadResult Faulty(RecoveryFault fault)
{
    RecoveryReadResult result;
    result.Fault = fault;
    return result;
}

std::string CannotRestoreMessage(const std::string& path, const std::string& reason)
{
    return "Cannot restore " + path + ": " + reason;
}

std::string UtcStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    // The UTC time is written without separators, so it can sit inside a file name.
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

} // namespace

std::string EncodeRecoveryFile(const std::string& fileName, const SceneBank& bank)
{
    std::string out(Magic);
    PutUint32(out, RecoveryFormatVersion);
    PutUint32(out, static_cast<std::uint32_t>(fileName.size()));
    out += fileName;
    out += SceneFileBytes(bank);
    PutUint32(out, Crc32(out));
    return out;
}

RecoveryReadResult DecodeRecoveryFile(std::string_view bytes)
{
    // Compares only as many magic bytes as the input holds, so a truncated "KORV" or an empty
    // input passes here and is then reported as too short rather than as not a recovery file.
    if (bytes.substr(0, Magic.size()) != Magic.substr(0, bytes.size()))
        return Faulty(RecoveryFault::NotARecoveryFile);
    if (bytes.size() < HeaderSize)
        return Faulty(RecoveryFault::TooShort);
    const std::uint32_t version = GetUint32(bytes, 8);
    if (version > RecoveryFormatVersion)
        return Faulty(RecoveryFault::NewerFormat);
    const std::uint32_t nameLength = GetUint32(bytes, 12);
    // Version 0 and a name longer than RecoveryNameMax both count as a damaged header; only a
    // version above the current one is reported as newer.
    if (version == 0 || nameLength > RecoveryNameMax)
        return Faulty(RecoveryFault::BadHeader);
    // With a 5-byte name the file must hold exactly 16 + 5 + BankSize + 4 bytes.
    const std::size_t size = HeaderSize + nameLength + BankSize + ChecksumSize;
    if (bytes.size() < size)
        return Faulty(RecoveryFault::TooShort);
    if (bytes.size() > size)
        return Faulty(RecoveryFault::TooLong);
    // The checksum covers the header, the name and the bank bytes.
    if (Crc32(bytes.substr(0, size - ChecksumSize)) != GetUint32(bytes, size - ChecksumSize))
        return Faulty(RecoveryFault::BadChecksum);
    const std::string_view name = bytes.substr(HeaderSize, nameLength);
    // A name with a NUL inside is refused, matching the check WriteRecoveryFile makes before
    // writing.
    if (name.find('\0') != std::string_view::npos)
        return Faulty(RecoveryFault::BadHeader);

    RecoveredScenes contents;
    contents.FileName = std::string(name);
    std::memcpy(contents.Scenes.data(), bytes.data() + HeaderSize + nameLength, BankSize);
    RecoveryReadResult result;
    result.Contents = std::move(contents);
    return result;
}

void WriteRecoveryFile(const std::string& path, const std::string& fileName, const SceneBank& bank)
{
    if (fileName.size() > RecoveryNameMax || fileName.find('\0') != std::string::npos)
        throw SceneFileError(CannotSaveMessage(path, "Invalid filename"));
    // No backup is kept, and a newly created file gets mode 0600.
    WriteFileSafely(path, EncodeRecoveryFile(fileName, bank), {.KeepBackup = false, .NewFileMode = 0600});
}

RecoveryReadResult ReadRecoveryFile(const std::string& path)
{
    const auto unreadable = [&](int error) {
        RecoveryReadResult result = Faulty(RecoveryFault::Unreadable);
        result.Message = CannotRestoreMessage(path, IoErrorMessage(error, path));
        return result;
    };
    // One byte more than the largest valid file tells "too long" without reading all.
    const WholeFile file = ReadWholeFile(path, MaxFileSize);
    // Only a failed read becomes Unreadable; content of the wrong length is judged by
    // DecodeRecoveryFile.
    if (file.error)
        return unreadable(file.error);
    const std::string& bytes = file.bytes;

    RecoveryReadResult result = DecodeRecoveryFile(bytes);
    if (result.Fault != RecoveryFault::None)
        result.Message = CannotRestoreMessage(path, ReasonFor(result.Fault));
    return result;
}

std::string MoveRecoveryFileAside(const std::string& path)
{
    // The aside name is the path plus ".bad-" and a UTC stamp; if that is taken, "-2", "-3" and so
    // on are tried, up to 99 names.
    const std::string stem = path + ".bad-" + UtcStamp();
    for (int n = 1; n < 100; ++n) {
        const std::string aside = n == 1 ? stem : stem + "-" + std::to_string(n);
        struct stat st{};
        // lstat also detects a dangling symbolic link, so no existing name is renamed over.
        if (::lstat(aside.c_str(), &st) == 0)
            continue;
        if (::rename(path.c_str(), aside.c_str()) == 0)
            return aside;
        // If the recovery file is already gone, there is nothing to move or delete.
        if (errno == ENOENT)
            return {};
        break;
    }
    ::unlink(path.c_str());
    return {};
}

} // namespace korvo
