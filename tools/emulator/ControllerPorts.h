#pragma once
// The emulated controller's side of the MIDI service: where the editor's messages
// arrive and where the answers go. Three kinds: virtual ports on JACK (RtMidi), a
// client of the ALSA sequencer with an input pool for floods and whole blocks, and
// the raw MIDI side of a kernel card (snd-virmidi), which makes the controller a
// kernel sequencer port as a USB controller is.

#include "device/ProtocolMessages.h"

#include <RtMidi.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace korvo {

// Called on the ports' own thread with every short message (status in bits 0-7,
// data1 in 8-15, data2 in 16-23); system exclusive is left out.
using ControllerMessageHandler = std::function<void(std::uint32_t message)>;

class ControllerPorts {
public:
    virtual ~ControllerPorts() = default;
    // A line for "ready: ...": what the editor sees of these ports.
    virtual std::string Description() const = 0;
    // Messages reach the handler from here on, until Stop.
    virtual void Start(ControllerMessageHandler handler) = 0;
    // Sends one short message; callers send one at a time. Blocks while the
    // service cannot take it (a raw MIDI buffer full) rather than dropping it.
    virtual bool Send(std::uint32_t message) = 0;
    // No handler call after this returns. The ports close with the object.
    virtual void Stop() = 0;
    // True once the device has gone (a raw MIDI card removed).
    virtual bool Lost() const { return false; }
};

// Virtual ports named name on the RtMidi API (JACK).
std::unique_ptr<ControllerPorts> OpenRtMidiControllerPorts(RtMidi::Api api, const std::string& name);
// One ALSA sequencer client named name, with one port for both directions.
std::unique_ptr<ControllerPorts> OpenAlsaSequencerControllerPorts(const std::string& name);
// The raw MIDI device (an alsa-lib name such as hw:1,0, or /dev/snd/midiC1D0).
std::unique_ptr<ControllerPorts> OpenRawMidiControllerPorts(const std::string& device);

// Every ALSA client of the emulator takes this many events into its input pool:
// two whole blocks of a write, so a receiver that falls behind for a moment loses
// nothing (the sequencer's default is 200).
inline constexpr int AlsaInputPoolEvents = 2 * BlockSize;

} // namespace korvo
