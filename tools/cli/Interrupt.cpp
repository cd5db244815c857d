/*
 * Implements the two guards. InterruptGuard points a process-wide atomic at the caller's cancel
 * flag and installs RaiseFlag for SIGINT and SIGTERM; its destructor restores the saved handlers,
 * then clears the pointer. SignalsHeld blocks both signals with sigprocmask and restores the saved
 * mask afterwards. The handler touches only lock-free atomics, as a signal handler must.
 */
#include "tools/cli/Interrupt.h"

#include <atomic>
#include <csignal>

namespace korvo::cli {

namespace {

// The flag the handler sets.
std::atomic<std::atomic<bool>*> cancelFlag{nullptr};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<std::atomic<bool>*>::is_always_lock_free,
              "the signal handler needs lock-free atomics");

struct sigaction previousInt, previousTerm;

void RaiseFlag(int)
{
    if (auto* flag = cancelFlag.load())
        flag->store(true);
}

sigset_t StopSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

sigset_t heldBefore;

} // namespace

InterruptGuard::InterruptGuard(std::atomic<bool>& cancel)
{
    // The pointer is stored before the handler is installed, so a signal right after sigaction
    // already finds the flag.
    cancelFlag.store(&cancel);
    struct sigaction action {};
    action.sa_handler = RaiseFlag;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
}

InterruptGuard::~InterruptGuard()
{
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
    cancelFlag.store(nullptr);
}

SignalsHeld::SignalsHeld()
{
    const sigset_t set = StopSignals();
    sigprocmask(SIG_BLOCK, &set, &heldBefore);
}

SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &heldBefore, nullptr); }

} // namespace korvo::cli
