#pragma once
// Wakes the thread that waits for replies when the input callback has captured a
// message, or when the wait is to be cancelled.
//
// A binary semaphore with a flag in front: Notify releases it only when no
// notification is pending, so that a flood of messages never takes the
// semaphore past its maximum (which std::counting_semaphore leaves undefined).
// Notify never blocks and never allocates, so the MIDI service's thread may call
// it from the input callback.

#include <atomic>
#include <chrono>
#include <semaphore>

namespace korvo {

class ArrivalSignal {
public:
    void Notify() noexcept
    {
        if (!pending_.exchange(true, std::memory_order_acq_rel))
            semaphore_.release();
    }

    // Forgets the notification nobody waited for, so that the next wait sleeps
    // until something new happens.
    void Drain() noexcept
    {
        if (semaphore_.try_acquire())
            pending_.exchange(false, std::memory_order_acq_rel);
    }

    // Sleeps until a notification or the deadline; false at the deadline. What
    // was captured before a true return is seen by the caller.
    bool WaitUntil(std::chrono::steady_clock::time_point deadline) noexcept
    {
        if (!semaphore_.try_acquire_until(deadline))
            return false;
        pending_.exchange(false, std::memory_order_acq_rel);
        return true;
    }

private:
    std::atomic<bool> pending_{false};
    std::binary_semaphore semaphore_{0};
};

} // namespace korvo
