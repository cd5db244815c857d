#pragma once
// The port layer on the ALSA sequencer, with alsa-lib's own sequencer interface.
//
// One sequencer client serves the whole program: it has one port that sends and
// one that receives, connected to the device being tried or used. Its input pool
// holds two whole blocks of a send, so a reader that falls behind for a moment
// loses nothing. Ports are listed and remembered by the names of their client and
// port (see SequencerPortNames); this program's own ports are told apart by the
// client, whose number the sequencer gives it. Messages are sent straight to the
// device's port; while its receiver is full, a send waits for room.
//
// A reader thread waits on the sequencer and on a wake-up for closing; it passes
// every short message on to the open input's handler (see InputDispatch).

#include "device/MidiPorts.h"
#include "device/ProtocolMessages.h"

#include <memory>
#include <string>

namespace korvo {

// The input pool of every sequencer client of the program, in events: two
// blocks of a send, sent back to back, with room for the messages around them.
inline constexpr int SequencerInputPool = 2 * (BlockSize + 16);

// Connect fails when the sequencer cannot be opened. At most one output and one
// input are open at a time.
std::unique_ptr<MidiPorts> MakeAlsaSequencerPorts(const std::string& clientName);

} // namespace korvo
