/*
 * Runs each drained packet through one reader that keeps running status and an unfinished system
 * exclusive from packet to packet. Each message it completes is tagged with its packet's arrival
 * time and with the losses counted since the last message.
 */
#include "device/InputDecoder.h"

namespace korvo {

void InputDecoder::Take(const InputPacket& packet, std::vector<ReceivedMessage>& out)
{
    scratch_.clear();
    if (packet.Cut() && !packet.Bytes.empty()) {
        // The store kept the start and the last byte.
        reader_.Read(packet.Bytes.first(packet.Bytes.size() - 1), scratch_);
        // Accounts for the bytes the store cut out between the kept start and the kept final byte.
        reader_.SkipExclusiveBytes(packet.ArrivedLength - packet.Bytes.size());
        reader_.Read(packet.Bytes.last(1), scratch_);
    } else {
        reader_.Read(packet.Bytes, scratch_);
    }
    lost_ += packet.DroppedBefore;
    for (const MidiMessage& m : scratch_) {
        out.push_back({m, packet.Arrival, lost_});
        // Losses are reported once, with the first message after them; a packet that completes
        // nothing carries them on.
        lost_ = 0;
    }
}

std::vector<ReceivedMessage> InputDecoder::DrainFrom(InputStream& stream)
{
    std::vector<ReceivedMessage> messages;
    stream.Drain([&](const InputPacket& packet) { Take(packet, messages); });
    return messages;
}

} // namespace korvo
