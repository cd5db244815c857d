// Recovery slots and their ownership: an editor never takes a file of one that runs.
#include "files/RecoveryFolder.h"
#include "files/SceneFile.h"
#include "files/SceneFileError.h"
#include "TestBanks.h"
#include "TestFiles.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace korvo {
namespace {

using test::PatternBank;

namespace fs = std::filesystem;
using test::WriteBytes;

// Returns bare file names in a sorted set, so comparisons ignore directory order.
std::set<std::string> Entries(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The recovery file an editor leaves when it ends without saving.
std::string LeaveOrphan(const std::string& folder, const std::string& fileName, unsigned seed)
{
    // The slot is destroyed on return without Remove, so its file stays behind and is claimable
    // even from this same process.
    RecoverySlot slot(folder);
    slot.Write(fileName, PatternBank(seed));
    return slot.Path();
}

// Reduces claims to their paths so whole lists can be compared in order.
std::vector<std::string> PathsOf(const std::vector<ClaimedRecoveryFile>& claimed)
{
    std::vector<std::string> paths;
    for (const auto& c : claimed)
        paths.push_back(c.Path());
    return paths;
}

class RecoveryFolder : public testing::Test {
protected:
    // folder does not exist yet; the first RecoverySlot creates it.
    RecoveryFolder() : cwd(dir.path()), folder(dir / "data/korvo") {}
    test::TempDir dir;
    test::ScopedWorkingDir cwd;
    std::string folder;
};

TEST_F(RecoveryFolder, SlotsOfRunningEditorsAreNeverClaimed)
{
    RecoverySlot mine(folder); // creates the folder
    RecoverySlot other(folder);
    // Each slot gets its own path, so two editors never share a file.
    EXPECT_NE(mine.Path(), other.Path());
    mine.Write("mine.kvo", PatternBank(1));
    other.Write("other.kvo", PatternBank(2));
    // Both slots are still alive, so neither file is an orphan.
    EXPECT_TRUE(ClaimOrphanedRecoveryFiles(folder).empty());

    mine.Remove();
    EXPECT_FALSE(mine.HasFile());
    mine.Write("mine.kvo", PatternBank(3)); // the slot stays usable
    EXPECT_TRUE(mine.HasFile());
    EXPECT_TRUE(ClaimOrphanedRecoveryFiles(folder).empty());
}

TEST_F(RecoveryFolder, OrphanIsClaimedOnceReadAndDeleted)
{
    RecoverySlot mine(folder);
    const std::string orphan = LeaveOrphan(folder, "/music/song.kvo", 4);

    auto claimed = ClaimOrphanedRecoveryFiles(folder);
    // Only the orphan is claimed; mine's file is not offered.
    ASSERT_EQ(PathsOf(claimed), std::vector<std::string>{orphan});
    EXPECT_TRUE(ClaimOrphanedRecoveryFiles(folder).empty()) << "a claimed file is not offered twice";

    const auto read = claimed[0].Read();
    ASSERT_TRUE(read.Contents) << read.Message;
    EXPECT_EQ(read.Contents->FileName, "/music/song.kvo");
    // 3536 bytes covers the whole scene array.
    EXPECT_EQ(0, std::memcmp(read.Contents->Scenes.data(), PatternBank(4).Scenes.data(), 3536));

    claimed[0].Delete();
    EXPECT_TRUE(ClaimOrphanedRecoveryFiles(folder).empty());
    const std::string myName = fs::path(mine.Path()).stem().string();
    EXPECT_EQ(Entries(folder), std::set<std::string>{myName + ".lock"}) << "the orphan and its lock are gone";
}

TEST_F(RecoveryFolder, ReleasedClaimIsOfferedAgain)
{
    const std::string orphan = LeaveOrphan(folder, "a.kvo", 1);
    // Clearing the temporary destroys the claims, which releases them without Delete or MoveAside.
    ClaimOrphanedRecoveryFiles(folder).clear(); // claimed, then released unanswered
    EXPECT_EQ(PathsOf(ClaimOrphanedRecoveryFiles(folder)), std::vector<std::string>{orphan});
}

TEST_F(RecoveryFolder, NewestOrphanComesFirst)
{
    const std::string older = LeaveOrphan(folder, "older.kvo", 1);
    const std::string newer = LeaveOrphan(folder, "newer.kvo", 2);
    // Explicit times are set because both files could share one timestamp; the newer must come
    // first.
    const auto now = fs::file_time_type::clock::now();
    fs::last_write_time(older, now - std::chrono::hours(2));
    fs::last_write_time(newer, now - std::chrono::hours(1));
    EXPECT_EQ(PathsOf(ClaimOrphanedRecoveryFiles(folder)), (std::vector<std::string>{newer, older}));
}

TEST_F(RecoveryFolder, BadOrphanIsMovedAsideAndNotOfferedAgain)
{
    const std::string orphan = LeaveOrphan(folder, "a.kvo", 1);
    // Garbage in place of the file makes Read report NotARecoveryFile.
    WriteBytes(orphan, "damaged");
    auto claimed = ClaimOrphanedRecoveryFiles(folder);
    ASSERT_EQ(claimed.size(), 1u);
    EXPECT_EQ(claimed[0].Read().Fault, RecoveryFault::NotARecoveryFile);
    const std::string aside = claimed[0].MoveAside();
    EXPECT_TRUE(aside.starts_with(orphan + ".bad-")) << aside;
    EXPECT_TRUE(ClaimOrphanedRecoveryFiles(folder).empty());
    // Only the moved-aside file remains; the orphan's lock is gone too.
    EXPECT_EQ(Entries(folder), std::set<std::string>{fs::path(aside).filename().string()});
}

TEST_F(RecoveryFolder, EditorWithoutUnsavedWorkLeavesNothing)
{
    {
        RecoverySlot slot(folder);
        slot.Write("a.kvo", PatternBank(1));
        // After Remove and destruction the slot leaves not even its lock.
        slot.Remove(); // saved
    }
    EXPECT_TRUE(Entries(folder).empty());

    // Lock files of editors that ended without tidying up are tidied by the next one;
    // the lock of a running editor is left alone.
    RecoverySlot running(folder);
    // A lock whose owner is gone; the claim pass deletes it while keeping running's lock.
    WriteBytes(folder + "/recovery-1-dead.lock", "");
    EXPECT_TRUE(ClaimOrphanedRecoveryFiles(folder).empty());
    EXPECT_EQ(Entries(folder), std::set<std::string>{fs::path(running.Path()).stem().string() + ".lock"});
}

TEST_F(RecoveryFolder, FolderThatCannotBeMadeIsReported)
{
    WriteBytes(dir / "file", "");
    try {
        // The folder would have to be made under a regular file, which cannot work.
        RecoverySlot slot(dir / "file/korvo");
        FAIL() << "no error";
    } catch (const SceneFileError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot use the recovery folder " + (dir / "file/korvo") + ": Invalid filename");
    }
    // A missing folder yields no claims rather than an error.
    EXPECT_TRUE(ClaimOrphanedRecoveryFiles(dir / "missing").empty());
}

// One end of a pipe pair for talking to a forked editor.
struct Pipe {
    // fds[0] is the read end and fds[1] the write end.
    Pipe() { EXPECT_EQ(pipe(fds), 0); }
    ~Pipe()
    {
        close(fds[0]);
        close(fds[1]);
    }
    void Send(char c) { EXPECT_EQ(write(fds[1], &c, 1), 1); }
    char Receive()
    {
        char c = 0;
        // Gives '\0' at end of input or on error, which the caller treats as a failure.
        return read(fds[0], &c, 1) == 1 ? c : '\0';
    }
    int fds[2];
};

// Kills the forked editor when the test ends early.
struct ChildGuard {
    // pid -1 means there is no child to end; otherwise it is killed and reaped so no zombie
    // remains.
    ~ChildGuard()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    pid_t pid = -1;
};

TEST_F(RecoveryFolder, EditorInAnotherProcessIsOwnerUntilItDies)
{
    Pipe ready;
    Pipe never; // the child waits on it until it is killed
    ChildGuard child;
    child.pid = fork();
    // The child ends with _exit, so its copies of the guards, pipes and fixture are never
    // destroyed twice.
    if (child.pid == 0) {
        std::optional<RecoverySlot> slot;
        try {
            // Built inside try, so any failure is reported as 'e' instead of leaving the parent
            // waiting.
            slot.emplace(folder);
            slot->Write("child.kvo", PatternBank(9));
            ready.Send('w');
        } catch (...) {
            ready.Send('e');
        }
        // Nothing is ever written to never, and this process still holds its write end, so the
        // read blocks until the kill.
        never.Receive(); // holds the slot until killed
        _exit(0);
    }
    // Anything but 'w' means the child has no file to claim.
    ASSERT_EQ(ready.Receive(), 'w');
    EXPECT_TRUE(ClaimOrphanedRecoveryFiles(folder).empty()) << "the child is running";

    kill(child.pid, SIGKILL);
    // Resetting pid to -1 stops the guard from killing and waiting again.
    waitpid(std::exchange(child.pid, -1), nullptr, 0);
    auto claimed = ClaimOrphanedRecoveryFiles(folder);
    ASSERT_EQ(claimed.size(), 1u);
    const auto read = claimed[0].Read();
    ASSERT_TRUE(read.Contents) << read.Message;
    EXPECT_EQ(read.Contents->FileName, "child.kvo");

    // While this process holds the claim, another starting editor does not get it.
    EXPECT_EQ(test::RunInChild([&] { return std::to_string(ClaimOrphanedRecoveryFiles(folder).size()); }), "0");
    // Destroying the claims releases them, so the next process gets the one file.
    claimed.clear();
    EXPECT_EQ(test::RunInChild([&] { return std::to_string(ClaimOrphanedRecoveryFiles(folder).size()); }), "1");
}

} // namespace
} // namespace korvo
