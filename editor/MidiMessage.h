#pragma once
// MIDI messages as they arrive from the controller's input, and the reader that
// cuts incoming bytes into them. The reader keeps running status: a message that
// starts with a data byte takes the status of the last channel message. Real-time
// bytes come out as messages of their own wherever they stand, without disturbing
// the message around them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace korvo {

enum class MidiKind {
    NoteOff, NoteOn, PolyPressure, ControlChange, ProgramChange, ChannelPressure, PitchBend,
    SystemExclusive, TimeCode, SongPosition, SongSelect, TuneRequest,
    EndOfExclusive, // an F7 with no system exclusive open
    Clock, Start, Continue, Stop, ActiveSensing, Reset,
    Undefined,      // the status bytes F4, F5, F9 and FD
    StrayData,      // data bytes with no status to belong to
};

struct MidiMessage {
    MidiKind kind = MidiKind::StrayData;
    std::uint8_t status = 0; // 0 for stray data
    int data1 = -1;          // -1 when the message has no such byte, or it is missing
    int data2 = -1;
    std::size_t length = 0;  // bytes received, status included (all of a system exclusive)
    bool complete = true;    // false: a message cut short, or a system exclusive without its F7

    // 1..16 for a channel message, 0 for the others.
    int Channel() const { return status >= 0x80 && status < 0xF0 ? (status & 0x0F) + 1 : 0; }
};

// The bytes a message of this status takes, status included; 0 for system
// exclusive, whose length is its own; 1 for a data byte (a stray one).
int MidiMessageLength(std::uint8_t status);

// The kind a status byte starts (a data byte: StrayData).
MidiKind KindOfStatus(std::uint8_t status);

// Clock and active sensing, which a monitor can hide.
bool IsClockOrSensing(const MidiMessage& m);

// A short message in the packed form of the input handler (status in bits 0-7,
// data 1 in bits 8-15, data 2 in bits 16-23), taking the bytes its status needs.
MidiMessage ShortMessageOf(std::uint32_t packed);

class MidiMessageReader {
public:
    // Reads one packet of bytes as the MIDI service delivers it and appends the
    // messages it completes to out. A short message still unfinished at the end of
    // the packet comes out as cut short; a system exclusive stays open, since a
    // long one may come in several packets.
    void Read(std::span<const std::uint8_t> packet, std::vector<MidiMessage>& out);

    // Counts bytes of an open system exclusive that were not kept (the middle of a
    // long one, cut short to be stored); with none open, changes nothing.
    void SkipExclusiveBytes(std::size_t count);

    // Ends an open system exclusive (as one without its F7), e.g. when the input closes.
    void Flush(std::vector<MidiMessage>& out);

private:
    void Start(std::uint8_t status, std::vector<MidiMessage>& out);
    void EndPending(std::vector<MidiMessage>& out);

    MidiMessage pending_;     // the message being read
    bool reading_ = false;    // pending_ holds a started message
    std::uint8_t running_ = 0; // the status a data byte starts a message with; 0 for none
};

} // namespace korvo
