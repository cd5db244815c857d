#pragma once
// The port layer on JACK, through RtMidi: one RtMidi output and one input,
// reopened port by port. Ports are listed in the server's order and opened by
// their names, so that the program's own ports appearing and going during a
// search move nothing. Input reaches the handler on the JACK process thread.
// System-exclusive input is not passed on; timing and active sensing messages
// are, like every other short message (the capture ring drops them).

#include "device/MidiPorts.h"

#include <memory>
#include <string>

namespace korvo {

// clientName names the program's clients on the server.
std::unique_ptr<MidiPorts> MakeRtMidiPorts(const std::string& clientName);

} // namespace korvo
