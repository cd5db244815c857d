#pragma once
// The editor's MIDI ports: the port layer module (korvo-midi-ports.so in
// lib/korvo/modules beside the program's bin/ folder), loaded when a search first
// connects.

#include "device/MidiPorts.h"

#include <memory>

namespace korvo {

std::unique_ptr<MidiPorts> EditorMidiPorts();

} // namespace korvo
