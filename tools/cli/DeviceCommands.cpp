/*
 * Implements the korvo-cli commands that talk to the controller: ports, find, read, send and
 * monitor. Each command makes a ControllerLink, calls Find, and passes every outcome to Require,
 * which returns only on Done without an interrupt and otherwise throws a CliError carrying the
 * exit status and text for that case. Transfers run through Transfer, which feeds a
 * ProgressDisplay. A read first packs the base bank into the image, so bytes the transfer leaves
 * out keep the base's values. send --verify reads the image back and compares it byte by byte.
 */
#include "tools/cli/DeviceCommands.h"

#include "editor/MonitorLog.h"
#include "scene/DeviceImage.h"
#include "scene/ImagePlace.h"
#include "tools/cli/CheckCommands.h"
#include "tools/cli/CliError.h"
#include "tools/cli/ControllerLink.h"
#include "tools/cli/Progress.h"

#include <iostream>

namespace korvo::cli {

namespace {

// Ends the command unless the link did what was asked.
void Require(LinkOutcome outcome, const char* failedText, const ControllerLink& link)
{
    switch (outcome) {
    case LinkOutcome::Done:
        // A Done that arrives after a signal still ends the command with ExitFailed and the
        // interrupt text.
        if (link.Interrupted())
            throw CliError(ExitFailed, InterruptedText);
        return;
    case LinkOutcome::NotFound:
        // "Korvo Device is not exist." and, on a second line, what was tried.
        throw CliError(ExitNotFound, link.Reason().empty() ? std::string(DeviceNotFoundText) : link.Reason());
    case LinkOutcome::NoService:
        throw CliError(ExitNotFound, NoServiceText);
    case LinkOutcome::Interrupted:
        throw CliError(ExitFailed, InterruptedText);
    case LinkOutcome::Failed:
        // The failure and, on a second line, its reason.
        throw CliError(ExitFailed, link.Reason().empty() ? std::string(failedText)
                                                         : std::string(failedText) + "\n" + link.Reason());
    }
}

// run receives the progress callback; the display lives exactly as long as the transfer.
LinkOutcome Transfer(const char* stage, bool quiet, auto run)
{
    ProgressDisplay display(stage, quiet);
    return run([&display](int percent) { display.Show(percent); });
}

void Say(const SceneContext& context, const std::string& text)
{
    if (!context.quiet)
        std::cerr << text << "\n";
}

} // namespace

int RunPorts()
{
    const PortList ports = ListPorts();
    if (!ports.serviceAvailable)
        throw CliError(ExitNotFound, NoServiceText);
    std::cout << "MIDI service: " << ports.service << "\n";
    auto list = [](const char* title, const std::vector<std::string>& names) {
        std::cout << title << "\n";
        if (names.empty())
            std::cout << "  (none)\n";
        // Indices are printed from 0, matching the order in which the search tries the ports.
        for (std::size_t i = 0; i < names.size(); ++i)
            std::cout << "  " << i << ": " << names[i] << "\n";
    };
    list("Outputs:", ports.outputs);
    list("Inputs:", ports.inputs);
    return ExitDone;
}

int RunFind()
{
    ControllerLink link;
    Require(link.Find(), "", link);
    std::cout << "Korvo found: " << link.FoundPair() << "\n";
    return ExitDone;
}

namespace {

// The read of ReadController on a link that found the controller.
SceneBank ReadFound(const SceneContext& context, ControllerLink& link)
{
    // The bank starts as a copy of the context's base, so unread parts keep its settings.
    SceneBank bank = context.Base();
    // The bytes a short SceneDataLen leaves out come from the base as well.
    SceneImageBuffer image{};
    PackSceneImages(bank, image);
    Require(Transfer("Reading scene data", context.quiet,
                     [&](auto progress) {
                         return link.Read(SceneDataLen(context.params), BlockAddOne(context.params), image, progress);
                     }),
            ReadFailedText, link);
    // The whole image is unpacked, including the bytes that still hold what was packed from the
    // base.
    UnpackSceneImages(bank, image);
    return bank;
}

} // namespace

SceneBank ReadController(const SceneContext& context)
{
    ControllerLink link;
    Require(link.Find(), "", link);
    return ReadFound(context, link);
}

int RunMonitor(const SceneContext& context, const std::string& scenesFile, int scene, bool showClock)
{
    const bool fromFile = !scenesFile.empty();
    // A scenes file is loaded before the link is opened, so a bad file fails without contacting
    // the controller.
    SceneBank bank = fromFile ? LoadSceneFile(scenesFile, context) : SceneBank{};
    ControllerLink link;
    Require(link.Find(), "", link);
    if (!fromFile)
        bank = ReadFound(context, link);
    // An explicit scene wins; otherwise the bank's CurrentScene is used if it lies in
    // 1..SceneCount, and 1 is used if it does not. For example, scene 0 with CurrentScene 0 gives
    // 1.
    const int current = scene != 0 ? scene : bank.CurrentScene >= 1 && bank.CurrentScene <= SceneCount ? bank.CurrentScene : 1;
    const MonitorContext words{bank, current, context.notes, showClock};
    const LinkOutcome outcome = link.Listen([&](const std::vector<ReceivedMessage>& messages) {
        for (const ReceivedMessage& r : messages)
            for (const MonitorLine& line : LinesOf(r.Message, TimeOfDayOf(r.Arrival), r.LostBefore, words))
                std::cout << LineText(line) << "\n";
        // Flushed after each batch so the lines show up as messages arrive, even when standard
        // output is a pipe.
        std::cout.flush();
    }, [&] {
        Say(context, "Listening to the controller (" + link.FoundPair() + "), scene " + std::to_string(current) +
                         " first; Ctrl+C ends.");
    });
    // Listen returns Failed only when the ports or the service went away; the reason follows on a
    // second line.
    if (outcome != LinkOutcome::Done)
        throw CliError(ExitFailed, "Listening stopped.\n" + link.Reason());
    return ExitDone;
}

int RunRead(const SceneContext& context, const std::string& out, bool force)
{
    // The output path is checked before the controller is read, so a bad path fails before any
    // transfer.
    KindOfSource(out, false);
    CheckOutput(out, force);
    const SceneBank bank = ReadController(context);
    SaveSceneFile(out, bank, context.notes);
    Say(context, std::string(ReadOkText) + " The scenes are in " + out + ".");
    return ExitDone;
}

int RunSend(const SceneContext& context, const std::string& in, bool verify, bool force)
{
    const SceneBank bank = LoadSceneFile(in, context);
    // The refusal comes before the link is opened, so nothing reaches the controller.
    RefuseValuesOutsideOffer(bank, in, force);
    const std::int32_t sceneDataLen = SceneDataLen(context.params);

    ControllerLink link;
    Require(link.Find(), "", link);
    SceneImageBuffer sent{};
    PackSceneImages(bank, sent);
    Require(Transfer("Sending scene data", context.quiet,
                     [&](auto progress) { return link.Send(sceneDataLen, sent, progress); }),
            SendFailedText, link);
    if (!verify) {
        Say(context, SendOkText);
        return ExitDone;
    }

    SceneImageBuffer held{};
    Require(Transfer("Verifying", context.quiet,
                     [&](auto progress) {
                         return link.Read(sceneDataLen, BlockAddOne(context.params), held, progress);
                     }),
            "Send data OK, but reading it back failed.", link);
    // Only the bytes this SceneDataLen carries are compared; the first difference throws
    // ExitVerify with its place, both values and its index.
    const std::int32_t length = TransferredBytes(sceneDataLen);
    for (std::int32_t n = 0; n < length; ++n) {
        const auto i = static_cast<std::size_t>(n);
        if (held[i] != sent[i])
            throw CliError(ExitVerify, "Verify failed at " + DescribeImagePlace(n) + ": the controller holds " +
                                           std::to_string(held[i]) + " where " + std::to_string(sent[i]) +
                                           " was sent (image byte " + std::to_string(n) + ").");
    }
    Say(context, std::string(SendOkText) + " The controller holds the sent scenes.");
    return ExitDone;
}

} // namespace korvo::cli
