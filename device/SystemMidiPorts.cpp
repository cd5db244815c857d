/*
 * Chooses the port layer anew at each Connect. ChooseService only records the service, and the
 * choice takes effect at the next Connect. ReachableService tries services through Reaches, which
 * keeps the layer already on a service and replaces it only with a new layer that has connected.
 */
#include "device/SystemMidiPorts.h"

#include "device/AlsaSequencerPorts.h"
#include "device/ForwardedMidiPorts.h"
#include "device/RtMidiPorts.h"

#include <optional>

namespace korvo {

namespace {

class SystemMidiPorts final : public ForwardedMidiPorts {
public:
    explicit SystemMidiPorts(std::string clientName) : clientName_(std::move(clientName)) {}

    void ChooseService(MidiService service) override { chosen_ = service; }

    bool Connect() override
    {
        const auto reached = ReachableService(EffectiveMidiService(chosen_), [this](MidiService service) { return Reaches(service); });
        // Dropping both the layer and its service keeps service_ describing ports_; the next
        // Connect then starts from a fresh layer.
        if (!reached) {
            ports_.reset();
            service_.reset();
        }
        return reached.has_value();
    }

private:
    // Connects to the service, keeping the port layer already on it.
    bool Reaches(MidiService service)
    {
        // service_ is set only alongside ports_, so when it matches, ports_ holds a layer.
        if (service_ == service)
            return ports_->Connect();
        auto ports = service == MidiService::Alsa ? MakeAlsaSequencerPorts(clientName_) : MakeRtMidiPorts(clientName_);
        // On failure the previous layer and service_ stay as they were, so another service can
        // still be tried.
        if (!ports->Connect())
            return false;
        ports_ = std::move(ports);
        service_ = service;
        return true;
    }

    std::string clientName_;
    MidiService chosen_ = MidiService::Automatic;
    std::optional<MidiService> service_; // the service ports_ is on
};

} // namespace

std::unique_ptr<MidiPorts> MakeMidiPorts(const std::string& clientName)
{
    return std::make_unique<SystemMidiPorts>(clientName);
}

} // namespace korvo
