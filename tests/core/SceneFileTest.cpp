/*
 * Checks reading and saving of scene files, which the tests show to be the raw bytes of the bank's
 * four scene records. A read copies the file's bytes straight into the bank, so a short file
 * overwrites as many bytes as it has before failing, and a longer one is cut at the bank's 3,536
 * bytes. Failures come out as SceneFileError messages, caught through ErrorOf. The last tests
 * cover the backup file name and the time-stamped name for new files.
 */
#include "files/SceneBackup.h"
#include "files/SceneFile.h"
#include "files/SceneFileError.h"
#include "files/SceneFileName.h"
#include "TestFiles.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace korvo {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

// Any 3,536 bytes are scene data; a pattern shows misplaced or dropped bytes.
std::string PatternBytes(std::size_t size, unsigned seed = 1)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + seed * 17 + i / 251) & 0xFF);
    return bytes;
}

std::string BankBytes(const SceneBank& bank)
{
    return std::string(reinterpret_cast<const char*>(bank.Scenes.data()), sizeof bank.Scenes);
}

// Returns the SceneFileError text, or "no error" when the action completes; any other exception
// passes through to the test.
std::string ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const SceneFileError& e) {
        return e.what();
    }
    return "no error";
}

class SceneFile : public testing::Test {
protected:
    test::TempDir dir;
};

TEST_F(SceneFile, OpenAndSaveAgainIsByteIdentical)
{
    const std::string original = PatternBytes(3536);
    WriteBytes(dir / "a.kvo", original);
    SceneBank bank;
    ReadSceneFile(dir / "a.kvo", bank);
    EXPECT_EQ(BankBytes(bank), original);
    SaveSceneFile(dir / "b.kvo", bank);
    EXPECT_EQ(ReadBytes(dir / "b.kvo"), original);
}

TEST_F(SceneFile, ShortFileReplacesWhatItHoldsThenFails)
{
    SceneBank bank;
    for (auto& r : bank.Scenes)
        std::memset(&r, 0x77, sizeof r);
    const std::string data = PatternBytes(3535, 2);
    WriteBytes(dir / "short.kvo", data);
    // The 3,535 bytes land in the bank before the error is thrown, and the bank's final byte,
    // scene 4's, keeps its 0x77.
    EXPECT_EQ(ErrorOf([&] { ReadSceneFile(dir / "short.kvo", bank); }), "Read beyond end of file");
    const std::string now = BankBytes(bank);
    EXPECT_EQ(now.substr(0, 3535), data);
    EXPECT_EQ(static_cast<unsigned char>(now[3535]), 0x77); // scene 4's last byte kept

    // Scene 1 is refilled so that the bytes beyond the two read show as 0x77.
    std::memset(&bank.Scenes[0], 0x77, sizeof(TSceneRecord));
    WriteBytes(dir / "tiny.kvo", "AB");
    EXPECT_EQ(ErrorOf([&] { ReadSceneFile(dir / "tiny.kvo", bank); }), "Read beyond end of file");
    EXPECT_EQ(BankBytes(bank).substr(0, 3), "AB\x77");
}

TEST_F(SceneFile, LongerFileIsReadWithoutComplaint)
{
    const std::string data = PatternBytes(5000, 3);
    WriteBytes(dir / "long.kvo", data);
    SceneBank bank;
    ReadSceneFile(dir / "long.kvo", bank);
    EXPECT_EQ(BankBytes(bank), data.substr(0, 3536));
}

TEST_F(SceneFile, FailuresGiveTheirMessages)
{
    SceneBank bank;
    fs::create_directory(dir.path() / "folder");
    ASSERT_EQ(mkfifo((dir / "pipe.kvo").c_str(), 0600), 0);
    EXPECT_EQ(ErrorOf([&] { ReadSceneFile(dir / "missing.kvo", bank); }), "File not found");
    // A path whose folder does not exist gives a different message from a missing file in an
    // existing folder.
    EXPECT_EQ(ErrorOf([&] { ReadSceneFile(dir / "nofolder/x.kvo", bank); }), "Invalid filename");
    EXPECT_EQ(ErrorOf([&] { ReadSceneFile(dir / "folder", bank); }), "File access denied");
    // A pipe in a scene file's place is refused, never waited on.
    EXPECT_EQ(ErrorOf([&] { ReadSceneFile(dir / "pipe.kvo", bank); }), "File access denied");
    EXPECT_EQ(IoErrorMessage(EMFILE, "x"), "Too many open files");
    EXPECT_EQ(IoErrorMessage(ENOSPC, "x"), "Disk full");
    // An errno value without its own message falls back to "I/O error" followed by the number.
    EXPECT_EQ(IoErrorMessage(EIO, "x"), "I/O error 5");
}

TEST_F(SceneFile, ReadOnlyFileOpens)
{
    const std::string data = PatternBytes(3536, 4);
    const std::string path = dir / "preset.kvo";
    WriteBytes(path, data);
    chmod(path.c_str(), 0444);
    const std::string result = test::RunUnprivileged([&] {
        SceneBank bank;
        const std::string read = ErrorOf([&] { ReadSceneFile(path, bank); });
        const bool same = BankBytes(bank) == data;
        // The result carries both the error text and whether the bytes arrived, joined by "|".
        return read + "|" + (same ? "same" : "differs");
    });
    EXPECT_EQ(result, "no error|same");
}

TEST(SceneBackupName, ReplacesTheExtension)
{
    // Only the file name is kept, with its last extension replaced by .BAK. A name with no
    // extension gets .BAK added, and a dot in a folder name is not taken as an extension.
    EXPECT_EQ(BackupFileNameFor("/music/sets/live.kvo"), "live.BAK");
    EXPECT_EQ(BackupFileNameFor("live.v2.kvo"), "live.v2.BAK");
    EXPECT_EQ(BackupFileNameFor("/music/noext"), "noext.BAK");
    EXPECT_EQ(BackupFileNameFor("/music.d/noext"), "noext.BAK");
}

TEST(SceneFileName, StampIsTwoDigitsEach)
{
    std::tm t{};
    // The year counts from 1900 and is written by its last two digits (124 gives 24), and the
    // month counts from 0 (11 gives 12). Each part is padded to two digits, as the second stamp
    // with all zeros shows.
    t.tm_year = 124;
    t.tm_mon = 11;
    t.tm_mday = 9;
    t.tm_hour = 23;
    t.tm_min = 5;
    EXPECT_EQ(StampedSceneFileName(t), "scene2412092305.kvo");
    t.tm_year = 100;
    t.tm_mon = 0;
    t.tm_mday = 1;
    t.tm_hour = 0;
    t.tm_min = 0;
    EXPECT_EQ(StampedSceneFileName(t), "scene0001010000.kvo");
}

} // namespace
} // namespace korvo
