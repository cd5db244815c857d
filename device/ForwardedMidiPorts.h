#pragma once
// MidiPorts that hand every call on to ports made later (the port layer of the
// service reached, or the one a module brings); until there are some, each call
// answers as a MIDI service that cannot be reached would.

#include "device/MidiPorts.h"

#include <memory>
#include <string>
#include <vector>

namespace korvo {

class ForwardedMidiPorts : public MidiPorts {
public:
    std::string ConnectedService() const override { return ports_ ? ports_->ConnectedService() : ""; }
    std::vector<MidiPortInfo> Outputs() override { return ports_ ? ports_->Outputs() : std::vector<MidiPortInfo>{}; }
    std::vector<MidiPortInfo> Inputs() override { return ports_ ? ports_->Inputs() : std::vector<MidiPortInfo>{}; }
    std::string ListedName(const std::string& remembered) override
    {
        return ports_ ? ports_->ListedName(remembered) : remembered;
    }
    std::unique_ptr<MidiOutput> OpenOutput(const std::string& name) override
    {
        return ports_ ? ports_->OpenOutput(name) : nullptr;
    }
    std::unique_ptr<MidiInput> OpenInput(const std::string& name, MidiInHandler handler) override
    {
        return ports_ ? ports_->OpenInput(name, std::move(handler)) : nullptr;
    }
    PortPresence Presence(const std::string& output, const std::string& input) override
    {
        return ports_ ? ports_->Presence(output, input) : PortPresence::ServiceGone;
    }

protected:
    std::unique_ptr<MidiPorts> ports_; // none yet
};

} // namespace korvo
