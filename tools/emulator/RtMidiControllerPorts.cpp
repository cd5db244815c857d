// The emulator's virtual ports through RtMidi (used for JACK).

#include "device/RtMidiPorts.h"
#include "device/RtMidiSupport.h"
#include "tools/emulator/ControllerPorts.h"

#include <cstdio>
#include <stdexcept>

namespace korvo {
namespace {

// Emulated ports on an RtMidi API: a virtual input and a virtual output opened under one name in
// the constructor. RtMidi errors set a flag instead of throwing, and the constructor checks it
// once both ports are open. Start installs a callback that packs each incoming message of one to
// three bytes into the short-message layout and passes it to the handler. Send unpacks a message
// back into bytes, and Stop closes the input port.
class RtMidiControllerPorts final : public ControllerPorts {
public:
    RtMidiControllerPorts(RtMidi::Api api, const std::string& name) : api_(api), name_(name), in_(api, name), out_(api, name)
    {
        // With an error callback set, RtMidi reports errors here instead of throwing, so a failure
        // on either port shows up as failed_ after both opens.
        in_.setErrorCallback(&RtMidiControllerPorts::OnError, &failed_);
        out_.setErrorCallback(&RtMidiControllerPorts::OnError, &failed_);
        // Drops system exclusive but keeps timing clock and active sensing, so those reach the
        // handler like any other short message.
        in_.ignoreTypes(true, false, false);
        in_.openVirtualPort(name);
        out_.openVirtualPort(name);
        if (failed_)
            throw std::runtime_error("cannot open the virtual ports on " + MidiApiName(api));
    }

    ~RtMidiControllerPorts() override
    {
        Stop();
        CloseOutputPort(out_);
    }

    std::string Description() const override { return name_; }

    void Start(ControllerMessageHandler handler) override
    {
        handler_ = std::move(handler);
        in_.setCallback(&RtMidiControllerPorts::OnMessage, this);
    }

    bool Send(std::uint32_t message) override
    {
        const unsigned char bytes[3] = {static_cast<unsigned char>(message), static_cast<unsigned char>(message >> 8),
                                        static_cast<unsigned char>(message >> 16)};
        out_.sendMessage(bytes, PackedMessageLength(message));
        return true;
    }

    void Stop() override { in_.closePort(); }

private:
    static void OnError(RtMidiError::Type, const std::string& text, void* failed)
    {
        *static_cast<bool*>(failed) = true;
        std::fprintf(stderr, "korvo-emulator: %s\n", text.c_str());
    }

    static void OnMessage(double, std::vector<unsigned char>* bytes, void* user)
    {
        auto* self = static_cast<RtMidiControllerPorts*>(user);
        // Empty messages and messages longer than three bytes are not short messages and never
        // reach the handler. The bytes go in lowest first, so 90 3C 64 packs to 0x00643C90.
        if (!bytes || bytes->empty() || bytes->size() > 3)
            return;
        std::uint32_t message = 0;
        for (std::size_t i = 0; i < bytes->size(); ++i)
            message |= std::uint32_t{(*bytes)[i]} << (8 * i);
        self->handler_(message);
    }

    RtMidi::Api api_;
    std::string name_;
    bool failed_ = false; // set by RtMidi's error reports
    ControllerMessageHandler handler_;
    RtMidiIn in_;
    RtMidiOut out_;
};

} // namespace

std::unique_ptr<ControllerPorts> OpenRtMidiControllerPorts(RtMidi::Api api, const std::string& name)
{
    return std::make_unique<RtMidiControllerPorts>(api, name);
}

} // namespace korvo
