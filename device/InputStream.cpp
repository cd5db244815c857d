/*
 * Implements the one-writer, one-reader byte ring. Store appends a fixed header and the kept bytes
 * at head_; Drain reads them back from tail_, oldest first, and frees each packet's room before
 * handing it on. Positions only grow and are reduced modulo the ring's size at each copy, so a
 * header or a packet may wrap across the end. An eventfd, written once per batch, wakes the
 * reader.
 */
#include "device/InputStream.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace korvo {

struct InputStream::Header {
    std::uint32_t kept;    // bytes that follow the header
    std::uint32_t arrived; // bytes that arrived (clamped to 32 bits)
    std::int64_t arrival;  // steady clock ticks
    std::uint64_t droppedBefore;
};

// The header is 24 bytes, and the ring is at least 64 bytes, so size_ / 2 - sizeof(Header) is at
// least 8 and the clamp's range is valid; with capacity 64, at most 8 bytes are kept per packet.
InputStream::InputStream(std::size_t capacity, std::size_t mostKept)
    : size_(std::max<std::size_t>(capacity, 64)),
      ring_(new std::uint8_t[size_]),
      mostKept_(std::clamp<std::size_t>(mostKept, 2, size_ / 2 - sizeof(Header)))
{
    // Drain resizes scratch_ to at most mostKept_, so it never reallocates after this.
    scratch_.reserve(mostKept_);
    // On failure wake_ stays -1; every use checks it, and the reader then has to poll.
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

InputStream::~InputStream()
{
    if (wake_ >= 0)
        close(wake_);
}

void InputStream::Write(std::uint64_t at, const void* data, std::size_t size) noexcept
{
    // Example: with size_ 64, at 60 and size 10, 4 bytes go to indexes 60-63 and the other 6 go to
    // index 0 onward.
    const std::size_t start = static_cast<std::size_t>(at % size_);
    const std::size_t first = std::min(size, size_ - start);
    std::memcpy(ring_.get() + start, data, first);
    std::memcpy(ring_.get(), static_cast<const std::uint8_t*>(data) + first, size - first);
}

void InputStream::Read(std::uint64_t at, void* data, std::size_t size) const
{
    const std::size_t start = static_cast<std::size_t>(at % size_);
    const std::size_t first = std::min(size, size_ - start);
    std::memcpy(data, ring_.get() + start, first);
    std::memcpy(static_cast<std::uint8_t*>(data) + first, ring_.get(), size - first);
}

bool InputStream::Store(std::span<const std::uint8_t> bytes, std::chrono::steady_clock::time_point arrival) noexcept
{
    if (bytes.empty())
        return true;
    const std::size_t kept = std::min(bytes.size(), mostKept_);
    const std::uint64_t head = head_.load(std::memory_order_relaxed);
    const std::uint64_t tail = tail_.load(std::memory_order_acquire);
    // Free room is size_ minus the bytes in use; the header and the kept bytes must fit together,
    // or the packet is dropped.
    if (size_ - (head - tail) < sizeof(Header) + kept) {
        ++droppedSinceStored_;
        dropped_.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    const Header header{static_cast<std::uint32_t>(kept),
                        static_cast<std::uint32_t>(std::min<std::size_t>(bytes.size(), UINT32_MAX)),
                        arrival.time_since_epoch().count(), droppedSinceStored_};
    Write(head, &header, sizeof header);
    if (kept == bytes.size()) {
        Write(head + sizeof header, bytes.data(), kept);
    } else {
        // The first bytes and the last: a cut system exclusive still ends with F7.
        Write(head + sizeof header, bytes.data(), kept - 1);
        Write(head + sizeof header + kept - 1, &bytes.back(), 1);
    }
    // The count is cleared only once a packet is stored, so drops ride in the header of the next
    // packet that fits.
    droppedSinceStored_ = 0;
    head_.store(head + sizeof header + kept); // sequentially consistent with the reader's clearing of signalled_
    // Only the first store after a Drain clears signalled_ writes to the eventfd.
    if (!signalled_.exchange(true) && wake_ >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = write(wake_, &one, sizeof one);
    }
    return true;
}

std::size_t InputStream::Drain(const std::function<void(const InputPacket&)>& take)
{
    // Clearing before loading head_ means a store landing after that load sets the flag again and
    // signals the next drain.
    signalled_.store(false);
    if (wake_ >= 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] const auto read = ::read(wake_, &count, sizeof count);
    }
    const std::uint64_t head = head_.load();
    std::uint64_t tail = tail_.load(std::memory_order_relaxed);
    std::size_t packets = 0;
    while (tail != head) {
        Header header{};
        Read(tail, &header, sizeof header);
        scratch_.resize(header.kept);
        Read(tail + sizeof header, scratch_.data(), header.kept);
        tail += sizeof header + header.kept;
        // Frees the room before the reader's work, so the writer can go on meanwhile.
        tail_.store(tail, std::memory_order_release);
        InputPacket packet;
        packet.Bytes = scratch_;
        packet.ArrivedLength = header.arrived;
        packet.Arrival = std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(header.arrival));
        packet.DroppedBefore = header.droppedBefore;
        ++packets;
        // Discard passes no function; the packets are still read and their room freed.
        if (take)
            take(packet);
    }
    return packets;
}

void InputStream::Discard() { Drain({}); }

void InputStream::Prefault()
{
    if (prefaulted_)
        return;
    // A write to each page makes the system supply it; the bytes stay as they are.
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    volatile std::uint8_t* bytes = ring_.get();
    for (std::size_t i = 0; i < size_; i += page)
        bytes[i] = bytes[i];
    prefaulted_ = true;
}

} // namespace korvo
