#pragma once
// Turns the packets drained from the input stream into messages, on the
// listener's thread: running status and a system exclusive in several packets
// are followed from one packet to the next; a packet cut short in the store
// counts with the length it arrived with.

#include "device/InputStream.h"
#include "editor/MidiMessage.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace korvo {

struct ReceivedMessage {
    MidiMessage Message;
    std::chrono::steady_clock::time_point Arrival;
    // Packets lost for want of room just before this message (a flood).
    std::uint64_t LostBefore = 0;
};

// The time of day an arrival time stands for.
inline std::chrono::system_clock::time_point TimeOfDayOf(std::chrono::steady_clock::time_point arrival)
{
    return std::chrono::system_clock::now() -
           std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::steady_clock::now() - arrival);
}

class InputDecoder {
public:
    // Appends the messages the packet completes.
    void Take(const InputPacket& packet, std::vector<ReceivedMessage>& out);

    // Drains the stream through Take; the messages it brought.
    std::vector<ReceivedMessage> DrainFrom(InputStream& stream);

    // Forgets a message under way (when the input is closed or reopened).
    void Reset() { reader_ = {}; }

private:
    MidiMessageReader reader_;
    std::vector<MidiMessage> scratch_;
    std::uint64_t lost_ = 0; // told with the next message that comes out
};

} // namespace korvo
