#pragma once
// Finding the controller among all pairs of MIDI output and input devices.

#include "device/CaptureRing.h"
#include "device/InputTap.h"
#include "device/LinkResult.h"
#include "device/MidiPorts.h"
#include "device/ReplyWait.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvo {

// An output and an input by the MIDI service's names.
struct DevicePair {
    std::string Output;
    std::string Input;

    bool Empty() const { return Output.empty() || Input.empty(); }
    bool operator==(const DevicePair&) const = default;
};

// The output and input device held open between searches; either may be empty.
struct DeviceHandles {
    std::unique_ptr<MidiOutput> MidiOutHandle;
    std::unique_ptr<MidiInput> MidiInHandle;
    DevicePair Names; // of the devices held open
};

// The ports a search tries, in the service's order: every listed port but this
// program's own.
std::vector<std::string> DevicePorts(const std::vector<MidiPortInfo>& ports);

// Searches the devices of the MIDI service (see DevicePorts). When both names of
// the remembered pair are listed (under MidiPorts::ListedName), that pair is
// tried first; then output 0 with inputs 0, 1, ..., output 1 with every input, and
// so on, skipping the remembered pair; then, listed again, the pairs of ports
// that appeared meanwhile, until a listing brings no new pair. An output whose
// handshake came back as it was sent (CmdIdentify and IdentifyMarker: a wire
// back, or "Midi Through", which echoes everything) is a loop-back and is not
// tried with the inputs after: nothing it is sent reaches a controller. On each pair: take the mark, send
// CmdIdentify and IdentifyMarker, and accept the pair when the two messages
// captured after the mark are the echo of CmdIdentify and expectedReply. The mark
// comes before CmdIdentify, so that a controller that echoes it before
// IdentifyMarker is sent is found too.
//
// Every input opened captures into ring and, with a tap, passes what it brings
// to the tap too (which lets it through only while its listener listens and no
// search or transfer pauses it).
//
// Ok: the pair is held open in handles (its input capturing into ring) and named
// in handles.Names. DeviceNotFound: CmdEnd went to the last output opened, and the
// last devices opened stay open; the result tells how many pairs were tried on
// which service. NoMidiService: no service could be opened.
// Cancelled: the search stopped before the next pair, nothing more was sent. The
// held devices are closed before others of their kind are opened, so at most one
// of each is ever open.
LinkResult FindDevice(MidiPorts& ports, DeviceHandles& handles, CaptureRing& ring, std::uint32_t expectedReply,
                      const DevicePair& remembered = {}, const WaitLimits& limits = {}, InputTap* tap = nullptr);

} // namespace korvo
