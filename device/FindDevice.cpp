/*
 * Searches for the controller. A Search object holds one call's ports, handles, ring and limits,
 * opens one output and one input at a time into the shared handles, and runs the identify
 * handshake on each pair. FindDevice tries the remembered pair first, then every untried pair of
 * the current listings, listing again until a pass tries nothing new. The tried set is what lets
 * that loop end, and loop-back outputs found by a handshake are skipped for the rest of the call.
 */
#include "device/FindDevice.h"

#include "device/ProtocolMessages.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace korvo {

namespace {

bool Listed(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

class Search {
public:
    Search(MidiPorts& ports, DeviceHandles& handles, CaptureRing& ring, std::uint32_t expectedReply,
           const WaitLimits& limits, InputTap* tap)
        : ports_(ports), handles_(handles), ring_(ring), expectedReply_(expectedReply), limits_(limits), tap_(tap)
    {
    }

    bool OpenOutput(const std::string& name)
    {
        // Closes the held output and clears its name before opening the next one, so at most one
        // output is open and a failed open leaves no stale name.
        handles_.MidiOutHandle.reset();
        handles_.Names.Output.clear();
        handles_.MidiOutHandle = ports_.OpenOutput(name);
        if (handles_.MidiOutHandle)
            handles_.Names.Output = name;
        return handles_.MidiOutHandle != nullptr;
    }

    bool OpenInput(const std::string& name)
    {
        handles_.MidiInHandle.reset();
        handles_.Names.Input.clear();
        // Runs on the service's thread. The ring and tap are captured by reference and by pointer,
        // so both must outlive the input.
        handles_.MidiInHandle = ports_.OpenInput(name, [&ring = ring_, tap = tap_](std::span<const std::uint8_t> bytes) {
            MidiInCallback(ring, bytes);
            if (tap)
                tap->Pass(bytes);
        });
        if (!handles_.MidiInHandle)
            return false;
        handles_.Names.Input = name;
        // The handle and name stay set even when Start fails; only the return tells the caller not
        // to run the handshake.
        return handles_.MidiInHandle->Start();
    }

    // The handshake on the pair now open: true when the controller answers. An
    // output whose handshake comes back as it was sent is noted as a loop-back.
    bool Handshake()
    {
        MidiOutput& output = *handles_.MidiOutHandle;
        const int mark = TakeMark(ring_);
        if (!output.Send(CmdIdentify) || !output.Send(IdentifyMarker) || !WaitForReplies(ring_, mark, 2, limits_.Bound))
            return false;
        // A controller gives back CmdIdentify and then expectedReply. A wire looped back gives
        // CmdIdentify and then IdentifyMarker, so only its output is noted as a loop-back, and
        // false is returned.
        const std::uint32_t first = ring_.SlotAfter(mark, 0);
        const std::uint32_t second = ring_.SlotAfter(mark, 1);
        if (first == CmdIdentify && second == IdentifyMarker)
            loopBacks_.insert(handles_.Names.Output);
        return first == CmdIdentify && second == expectedReply_;
    }

    bool LoopsBack(const std::string& output) const { return loopBacks_.count(output) != 0; }

private:
    MidiPorts& ports_;
    DeviceHandles& handles_;
    CaptureRing& ring_;
    std::uint32_t expectedReply_;
    const WaitLimits& limits_;
    InputTap* tap_;
    std::set<std::string> loopBacks_;
};

LinkResult Result(LinkStatus status) { return {status, LinkCommand::Search}; }

} // namespace

std::vector<std::string> DevicePorts(const std::vector<MidiPortInfo>& ports)
{
    std::vector<std::string> names;
    for (const auto& port : ports)
        if (!port.Own)
            names.push_back(port.Name);
    return names;
}

LinkResult FindDevice(MidiPorts& ports, DeviceHandles& handles, CaptureRing& ring, std::uint32_t expectedReply,
                      const DevicePair& remembered, const WaitLimits& limits, InputTap* tap)
{
    Search search(ports, handles, ring, expectedReply, limits, tap);
    LinkResult failure = Result(LinkStatus::DeviceNotFound);
    if (!ports.Connect()) {
        failure = Result(LinkStatus::NoMidiService);
    } else {
        std::vector<std::string> outputs = DevicePorts(ports.Outputs());
        std::vector<std::string> inputs = DevicePorts(ports.Inputs());
        std::set<std::pair<std::string, std::string>> tried;
        std::set<std::string> outputsOpened;

        // The pair that answered last time, when both of its ports are there.
        const DevicePair preferred{ports.ListedName(remembered.Output), ports.ListedName(remembered.Input)};
        // Enters tried before the handshake, so the loops below never repeat the remembered pair,
        // whether it answers or not.
        if (Listed(outputs, preferred.Output) && Listed(inputs, preferred.Input) && !limits.Cancelled()) {
            tried.insert({preferred.Output, preferred.Input});
            if (search.OpenOutput(preferred.Output) && search.OpenInput(preferred.Input) && search.Handshake())
                return Result(LinkStatus::Ok);
        }

        // Every pair in the service's order; then the pairs of ports that came
        // while the search ran, until a listing brings none.
        for (bool more = true; more;) {
            more = false;
            for (const auto& output : outputs) {
                if (limits.Cancelled())
                    return Result(LinkStatus::Cancelled);
                if (search.LoopsBack(output))
                    continue;
                // An output already opened is opened again only if some input in the current
                // listing is untried with it. For example, after a listing that adds one input,
                // each output is reopened just for that input.
                const bool untried = std::any_of(inputs.begin(), inputs.end(), [&](const std::string& input) {
                    return !tried.count({output, input});
                });
                const bool openedBefore = !outputsOpened.insert(output).second;
                if (openedBefore && !untried)
                    continue;
                if (!search.OpenOutput(output))
                    continue;
                for (const auto& input : inputs) {
                    if (limits.Cancelled())
                        return Result(LinkStatus::Cancelled);
                    // A handshake on this output may have just shown it to be a loop-back; the
                    // remaining inputs are then skipped.
                    if (search.LoopsBack(output))
                        break;
                    if (!tried.insert({output, input}).second)
                        continue;
                    // Any new pair brings another listing after this pass; a pass in which every
                    // pair was already tried ends the loop.
                    more = true;
                    if (search.OpenInput(input) && search.Handshake())
                        return Result(LinkStatus::Ok);
                }
            }
            if (more) {
                outputs = DevicePorts(ports.Outputs());
                inputs = DevicePorts(ports.Inputs());
            }
        }
        // Every pair was tried, the preferred one once; those whose ports would not
        // open count as tried too.
        failure.PairsTried = static_cast<int>(outputs.size() * inputs.size());
        failure.Service = ports.ConnectedService();
    }
    // Reached by DeviceNotFound and NoMidiService alike; without a service, an output still held
    // from an earlier call gets the CmdEnd.
    if (handles.MidiOutHandle)
        handles.MidiOutHandle->Send(CmdEnd); // the result does not matter
    return failure;
}

} // namespace korvo
