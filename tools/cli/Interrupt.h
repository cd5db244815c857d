#pragma once
// Ctrl+C (SIGINT) and SIGTERM while the controller is used: the handler only
// sets the link's cancel flag; the link sends nothing more once it is set, and
// no file is written.

#include <atomic>

namespace korvo::cli {

// Installs the handler that sets cancel while the object lives; the earlier
// handlers come back afterwards. cancel outlives the object.
class InterruptGuard {
public:
    explicit InterruptGuard(std::atomic<bool>& cancel);
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;
};

// Holds SIGINT and SIGTERM back while the object lives (a file being replaced);
// one that arrived meanwhile takes effect afterwards.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;
};

} // namespace korvo::cli
