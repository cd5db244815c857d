/*
 * Starts a helper program in a forked child and stops it with signals, optionally reading its
 * standard output through a pipe. StartChildProcess does the fork and exec, and the constructor
 * passes it a prepare step that points standard input and error at /dev/null and standard output
 * at the pipe or /dev/null. ReadLine keeps raw reads in pending_ and hands out whole lines;
 * WaitForLine calls it under one overall deadline. Running and Stop share reaped_, so the child is
 * waited for only once.
 */
#include "tools/testbed/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace korvo::testbed {

pid_t StartChildProcess(const std::vector<std::string>& argv, const std::function<bool()>& prepare)
{
    // The pointers borrow argv's strings, and the closing null entry ends the list as exec
    // requires.
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // Taken before the fork so the child can tell whether the starter died before prctl took
    // effect, when the death signal would never come.
    const pid_t parent = getpid();

    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        // Dies with the starter, whatever happens to it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent || !prepare())
            _exit(127);
        execvp(args[0], args.data());
        // Reached only when execvp failed.
        _exit(127);
    }
    return pid;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, bool captureOutput)
{
    int fds[2] = {-1, -1};
    // O_CLOEXEC closes both pipe ends at exec; dup2 gives the program a copy without that flag, so
    // it holds only its standard output.
    if (captureOutput && pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    pid_ = StartChildProcess(argv, [&] {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(captureOutput ? fds[1] : null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        return true;
    });
    if (captureOutput) {
        // Without closing this write end, read would never return end of file after the child
        // exits.
        close(fds[1]);
        output_ = fds[0];
    }
}

ChildProcess::~ChildProcess()
{
    Stop();
    if (output_ >= 0)
        close(output_);
}

bool ChildProcess::Running()
{
    if (reaped_)
        return false;
    int status = 0;
    // WNOHANG returns 0 while the child runs; once reaped, the id cannot be waited for again, so
    // reaped_ remembers it.
    if (waitpid(pid_, &status, WNOHANG) == pid_)
        reaped_ = true;
    return !reaped_;
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Whole lines already buffered are returned before any new read, so one chunk holding
        // several lines serves several calls.
        const auto eol = pending_.find('\n');
        if (eol != std::string::npos) {
            std::string line = pending_.substr(0, eol);
            pending_.erase(0, eol + 1);
            return line;
        }
        if (output_ < 0)
            return std::nullopt;
        // Recomputed on each pass, so the total wait stays within timeout: with 1000 ms, a partial
        // chunk after 400 ms leaves 600 ms for the next poll.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd p{output_, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return std::nullopt;
        char chunk[512];
        const ssize_t n = read(output_, chunk, sizeof chunk);
        // A trailing piece without a line feed stays in pending_ and is not returned.
        if (n <= 0)
            return std::nullopt; // the program has ended
        pending_.append(chunk, static_cast<std::size_t>(n));
    }
}

bool ChildProcess::WaitForLine(const std::string& text, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // Clamped to zero so ReadLine can still hand out a line already buffered after the
        // deadline.
        const auto line = ReadLine(std::max(left, std::chrono::milliseconds(0)));
        if (!line)
            return false;
        if (line->find(text) != std::string::npos)
            return true;
    }
}

void ChildProcess::Stop(std::chrono::milliseconds grace)
{
    // Returns at once after the child has been reaped, so the destructor's call after an explicit
    // Stop does nothing.
    if (pid_ <= 0 || reaped_)
        return;
    kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + grace;
    while (Running()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            reaped_ = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace korvo::testbed
