/*
 * Forwards MidiPorts calls to a port layer that is made from a shared module at the first Connect,
 * not when the object is built. ChooseService records the service under the mutex and passes it on
 * once the layer exists. Load applies the recorded choice to a layer it has just made, so
 * ChooseService may come before or after the first Connect. A failed load is remembered, so the
 * module is tried once and its reason printed once.
 */
#include "device/PortsLoadedOnDemand.h"

#include "device/ForwardedMidiPorts.h"

#include <dlfcn.h>

#include <cstdio>
#include <mutex>
#include <optional>

namespace korvo {

namespace {

class PortsLoadedOnDemand final : public ForwardedMidiPorts {
public:
    PortsLoadedOnDemand(std::string modulePath, std::string clientName)
        : modulePath_(std::move(modulePath)), clientName_(std::move(clientName))
    {
    }

    void ChooseService(MidiService service) override
    {
        const std::lock_guard lock(loading_);
        chosen_ = service;
        if (ports_)
            ports_->ChooseService(service);
    }

    // Load holds the mutex only while it loads, and the layer's own Connect runs after the lock is
    // released. Once loading has failed, every call returns false without calling into any layer.
    bool Connect() override { return Load() && ports_->Connect(); }

private:
    // Loads the module once; it stays loaded to the program's end, as the port
    // layer keeps some of the services' clients to the end (see RtMidiRetirement.h).
    bool Load()
    {
        const std::lock_guard lock(loading_);
        if (ports_)
            return true;
        if (failed_)
            return false;
        using Make = MidiPorts* (*)(const char*);
        // RTLD_NODELETE keeps the module's code mapped to the program's end, even if the handle
        // were ever closed.
        void* module = dlopen(modulePath_.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        auto make = module ? reinterpret_cast<Make>(dlsym(module, MidiPortsModuleEntry)) : nullptr;
        if (MidiPorts* made = make ? make(clientName_.c_str()) : nullptr) {
            ports_.reset(made);
            if (chosen_)
                ports_->ChooseService(*chosen_);
            return true;
        }
        failed_ = true;
        // dlerror is null when the module and its entry were both found but the entry made no
        // ports; the fallback text covers that case.
        const char* reason = dlerror();
        std::fprintf(stderr, "Cannot load the MIDI port layer %s: %s\n", modulePath_.c_str(),
                     reason ? reason : "it makes no ports");
        return false;
    }

    std::string modulePath_;
    std::string clientName_;
    std::mutex loading_;
    std::optional<MidiService> chosen_;
    bool failed_ = false;
};

} // namespace

std::unique_ptr<MidiPorts> MakePortsLoadedOnDemand(std::string modulePath, std::string clientName)
{
    return std::make_unique<PortsLoadedOnDemand>(std::move(modulePath), std::move(clientName));
}

} // namespace korvo
