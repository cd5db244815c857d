/*
 * Binds the generic search and transfers to the program's single link. Each call pauses the tap
 * for its duration and hands over the link's handles, ring, image buffers and wait limits. When
 * the controller falls silent, the call turns that silence into a reason if its ports or the
 * service disappeared. Cancellation is a flag that reaches the waits through Limits and is set and
 * cleared from outside.
 */
#include "device/DeviceLink.h"

#include "device/ImageComparison.h"
#include "device/ProtocolMessages.h"
#include "device/ReceiveSceneData.h"
#include "device/TransmitSceneData.h"

namespace korvo {

namespace {

// The limits point at CancelRequested, so every wait of a running command sees a cancel set from
// another thread.
WaitLimits Limits(const DeviceLink& link) { return {link.ReplyWait, &link.CancelRequested}; }

// A controller that stopped answering, or a send the service refused: says so
// when its ports or the service itself have gone.
LinkResult ExplainSilence(DeviceLink& link, LinkResult result)
{
    // Only the statuses of silence or a refused send are looked into; any other result, Ok
    // included, passes through unchanged.
    switch (result.Status) {
    case LinkStatus::NoCommandReply:
    case LinkStatus::NoReply:
    case LinkStatus::NoAcknowledgement:
    case LinkStatus::SendRefused:
        break;
    default:
        return result;
    }
    if (!link.Ports)
        return result;
    // The service is asked about the names held open, which tells a lost port from a lost service;
    // a pair still present keeps its original status.
    switch (link.Ports->Presence(link.Handles.Names.Output, link.Handles.Names.Input)) {
    case PortPresence::Gone:
        result.Status = LinkStatus::PortGone;
        break;
    case PortPresence::ServiceGone:
        result.Status = LinkStatus::ServiceStopped;
        break;
    case PortPresence::Present:
        break;
    }
    return result;
}

} // namespace

DeviceLink::DeviceLink(std::unique_ptr<MidiPorts> ports) : Ports(std::move(ports)) {}

LinkResult FindDevice(DeviceLink& link, const DevicePair& preferredPair)
{
    // Copied first because the caller may pass link.Found, which is cleared two lines down, before
    // the search reads the preferred pair.
    const DevicePair preferred = preferredPair; // may be link.Found itself
    const TapPause pause(link.Tap);
    link.Found = {};
    if (!link.Ports)
        return {LinkStatus::NoMidiService};
    LinkResult result =
        FindDevice(*link.Ports, link.Handles, link.Ring, IdentityReply, preferred, Limits(link), &link.Tap);
    if (result.Ok())
        link.Found = link.Handles.Names;
    else
        link.Tap.Listening.store(false);
    return result;
}

LinkResult ReceiveSceneData(DeviceLink& link, std::int32_t length, std::int32_t blockAddOne,
                            const TransferProgress& progress)
{
    const TapPause pause(link.Tap);
    return ExplainSilence(link, ReceiveSceneData(link.Handles.MidiOutHandle.get(), link.Ring, length, blockAddOne,
                                                 link.ImageBuffer, progress, Limits(link)));
}

LinkResult TransmitSceneData(DeviceLink& link, std::int32_t length, const TransferProgress& progress)
{
    const TapPause pause(link.Tap);
    return ExplainSilence(link, TransmitSceneData(link.Handles.MidiOutHandle.get(), link.Ring, length,
                                                  link.ImageBuffer, progress, Limits(link)));
}

LinkResult VerifySentImage(DeviceLink& link, std::int32_t length, std::int32_t blockAddOne,
                           const TransferProgress& progress)
{
    const TapPause pause(link.Tap);
    link.ReadBackBuffer = link.ImageBuffer; // beyond what the controller sends back, nothing differs
    LinkResult result = ExplainSilence(link, ReceiveSceneData(link.Handles.MidiOutHandle.get(), link.Ring, length,
                                                              blockAddOne, link.ReadBackBuffer, progress,
                                                              Limits(link)));
    // Marked ReadBack even on failure, so a failed verification is told apart from a failed send.
    result.Command = LinkCommand::ReadBack;
    if (!result.Ok())
        return result;
    // A negative offset means the first length bytes agree; otherwise the offset, for example 37,
    // is reported with ImageDiffers.
    const int offset = FirstDifference(link.ImageBuffer, link.ReadBackBuffer, length);
    if (offset >= 0) {
        result.Status = LinkStatus::ImageDiffers;
        result.ImageOffset = offset;
    }
    return result;
}

void RequestCancel(DeviceLink& link) { link.CancelRequested.store(true, std::memory_order_release); }

void ClearCancel(DeviceLink& link) { link.CancelRequested.store(false, std::memory_order_release); }

} // namespace korvo
