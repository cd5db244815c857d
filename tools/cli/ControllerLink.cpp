/*
 * Adapts the editor's device link to korvo-cli. ListPorts opens a MIDI client only to name the
 * service and its ports. A ControllerLink owns one DeviceLink in its State, together with an
 * InterruptGuard on the link's CancelRequested flag. Find must come first, because it records the
 * output and input pair that Listen later watches. Each search or transfer stores ReasonText of
 * its result in reason_ and maps the result to a LinkOutcome through OutcomeOf.
 */
#include "tools/cli/ControllerLink.h"

#include "device/DeviceLink.h"
#include "device/SystemMidiPorts.h"
#include "tools/cli/Interrupt.h"

#include <poll.h>

#include <chrono>

namespace korvo::cli {

namespace {

constexpr const char* ClientName = "Korvo CLI";

// A failure after an interrupt counts as the interrupt.
LinkOutcome OutcomeOf(const LinkResult& result, bool interrupted)
{
    if (result.Ok())
        return LinkOutcome::Done;
    // The interrupt is tested before the status switch, so a search that ends in DeviceNotFound
    // after a signal still reports Interrupted rather than NotFound.
    if (interrupted || result.Status == LinkStatus::Cancelled)
        return LinkOutcome::Interrupted;
    switch (result.Status) {
    case LinkStatus::NoMidiService:
        return LinkOutcome::NoService;
    case LinkStatus::DeviceNotFound:
        return LinkOutcome::NotFound;
    default:
        return LinkOutcome::Failed;
    }
}

} // namespace

PortList ListPorts()
{
    PortList list;
    auto ports = MakeMidiPorts(ClientName);
    // When Connect fails, service, outputs and inputs stay empty and only serviceAvailable tells
    // the caller why.
    list.serviceAvailable = ports->Connect();
    if (list.serviceAvailable) {
        list.service = ports->ConnectedService();
        list.outputs = DevicePorts(ports->Outputs());
        list.inputs = DevicePorts(ports->Inputs());
    }
    return list;
}

std::int32_t TransferredBytes(std::int32_t sceneDataLen)
{
    return TransferLength(sceneDataLen);
}

struct ControllerLink::State {
    DeviceLink link{MakeMidiPorts(ClientName)};
    // Declared after link, so it is built after the link and destroyed before it, and the flag it
    // refers to outlives it.
    const InterruptGuard interrupts{link.CancelRequested}; // the one way to stop the link
};

ControllerLink::ControllerLink() : state_(std::make_unique<State>()) {}

bool ControllerLink::Interrupted() const { return state_->link.CancelRequested.load(); }

ControllerLink::~ControllerLink() = default;

LinkOutcome ControllerLink::Find()
{
    const LinkResult result = FindDevice(state_->link);
    reason_ = ReasonText(result);
    // Set only on success, so a failed Find leaves any earlier pair in place.
    if (result.Ok())
        foundPair_ = "output \"" + state_->link.Found.Output + "\", input \"" + state_->link.Found.Input + "\"";
    return OutcomeOf(result, Interrupted());
}

LinkOutcome ControllerLink::Read(std::int32_t length, std::int32_t blockAddOne, SceneImageBuffer& image,
                                 const std::function<void(int)>& progress)
{
    // The image is copied in first so that bytes the transfer does not cover come back unchanged;
    // it is copied back even when the read fails.
    state_->link.ImageBuffer = image;
    const LinkResult result = ReceiveSceneData(state_->link, length, blockAddOne, progress);
    image = state_->link.ImageBuffer;
    reason_ = ReasonText(result);
    return OutcomeOf(result, Interrupted());
}

LinkOutcome ControllerLink::Send(std::int32_t length, const SceneImageBuffer& image, const std::function<void(int)>& progress)
{
    state_->link.ImageBuffer = image;
    const LinkResult result = TransmitSceneData(state_->link, length, progress);
    reason_ = ReasonText(result);
    return OutcomeOf(result, Interrupted());
}

LinkOutcome ControllerLink::Listen(const std::function<void(const std::vector<ReceivedMessage>&)>& take,
                                   const std::function<void()>& started)
{
    DeviceLink& link = state_->link;
    InputDecoder decoder;
    // Stale bytes are discarded before Listening is set, so only messages that arrive after the
    // start reach take.
    link.Tap.Stream.Discard();
    link.Tap.Stream.Prefault();
    link.Tap.Listening.store(true);
    if (started)
        started();
    auto nextCheck = std::chrono::steady_clock::now();
    while (!Interrupted()) {
        // Woken by the stream or by the signal; every half second the ports are checked.
        pollfd fd{link.Tap.Stream.WakeDescriptor(), POLLIN, 0};
        // Without a wake descriptor, poll gets no descriptors and just sleeps 50 ms, so
        // interruption and ports are still checked.
        poll(&fd, fd.fd >= 0 ? 1 : 0, fd.fd >= 0 ? 500 : 50);
        const auto messages = decoder.DrainFrom(link.Tap.Stream);
        if (!messages.empty())
            take(messages);
        // nextCheck starts at now, so the ports are checked on the first pass and then at most
        // every 500 ms.
        if (std::chrono::steady_clock::now() < nextCheck)
            continue;
        nextCheck = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        const PortPresence presence = link.Ports->Presence(link.Found.Output, link.Found.Input);
        if (presence != PortPresence::Present) {
            link.Tap.Listening.store(false);
            // Gone becomes PortGone; any other absence becomes ServiceStopped.
            reason_ = ReasonText({presence == PortPresence::Gone ? LinkStatus::PortGone : LinkStatus::ServiceStopped});
            return LinkOutcome::Failed;
        }
    }
    link.Tap.Listening.store(false);
    // Ending by a signal is not a failure, so no reason is left behind.
    reason_.clear();
    return LinkOutcome::Done;
}

} // namespace korvo::cli
