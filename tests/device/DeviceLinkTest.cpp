// The link as the commands use it: the remembered pair, the reasons a failure is
// given, verifying a send, cancelling.

#include "ControllerOnFakePorts.h"

#include "device/DeviceLink.h"
#include "device/ImageComparison.h"
#include "device/ProtocolMessages.h"

#include <poll.h>

#include <gtest/gtest.h>

namespace korvo {
namespace {

using test::FakeMidiPorts;
using test::PatternImage;
using namespace std::chrono_literals;

// A link whose service has the emulated controller with one output and one
// input, after a silent device's if asked for.
struct LinkWithController {
    // sendsBeforeFailure of -1 never fails a send.
    explicit LinkWithController(EmulatorFaults faults = {}, int sendsBeforeFailure = -1, bool silentDeviceFirst = false)
        : controller(PatternImage(), faults)
    {
        FakeMidiPorts::Output device;
        device.respond = [this](std::uint32_t sent, std::vector<std::uint32_t>& answers) {
            controller.Receive(sent, answers);
        };
        device.sendsBeforeFailure = sendsBeforeFailure;
        std::vector<FakeMidiPorts::Output> outputs{device};
        if (silentDeviceFirst) {
            // With a silent device first, the controller becomes output 1 and answers only on
            // input 1. The fake gets as many inputs as outputs, two here.
            outputs.back().answersOn = 1;
            outputs.insert(outputs.begin(), FakeMidiPorts::Output{});
        }
        auto fake = std::make_unique<FakeMidiPorts>(outputs, std::vector<FakeMidiPorts::Input>(outputs.size()));
        ports = fake.get();
        // The link takes ownership of the fake, and ports stays a borrowed pointer used to steer
        // and inspect it.
        link = std::make_unique<DeviceLink>(std::move(fake));
    }

    EmulatedController controller;
    FakeMidiPorts* ports = nullptr;
    std::unique_ptr<DeviceLink> link;
};

TEST(DeviceLink, RemembersThePairThatAnswered)
{
    LinkWithController c({}, -1, true);
    ASSERT_TRUE(FindDevice(*c.link).Ok());
    EXPECT_EQ(c.link->Found, (DevicePair{"out 1", "in 1"}));
    // Only events after this mark are counted, so only the second search is checked.
    const auto before = c.ports->Events().size();
    ASSERT_TRUE(FindDevice(*c.link, c.link->Found).Ok());
    // The second search sent one handshake only.
    const auto events = c.ports->Events();
    EXPECT_EQ(std::count_if(events.begin() + static_cast<std::ptrdiff_t>(before), events.end(),
                            [](const auto& e) { return e.message == CmdIdentify; }),
              1);

    // A stopped service fails Connect and lists nothing. The test expects this to give
    // NoMidiService and to clear the remembered pair.
    c.ports->serviceRuns = false;
    EXPECT_EQ(FindDevice(*c.link, c.link->Found).Status, LinkStatus::NoMidiService);
    EXPECT_TRUE(c.link->Found.Empty());
}

TEST(DeviceLink, SilenceIsExplainedByWhatWentAway)
{
    {
        // Sends fail from the 300th on, and the port is no longer listed.
        LinkWithController c({}, 300);
        ASSERT_TRUE(FindDevice(*c.link).Ok());
        // The failing send marks the output gone, so it is no longer listed. That is why the
        // silence is reported as PortGone rather than as a missing reply.
        const LinkResult result = ReceiveSceneData(*c.link, 916, 1);
        EXPECT_EQ(result.Status, LinkStatus::PortGone);
        EXPECT_EQ(ReasonText(result), "The MIDI port went away (the controller unplugged).");
    }
    {
        LinkWithController c({.quitAt = 400});
        ASSERT_TRUE(FindDevice(*c.link).Ok());
        // Once serviceRuns is false, Presence answers ServiceGone. The test expects this to
        // surface as ServiceStopped.
        c.ports->serviceRuns = false; // and the service is gone by the time the reply is missed
        EXPECT_EQ(TransmitSceneData(*c.link, 916).Status, LinkStatus::ServiceStopped);
    }
    {
        // Still there, only silent.
        LinkWithController c({.noReplyToByte = 5});
        ASSERT_TRUE(FindDevice(*c.link).Ok());
        const LinkResult result = ReceiveSceneData(*c.link, 916, 1);
        EXPECT_EQ(ReasonText(result), "No reply to request 5 of 1024.");
    }
}

TEST(DeviceLink, VerifyReadsBackAndNamesTheFirstDifference)
{
    // -1 corrupts nothing. 0, 230 and 915 are the first, a middle and the last byte of the 916
    // sent.
    for (int corrupt : {-1, 0, 230, 915}) {
        LinkWithController c({.corruptByte = corrupt});
        ASSERT_TRUE(FindDevice(*c.link).Ok());
        // i % 97 keeps every byte in 0..96, below 0x80, and varies them so a displaced byte would
        // differ.
        for (std::size_t i = 0; i < c.link->ImageBuffer.size(); ++i)
            c.link->ImageBuffer[i] = static_cast<std::uint8_t>(i % 97);
        ASSERT_TRUE(TransmitSceneData(*c.link, 916).Ok());
        const LinkResult result = VerifySentImage(*c.link, 916, 1);
        if (corrupt < 0) {
            EXPECT_TRUE(result.Ok());
        } else {
            EXPECT_EQ(result.Status, LinkStatus::ImageDiffers) << corrupt;
            EXPECT_EQ(result.ImageOffset, corrupt);
            // The corrupted byte is checked against the sent byte plus one, kept to seven bits.
            EXPECT_EQ(c.link->ReadBackBuffer[static_cast<std::size_t>(corrupt)],
                      (c.link->ImageBuffer[static_cast<std::size_t>(corrupt)] + 1) & 0x7F);
        }
    }
}

TEST(DeviceLink, AFailedReadBackSaysSo)
{
    LinkWithController c({.noReplyToByte = 7});
    ASSERT_TRUE(FindDevice(*c.link).Ok());
    ASSERT_TRUE(TransmitSceneData(*c.link, 916).Ok());
    const LinkResult result = VerifySentImage(*c.link, 916, 1);
    EXPECT_EQ(result.Command, LinkCommand::ReadBack);
    EXPECT_EQ(ReasonText(result), "No reply to request 7 of 1024 while reading the sent scenes back.");
}

TEST(DeviceLink, ACancelRequestFromAnotherThreadEndsTheCommand)
{
    // Silent devices: the wait under way runs to its end, then nothing more happens.
    LinkWithController c({.silent = true}, -1, true);
    // Cleared first so the search does not start with a request already pending.
    ClearCancel(*c.link);
    std::thread canceller([&] {
        std::this_thread::sleep_for(20ms);
        RequestCancel(*c.link);
    });
    EXPECT_EQ(FindDevice(*c.link).Status, LinkStatus::Cancelled);
    // Only the first pair's handshake went out, and no CmdEnd followed.
    EXPECT_EQ(c.ports->Sent(), (std::vector<std::uint32_t>{CmdIdentify, IdentifyMarker}));
    canceller.join();
    ClearCancel(*c.link);
    EXPECT_FALSE(c.link->CancelRequested);
}

TEST(LinkResult, ReasonsReadAsSentences)
{
    struct Case {
        LinkResult result;
        const char* text;
    };
    // The LinkResult fields are given in order: status, command, two numbers (block and count in
    // the acknowledgement case), image offset, pairs tried and service name. One pair, six pairs
    // and no pairs each read differently, and an empty service name drops the service's name from
    // the sentence.
    const std::vector<Case> cases = {
        {{LinkStatus::Ok}, ""},
        {{LinkStatus::NoMidiService}, "No MIDI service is available (ALSA sequencer or JACK)."},
        {{LinkStatus::DeviceNotFound, LinkCommand::Search, 0, 0, -1, 6, "JACK"},
         "Korvo Device is not exist.\nTried 6 output/input pairs of the JACK MIDI service. Check that the "
         "controller is connected and switched on."},
        {{LinkStatus::DeviceNotFound, LinkCommand::Search, 0, 0, -1, 0, "ALSA"},
         "Korvo Device is not exist.\nThe ALSA MIDI service lists no output/input pair to try. Check that the "
         "controller is connected and switched on."},
        {{LinkStatus::DeviceNotFound, LinkCommand::Search, 0, 0, -1, 1, ""},
         "Korvo Device is not exist.\nTried 1 output/input pair of the MIDI service. Check that the controller is "
         "connected and switched on."},
        {{LinkStatus::WrongEcho, LinkCommand::Write},
         "The controller's first answer to the write command was not its echo."},
        {{LinkStatus::UnaskedMessage, LinkCommand::Read},
         "A message that was not asked for arrived during the read (a key, knob, slider or pad moved on the "
         "controller)."},
        {{LinkStatus::UnaskedMessage, LinkCommand::Write},
         "A message that was not asked for arrived during the send (a key, knob, slider or pad moved on the "
         "controller)."},
        {{LinkStatus::NoAcknowledgement, LinkCommand::Write, 2, 2}, "The controller did not acknowledge block 2 of 2."},
        {{LinkStatus::Cancelled, LinkCommand::Read}, "Cancelled."},
        {{LinkStatus::ImageDiffers, LinkCommand::ReadBack, 0, 0, 460},
         "The controller holds something else at scene 3, Common, Scene Name (character 3)."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReasonText(c.result), c.text);
}

// Waits up to a second for the tap's stream and drains it: the packets' bytes.
std::vector<std::vector<std::uint8_t>> Listened(DeviceLink& link, int expected)
{
    // The loop ends once expected packets have arrived or a second has passed. A test expecting
    // nothing therefore waits the full second.
    std::vector<std::vector<std::uint8_t>> packets;
    for (auto until = std::chrono::steady_clock::now() + 1s;
         static_cast<int>(packets.size()) < expected && std::chrono::steady_clock::now() < until;) {
        pollfd fd{link.Tap.Stream.WakeDescriptor(), POLLIN, 0};
        // The poll result is ignored. Draining after each 20 ms wait picks up whatever arrived.
        poll(&fd, 1, 20);
        link.Tap.Stream.Drain([&](const InputPacket& p) { packets.emplace_back(p.Bytes.begin(), p.Bytes.end()); });
    }
    return packets;
}

TEST(DeviceLink, TheTapPassesWhatArrivesOutsideSearchesAndTransfersWhileListened)
{
    using Packets = std::vector<std::vector<std::uint8_t>>;
    LinkWithController c;
    ASSERT_TRUE(FindDevice(*c.link).Ok());
    // The low byte is the status, so this goes out as 0xB0, 0x7B, 0x40. With Listening false the
    // test expects none of it at the tap.
    c.ports->Deliver(0, 0x00407BB0); // not listened to
    EXPECT_EQ(Listened(*c.link, 1), Packets{});

    c.link->Tap.Listening = true;
    c.ports->Deliver(0, 0x00402AB0);
    // A real-time status passes as a single byte, as the expected {0xF8} shows.
    c.ports->Deliver(0, 0xF8);
    EXPECT_EQ(Listened(*c.link, 2), (Packets{{0xB0, 0x2A, 0x40}, {0xF8}}));

    // The handshake and the read's replies stay the link's own; listening goes on after.
    ASSERT_TRUE(FindDevice(*c.link, c.link->Found).Ok());
    ASSERT_TRUE(ReceiveSceneData(*c.link, 916, 1).Ok());
    ASSERT_TRUE(TransmitSceneData(*c.link, 916).Ok());
    // The handshake and the transfers' replies do not reach the tap, and Listening stays true
    // through them.
    EXPECT_EQ(Listened(*c.link, 1), Packets{});
    c.ports->Deliver(0, 0x00007F91);
    EXPECT_EQ(Listened(*c.link, 1), (Packets{{0x91, 0x7F, 0x00}}));

    // A search that finds nothing leaves some other input open: not listened to.
    c.ports->serviceRuns = false;
    ASSERT_FALSE(FindDevice(*c.link).Ok());
    // The failed search is expected to switch listening off.
    EXPECT_FALSE(c.link->Tap.Listening);
}

TEST(ImageComparison, FirstDifferenceOverTheSentLength)
{
    SceneImageBuffer sent{}, held{};
    EXPECT_EQ(FirstDifference(sent, held, 916), -1);
    // Byte 916 is outside the 916 bytes of the four scenes. The test expects it to stay uncompared
    // even with a length of 1024.
    held[916] = 1; // beyond the four scenes: never compared
    EXPECT_EQ(FirstDifference(sent, held, 1024), -1);
    held[600] = 1;
    EXPECT_EQ(FirstDifference(sent, held, 916), 600);
    EXPECT_EQ(FirstDifference(sent, held, 600), -1);
    held[0] = 1;
    // The length is clamped to at least 1, so byte 0 is still compared.
    EXPECT_EQ(FirstDifference(sent, held, -5), 0); // the length is limited to 1..1024
}

} // namespace
} // namespace korvo
