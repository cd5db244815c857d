/*
 * Runs a command-line program as a child process inside a given folder and collects what it
 * writes. The constructor first makes two temporary files. It then starts the child with a setup
 * step that enters the folder, points HOME and the XDG config, data and cache variables into it,
 * reads stdin from /dev/null, and sends stdout and stderr to those files. WaitForError polls the
 * stderr file while the child runs. Wait polls until the child ends, or kills it at the timeout,
 * and then reads both files. The reaped_ flag, shared by Wait, Signal and the destructor, keeps
 * them from signalling or waiting on a child that was already reaped.
 */
#include "RunProgram.h"

#include "tools/testbed/ChildProcess.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace korvo::test {

namespace {

// Reads the whole file as bytes. A file that can't be opened gives an empty string, so the polling
// callers just see no text yet.
std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string TempFile()
{
    std::string path = (std::filesystem::temp_directory_path() / "korvo-run-XXXXXX").string();
    // mkstemp creates the file and writes its unique name over the XXXXXX in place. Only the path
    // is kept, so the descriptor is closed at once.
    const int fd = mkstemp(path.data());
    if (fd < 0)
        throw std::runtime_error("mkstemp failed");
    close(fd);
    return path;
}

} // namespace

RunningProgram::RunningProgram(const std::vector<std::string>& argv, const std::filesystem::path& folder)
    : outPath_(TempFile()), errPath_(TempFile())
{
    const std::string home = folder.string();
    pid_ = testbed::StartChildProcess(argv, [&] {
        if (chdir(home.c_str()) != 0)
            return false;
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(outPath_.c_str(), O_WRONLY | O_TRUNC);
        const int err = open(errPath_.c_str(), O_WRONLY | O_TRUNC);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        return true;
    });
}

RunningProgram::~RunningProgram()
{
    // An unreaped child is killed and waited for, so it neither outlives the test nor stays a
    // zombie. The two files are removed either way.
    if (!reaped_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    unlink(outPath_.c_str());
    unlink(errPath_.c_str());
}

void RunningProgram::Signal(int signal)
{
    if (!reaped_)
        kill(pid_, signal);
}

bool RunningProgram::WaitForError(const std::string& text, std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (Slurp(errPath_).find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

ProgramResult RunningProgram::Wait(std::chrono::seconds timeout)
{
    ProgramResult result;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (!reaped_) {
        // With WNOHANG, waitpid returns 0 while the child runs, so the loop polls every 5 ms.
        // result.status is set only on a normal exit, not when a signal ended the child.
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            reaped_ = true;
            if (WIFEXITED(status))
                result.status = WEXITSTATUS(status);
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            reaped_ = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    result.out = Slurp(outPath_);
    result.err = Slurp(errPath_);
    return result;
}

} // namespace korvo::test
