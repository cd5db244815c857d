#include "device/SystemMidiPorts.h"

#include "device/AlsaSequencerPorts.h"
#include "device/RtMidiPorts.h"

#include <optional>

namespace korvo {

namespace {

class SystemMidiPorts final : public MidiPorts {
public:
    explicit SystemMidiPorts(std::string clientName) : clientName_(std::move(clientName)) {}

    void ChooseService(MidiService service) override { chosen_ = service; }

    bool Connect() override
    {
        const auto reached = ReachableService(EffectiveMidiService(chosen_), [this](MidiService service) { return Reaches(service); });
        if (!reached) {
            ports_.reset();
            service_.reset();
        }
        return reached.has_value();
    }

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

private:
    // Connects to the service, keeping the port layer already on it.
    bool Reaches(MidiService service)
    {
        if (service_ == service)
            return ports_->Connect();
        auto ports = service == MidiService::Alsa ? MakeAlsaSequencerPorts(clientName_) : MakeRtMidiPorts(clientName_);
        if (!ports->Connect())
            return false;
        ports_ = std::move(ports);
        service_ = service;
        return true;
    }

    std::string clientName_;
    MidiService chosen_ = MidiService::Automatic;
    std::unique_ptr<MidiPorts> ports_;
    std::optional<MidiService> service_; // the service ports_ is on
};

} // namespace

std::unique_ptr<MidiPorts> MakeMidiPorts(const std::string& clientName)
{
    return std::make_unique<SystemMidiPorts>(clientName);
}

} // namespace korvo
