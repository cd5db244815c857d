#pragma once
// The store between the MIDI service's thread and one reader on another thread
// (the window's, or korvo-cli's main thread): every packet of bytes the
// controller's input brings, with the time it arrived.
//
// One writer, one reader, no lock. Store copies the packet into a ring of bytes
// made at construction and never waits: when the ring is full the packet is
// dropped and counted, and the next packet stored carries that count. A packet
// longer than the most a packet may keep is kept as its first bytes and its last
// one (the F7 of a long system exclusive), with the length it arrived with.
//
// The ring is taken from the system untouched, so that a program that never
// listens keeps none of it in memory; Prefault brings it in before listening.
//
// The reader is woken through WakeDescriptor, a file descriptor that turns
// readable when something was stored since the last Drain; it is signalled once
// per batch, not per packet, so a flood costs one system call per drain.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace korvo {

struct InputPacket {
    std::span<const std::uint8_t> Bytes; // what was kept; valid during the drain's call only
    std::size_t ArrivedLength = 0;       // bytes that arrived; more than Bytes.size() when cut
    std::chrono::steady_clock::time_point Arrival;
    std::uint64_t DroppedBefore = 0;     // packets dropped, for want of room, just before this one

    bool Cut() const { return ArrivedLength > Bytes.size(); }
};

class InputStream {
public:
    static constexpr std::size_t DefaultCapacity = std::size_t{1} << 20;
    static constexpr std::size_t DefaultMostKept = std::size_t{1} << 16;

    // capacity: the ring's bytes; mostKept: the most bytes one packet keeps (at
    // least 2, and well below capacity).
    explicit InputStream(std::size_t capacity = DefaultCapacity, std::size_t mostKept = DefaultMostKept);
    ~InputStream();
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;

    // On the writer's thread: false when the packet was dropped. Never blocks and
    // never allocates. An empty packet is ignored.
    bool Store(std::span<const std::uint8_t> bytes, std::chrono::steady_clock::time_point arrival) noexcept;

    // On the reader's thread: hands every packet stored so far to take, oldest
    // first, and returns how many.
    std::size_t Drain(const std::function<void(const InputPacket&)>& take);

    // Forgets what waits to be drained (on the reader's thread).
    void Discard();

    // On the reader's thread, before the writer may store: brings the ring's pages
    // into memory (the first time only), so that the writer never waits while the
    // system supplies one.
    void Prefault();

    // Readable while packets wait; -1 when the system gave none (then poll).
    int WakeDescriptor() const { return wake_; }

    // Packets dropped since construction.
    std::uint64_t Dropped() const { return dropped_.load(std::memory_order_relaxed); }

private:
    struct Header;

    void Write(std::uint64_t at, const void* data, std::size_t size) noexcept;
    void Read(std::uint64_t at, void* data, std::size_t size) const;

    std::size_t size_;
    std::unique_ptr<std::uint8_t[]> ring_; // not zeroed: untouched until Prefault or Store
    bool prefaulted_ = false;              // the reader's own
    std::size_t mostKept_;
    // Positions counted from the start, never wrapped: head_ - tail_ bytes are in use.
    std::atomic<std::uint64_t> head_{0}; // moved by the writer
    std::atomic<std::uint64_t> tail_{0}; // moved by the reader
    std::atomic<bool> signalled_{false};
    std::atomic<std::uint64_t> dropped_{0};
    std::uint64_t droppedSinceStored_ = 0; // the writer's own
    std::vector<std::uint8_t> scratch_;    // the reader's copy of one packet
    int wake_ = -1;
};

} // namespace korvo
