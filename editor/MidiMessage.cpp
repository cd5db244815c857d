/*
 * Classifies status bytes by length and kind, and cuts byte streams into MidiMessage values.
 * MidiMessageReader::Read walks each byte: real-time bytes come out at once, and status bytes end
 * any pending message and Start a new one. Data bytes fill pending_, or, with nothing open, start
 * a message from running_ or become stray data. EndPending closes what is open as cut short, and
 * ShortMessageOf reuses a reader for one packed message.
 */
#include "editor/MidiMessage.h"

#include <array>

namespace korvo {

int MidiMessageLength(std::uint8_t status)
{
    if (status < 0x80)
        return 1;
    if (status < 0xF0)
        return (status & 0xE0) == 0xC0 ? 2 : 3; // program change and channel pressure carry one data byte
    switch (status) {
    case 0xF0:
        return 0;
    case 0xF1:
    case 0xF3:
        return 2;
    case 0xF2:
        return 3;
    default:
        // F4 to FF apart from F7, real-time bytes included, stand alone as one byte.
        return 1;
    }
}

MidiKind KindOfStatus(std::uint8_t status)
{
    using K = MidiKind;
    if (status < 0x80)
        return K::StrayData;
    if (status < 0xF0) {
        static constexpr std::array<K, 7> ChannelKinds = {K::NoteOff,       K::NoteOn,          K::PolyPressure,
                                                          K::ControlChange, K::ProgramChange, K::ChannelPressure,
                                                          K::PitchBend};
        // Example: 0x93 shifts to 9, index 1, Note On on channel 4; 0xE0 gives index 6, Pitch
        // Bend.
        return ChannelKinds[static_cast<std::size_t>((status >> 4) - 8)];
    }
    static constexpr std::array<K, 16> SystemKinds = {
        K::SystemExclusive, K::TimeCode, K::SongPosition, K::SongSelect, K::Undefined, K::Undefined,
        K::TuneRequest,     K::EndOfExclusive, K::Clock, K::Undefined,  K::Start,     K::Continue,
        K::Stop,            K::Undefined,      K::ActiveSensing, K::Reset};
    // The low nibble indexes the system statuses F0 to FF in order.
    return SystemKinds[status & 0x0F];
}

bool IsClockOrSensing(const MidiMessage& m)
{
    return m.kind == MidiKind::Clock || m.kind == MidiKind::ActiveSensing;
}

MidiMessage ShortMessageOf(std::uint32_t packed)
{
    const std::array<std::uint8_t, 3> bytes = {static_cast<std::uint8_t>(packed),
                                               static_cast<std::uint8_t>(packed >> 8),
                                               static_cast<std::uint8_t>(packed >> 16)};
    const int length = MidiMessageLength(bytes[0]);
    MidiMessageReader reader;
    std::vector<MidiMessage> messages;
    // F0 has length 0, so only its status byte is passed and the open system exclusive comes out
    // of Flush as one without its F7. Every path through Read and Flush emits at least one
    // message, and the first is the one the low byte starts.
    reader.Read(std::span(bytes).first(static_cast<std::size_t>(length == 0 ? 1 : length)), messages);
    reader.Flush(messages);
    return messages.front();
}

void MidiMessageReader::Read(std::span<const std::uint8_t> packet, std::vector<MidiMessage>& out)
{
    for (const std::uint8_t b : packet) {
        if (b >= 0xF8) {
            // A real-time byte leaves pending_, reading_ and running_ untouched, so a message
            // around it continues.
            out.push_back({KindOfStatus(b), b, -1, -1, 1, true});
        } else if (b == 0xF7) {
            if (reading_ && pending_.kind == MidiKind::SystemExclusive) {
                ++pending_.length;
                pending_.complete = true;
                out.push_back(pending_);
                reading_ = false;
            } else {
                EndPending(out);
                out.push_back({MidiKind::EndOfExclusive, b, -1, -1, 1, true});
            }
            // Any F7 ends running status.
            running_ = 0;
        } else if (b >= 0x80) {
            EndPending(out);
            Start(b, out);
        } else if (reading_) {
            ++pending_.length;
            // System exclusive and stray data only count their bytes; stray data keeps its first
            // byte in data1.
            if (pending_.kind == MidiKind::SystemExclusive || pending_.kind == MidiKind::StrayData)
                continue;
            (pending_.data1 < 0 ? pending_.data1 : pending_.data2) = b;
            if (pending_.length == static_cast<std::size_t>(MidiMessageLength(pending_.status))) {
                out.push_back(pending_);
                reading_ = false;
            }
        } else if (running_ != 0) {
            // Under running status the status byte is implied, so length starts at 2 as if it had
            // come. Example: 90 3C 64 3E 64 yields two Note Ons on channel 1.
            Start(running_, out);
            pending_.data1 = b;
            pending_.length = 2;
            if (MidiMessageLength(running_) == 2) {
                out.push_back(pending_);
                reading_ = false;
            }
        } else {
            // A data byte with no status and no running status starts a stray-data run that the
            // following data bytes join.
            pending_ = {MidiKind::StrayData, 0, b, -1, 1, true};
            reading_ = true;
        }
    }
    // Short messages never carry over to the next packet; only a system exclusive stays open.
    if (reading_ && pending_.kind != MidiKind::SystemExclusive)
        EndPending(out);
}

void MidiMessageReader::SkipExclusiveBytes(std::size_t count)
{
    if (reading_ && pending_.kind == MidiKind::SystemExclusive)
        pending_.length += count;
}

void MidiMessageReader::Flush(std::vector<MidiMessage>& out)
{
    EndPending(out);
}

void MidiMessageReader::Start(std::uint8_t status, std::vector<MidiMessage>& out)
{
    // A system exclusive counts as incomplete until its F7 arrives.
    pending_ = {KindOfStatus(status), status, -1, -1, 1, status != 0xF0};
    // System messages end running status; channel messages set it.
    running_ = status < 0xF0 ? status : 0;
    reading_ = true;
    // One-byte statuses such as F6 come out as soon as they arrive.
    if (MidiMessageLength(status) == 1) {
        out.push_back(pending_);
        reading_ = false;
    }
}

void MidiMessageReader::EndPending(std::vector<MidiMessage>& out)
{
    if (!reading_)
        return;
    // Stray data has no expected length, so it stays complete when it ends.
    if (pending_.kind != MidiKind::StrayData)
        pending_.complete = false;
    out.push_back(pending_);
    reading_ = false;
}

} // namespace korvo
