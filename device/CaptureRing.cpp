/*
 * Captures incoming short messages into the 16-slot ring on the input's thread, and counts for the
 * waiting thread how many have arrived since a mark. A packet is packed into one word and
 * filtered, then stored, published by a release store of the index, and announced through Arrival.
 */
#include "device/CaptureRing.h"

namespace korvo {

void MidiInCallback(CaptureRing& ring, std::uint32_t message)
{
    if (IsRealTimeMessage(message))
        return;
    const int index = ring.CaptureIndex.load(std::memory_order_relaxed) & (CaptureRingSize - 1);
    ring.Slots[static_cast<std::size_t>(index)].store(message, std::memory_order_relaxed);
    const int next = (index + 1) & (CaptureRingSize - 1);
    // Publishes the slot: whoever sees the new index also sees the message.
    ring.CaptureIndex.store(next, std::memory_order_release);
    // Clears the next two slots, so a reader looking past the published count finds 0 there rather
    // than a message from 16 captures ago.
    ring.Slots[static_cast<std::size_t>(next)].store(0, std::memory_order_relaxed);
    ring.Slots[static_cast<std::size_t>((next + 1) & (CaptureRingSize - 1))].store(0, std::memory_order_relaxed);
    ring.Arrival.Notify();
}

void MidiInCallback(CaptureRing& ring, std::span<const std::uint8_t> bytes)
{
    if (bytes.empty() || bytes.size() > 3 || bytes[0] == 0xF0)
        return;
    std::uint32_t message = 0;
    // The first byte goes lowest, so 0x90 0x3C 0x7F packs to 0x7F3C90 and the status byte is the
    // one IsRealTimeMessage tests.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        message |= std::uint32_t{bytes[i]} << (8 * i);
    MidiInCallback(ring, message);
}

int CapturedSince(const CaptureRing& ring, int mark)
{
    // Adding 16 before masking keeps the count non-negative across the wrap: an index of 2 with a
    // mark of 14 gives 4.
    return (ring.CaptureIndex.load(std::memory_order_acquire) + CaptureRingSize - mark) & (CaptureRingSize - 1);
}

} // namespace korvo
