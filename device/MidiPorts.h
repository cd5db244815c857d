#pragma once
// The operations the device link needs from the system's MIDI service: connect
// to it, list outputs and inputs, open one by name, send one short message, start
// an input, and tell whether a port is still there. A device is closed by
// destroying its handle; at most one output and one input are open at a time.

#include "device/MidiService.h"
#include "editor/MidiMessage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace korvo {

// Called on the MIDI service's own thread, once per incoming packet as the
// service delivers it: one message of any length and kind (a system exclusive
// whole, or a piece of a long one; real-time messages too). The bytes are valid
// during the call only. It must never block.
using MidiInHandler = std::function<void(std::span<const std::uint8_t> bytes)>;

// The bytes of a short message in the packed form of the sends (status in bits
// 0-7, data1 in 8-15, data2 in 16-23), as many as its status takes (1 to 3).
inline std::size_t PackedMessageLength(std::uint32_t message)
{
    const int length = MidiMessageLength(static_cast<std::uint8_t>(message));
    return length < 1 ? 1 : static_cast<std::size_t>(length); // system exclusive is never packed
}

class MidiOutput {
public:
    virtual ~MidiOutput() = default;
    // True when the message was handed to the MIDI service. A message is never
    // dropped silently: either it goes out or the send reports a failure.
    virtual bool Send(std::uint32_t message) = 0;
};

class MidiInput {
public:
    virtual ~MidiInput() = default;
    // Lets messages reach the handler given at open; none arrive before.
    virtual bool Start() = 0;
};

// One port as the service lists it.
struct MidiPortInfo {
    std::string Name; // the service's name for it, unique while it exists
    bool Own = false; // opened by this program (told by the service's client, not by the name)
};

// Whether the ports of a pair are still there.
enum class PortPresence { Present, Gone, ServiceGone };

class MidiPorts {
public:
    virtual ~MidiPorts() = default;

    // The service to use from the next Connect on; see MidiService.
    virtual void ChooseService(MidiService) {}
    // Connects to the chosen service: false when none can be opened. Called at the
    // start of every search; nothing here throws.
    virtual bool Connect() = 0;
    // The service the last Connect reached: "ALSA" or "JACK"; empty when none.
    virtual std::string ConnectedService() const { return {}; }

    // The ports in the service's order (empty when it is not reachable). Outputs
    // carry messages to a device, inputs bring its messages.
    virtual std::vector<MidiPortInfo> Outputs() = 0;
    virtual std::vector<MidiPortInfo> Inputs() = 0;

    // The name under which a port remembered from an earlier run is listed now;
    // for names kept in an older form.
    virtual std::string ListedName(const std::string& remembered) { return remembered; }

    // Null when no port of that name exists or it cannot be opened.
    virtual std::unique_ptr<MidiOutput> OpenOutput(const std::string& name) = 0;
    virtual std::unique_ptr<MidiInput> OpenInput(const std::string& name, MidiInHandler handler) = 0;

    // Asked after a transfer went wrong: are both ports, and the service, still there?
    virtual PortPresence Presence(const std::string& output, const std::string& input) = 0;
};

} // namespace korvo
