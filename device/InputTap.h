#pragma once
// The switch between the link's open input and its listener (Live View, the MIDI
// Monitor, korvo-cli monitor): while a listener has it open and no search or
// transfer runs, every packet the input brings goes into the stream, whatever its
// length or kind. Searches and transfers pause it, so their replies never reach a
// listener and a listener never disturbs them.
//
// The input's handler calls Pass on the MIDI service's thread; the rest is for
// the listener's thread and the link's commands.

#include "device/InputStream.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <span>

namespace korvo {

struct InputTap {
    InputStream Stream;
    // Set by the listener while it wants messages.
    std::atomic<bool> Listening{false};
    // Searches and transfers under way.
    std::atomic<int> Pauses{0};

    // On the MIDI service's thread: only stores and signals.
    void Pass(std::span<const std::uint8_t> bytes) noexcept
    {
        if (Listening.load(std::memory_order_acquire) && Pauses.load(std::memory_order_acquire) == 0)
            Stream.Store(bytes, std::chrono::steady_clock::now());
    }
};

// Pauses the tap for its lifetime.
class TapPause {
public:
    explicit TapPause(InputTap& tap) : tap_(tap) { tap_.Pauses.fetch_add(1); }
    ~TapPause() { tap_.Pauses.fetch_sub(1); }
    TapPause(const TapPause&) = delete;
    TapPause& operator=(const TapPause&) = delete;

private:
    InputTap& tap_;
};

} // namespace korvo
