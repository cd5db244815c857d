#pragma once
// MidiPorts whose port layer on the MIDI services (alsa-lib, JACK and RtMidi) is a
// module of its own, loaded when a search first connects: a program that is only
// used to edit scenes never loads those libraries, and starts sooner. The module's
// entry is KorvoMakeMidiPorts (device/MidiPortsModule.cpp). When the module cannot
// be loaded every Connect fails, as with no MIDI service, and the reason is written
// to the standard error once.

#include "device/MidiPorts.h"

#include <memory>
#include <string>

namespace korvo {

// The name of the module's entry: MidiPorts* (const char* clientName), the caller
// owning what it returns.
inline constexpr const char* MidiPortsModuleEntry = "KorvoMakeMidiPorts";

std::unique_ptr<MidiPorts> MakePortsLoadedOnDemand(std::string modulePath, std::string clientName);

} // namespace korvo
