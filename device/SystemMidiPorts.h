#pragma once
// The port layer on the system's MIDI service: the ALSA sequencer through
// alsa-lib (see AlsaSequencerPorts), JACK through RtMidi (see RtMidiPorts),
// whichever the choice of service reaches at each Connect.

#include "device/MidiPorts.h"

#include <memory>
#include <string>

namespace korvo {

// clientName names the program's clients in the MIDI service.
std::unique_ptr<MidiPorts> MakeMidiPorts(const std::string& clientName = "Korvo Editor");

} // namespace korvo
