#pragma once
// Hands the messages the MIDI service's thread receives to the handler of the
// input open now. Delivery takes no lock and never waits: a close clears the
// handler and then waits only for a delivery already under way, which never
// blocks, so that the handler and what it uses may go right after.

#include "device/MidiPorts.h"

#include <atomic>
#include <cstdint>
#include <span>
#include <thread>

namespace korvo {

class InputDispatch {
public:
    // What one open input receives: messages from its source only, once started.
    struct Session {
        MidiInHandler handler;
        std::uint64_t source = 0; // the service's address of the port it listens to
        std::atomic<bool> started{false};
    };

    // On the service's thread.
    void Deliver(std::uint64_t source, std::span<const std::uint8_t> bytes) noexcept
    {
        busy_.fetch_add(1); // sequentially consistent with the close below
        const Session* session = current_.load();
        if (session && session->source == source && session->started.load(std::memory_order_acquire))
            session->handler(bytes);
        busy_.fetch_sub(1);
    }

    void Install(Session* session) { current_.store(session); }

    // From here on the session's handler is never called.
    void Remove(Session* session)
    {
        current_.compare_exchange_strong(session, nullptr);
        while (busy_.load() != 0)
            std::this_thread::yield();
    }

private:
    std::atomic<Session*> current_{nullptr};
    std::atomic<int> busy_{0};
};

} // namespace korvo
