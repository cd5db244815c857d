/*
 * Drives ReceiveSceneData against an emulated controller behind fake MIDI ports and checks both
 * sides of the exchange: the commands it sent (CmdRead, one CmdNextByte per byte, then CmdEnd) and
 * what came back (the bytes in the buffer, the status and the progress percents). Each test builds
 * a fresh ControllerOnFakePorts, whose handles supply the output and whose capture ring collects
 * the replies. Fault settings or a custom responder replace the controller's normal answers.
 * Buffers are prefilled with 0xEE so that positions the read did not store stay recognisable.
 */
#include "ControllerOnFakePorts.h"

#include "device/ProtocolMessages.h"
#include "device/ReceiveSceneData.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>

namespace korvo {
namespace {

using test::ControllerOnFakePorts;
using test::FakeMidiPorts;
using test::PatternImage;

// Marks every position with one value, so a test can tell the bytes the read stored from those it
// left alone.
SceneImageBuffer Filled(std::uint8_t value)
{
    SceneImageBuffer buffer;
    buffer.fill(value);
    return buffer;
}

// Even with only 916 bytes wanted, 1024 CmdNextByte requests go out between CmdRead and CmdEnd,
// 1026 messages in all. Only the first 916 replies are stored, and the rest of the buffer keeps
// 0xEE.
TEST(ReceiveSceneData, DefaultsRequest1024BytesAndKeep916)
{
    ControllerOnFakePorts link;
    auto buffer = Filled(0xEE);
    ASSERT_TRUE(ReceiveSceneData(link.handles.MidiOutHandle.get(), link.ring, 916, 1, buffer, link.Recorder()).Ok());

    const auto sent = link.ports.Sent();
    ASSERT_EQ(sent.size(), 1026u);
    EXPECT_EQ(sent.front(), CmdRead);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), CmdNextByte), 1024);
    EXPECT_EQ(sent.back(), CmdEnd);

    const auto image = PatternImage();
    EXPECT_TRUE(std::equal(image.begin(), image.end(), buffer.begin()));
    EXPECT_TRUE(std::all_of(buffer.begin() + 916, buffer.end(), [](auto b) { return b == 0xEE; }));

    // Progress is reported from 1 up to 100 and never goes back.
    ASSERT_FALSE(link.percents.empty());
    EXPECT_EQ(link.percents.front(), 1);
    EXPECT_EQ(link.percents.back(), 100);
    EXPECT_TRUE(std::is_sorted(link.percents.begin(), link.percents.end()));
}

TEST(ReceiveSceneData, LengthIsLimitedToTheBuffer)
{
    struct Case {
        std::int32_t length;
        int firstKept; // positions from here on keep their earlier contents
    };
    // A length of 2000 is cut to the 1024-byte buffer, so even the last position is written.
    // Lengths of 0 and -7 still store one byte and leave position 1 untouched.
    for (const Case c : {Case{2000, 1024}, Case{1024, 1024}, Case{0, 1}, Case{-7, 1}}) {
        ControllerOnFakePorts link;
        auto buffer = Filled(0xEE);
        ASSERT_TRUE(ReceiveSceneData(link.handles.MidiOutHandle.get(), link.ring, c.length, 1, buffer).Ok()) << c.length;
        EXPECT_EQ(buffer[0], PatternImage()[0]);
        if (c.firstKept < 1024) {
            EXPECT_EQ(buffer[static_cast<std::size_t>(c.firstKept)], 0xEE) << c.length;
        } else {
            EXPECT_EQ(buffer[1023], 0) << c.length; // the controller sends 0 beyond its image
        }
    }
}

TEST(ReceiveSceneData, NoBlocksToReadFailsWithoutRequests)
{
    // A block argument of -1 or -100 stops right after CmdRead with NoBlocks. No byte request is
    // sent and the buffer stays as filled.
    for (std::int32_t blockAddOne : {-1, -100}) {
        ControllerOnFakePorts link; // announces 1
        auto buffer = Filled(0xEE);
        EXPECT_EQ(ReceiveSceneData(link.handles.MidiOutHandle.get(), link.ring, 916, blockAddOne, buffer).Status,
                  LinkStatus::NoBlocks);
        EXPECT_EQ(link.ports.Sent(), std::vector<std::uint32_t>{CmdRead});
        EXPECT_EQ(buffer, Filled(0xEE));
    }
}

TEST(ReceiveSceneData, MarkAtTheEndOfTheRing)
{
    ControllerOnFakePorts link;
    link.ring.CaptureIndex = 15; // echo in slot 15, block information in slot 0
    SceneImageBuffer buffer{};
    // The capture starts in the ring's last slot, so the block information wraps around to slot 0.
    // The read must still get through all 1026 messages.
    EXPECT_TRUE(ReceiveSceneData(link.handles.MidiOutHandle.get(), link.ring, 916, 1, buffer).Ok());
    EXPECT_EQ(link.ports.Sent().size(), 1026u);
}

TEST(ReceiveSceneData, TakesTheByteFromTheLowNibblesOnly)
{
    // Every byte reply here is B5 7A 75. The stored 0xA5 takes its high half from data1's low
    // nibble A and its low half from a low nibble 5, which shows that the high nibbles B and 7 are
    // dropped.
    const FakeMidiPorts::Responder odd = [](std::uint32_t sent, std::vector<std::uint32_t>& answers) {
        if (sent == CmdRead)
            answers = {CmdRead, 0x00000000}; // 1 + 0 blocks
        if (sent == CmdNextByte)
            answers = {0x00757AB5}; // status B5, data1 7A, data2 75
    };
    ControllerOnFakePorts link({}, {{odd}});
    SceneImageBuffer buffer{};
    ASSERT_TRUE(ReceiveSceneData(link.handles.MidiOutHandle.get(), link.ring, 512, 1, buffer).Ok());
    EXPECT_EQ(buffer[0], 0xA5);
    EXPECT_EQ(buffer[511], 0xA5);
}

TEST(ReceiveSceneData, FailuresEndTheReadWithoutCmdEndAndSayWhy)
{
    struct Case {
        const char* what;
        EmulatorFaults faults;
        int sendsBeforeFailure;
        std::size_t requests; // CmdNextByte sent before the read ended
        LinkResult result;
    };
    // Builds the expected result of a read from a status, the request it failed at and the request
    // count; both numbers are 0 unless given.
    const auto read = [](LinkStatus status, int request = 0, int requests = 0) {
        return LinkResult{status, LinkCommand::Read, request, requests};
    };
    // noteBeforeReply counts replies: 1 is the echo of CmdRead, 2 is the block information, and 3
    // to 1026 are the replies to byte requests 1 to 1024, so 602 lands before byte reply 600. With
    // sendsBeforeFailure set to 300, CmdRead and 299 byte requests go out before sends are
    // refused.
    const std::vector<Case> cases = {
        {"wrong echo: a note before it", {.noteBeforeReply = 1}, -1, 0, read(LinkStatus::WrongEcho)},
        {"a note before the block information", {.noteBeforeReply = 2}, -1, 1024, read(LinkStatus::UnaskedMessage)},
        {"a note before byte reply 600", {.noteBeforeReply = 602}, -1, 1024, read(LinkStatus::UnaskedMessage)},
        {"a note before the last byte reply", {.noteBeforeReply = 1026}, -1, 1024, read(LinkStatus::UnaskedMessage)},
        {"a flood of notes", {.noteFlood = 200}, -1, 1024, read(LinkStatus::UnaskedMessage)},
        {"no reply to request 600", {.noReplyToByte = 600}, -1, 600, read(LinkStatus::NoReply, 600, 1024)},
        {"the port goes away at request 300", {}, 300, 299, read(LinkStatus::SendRefused, 301)},
        {"silence", {.silent = true}, -1, 0, read(LinkStatus::NoCommandReply)},
    };
    for (const auto& c : cases) {
        FakeMidiPorts::Output output;
        output.sendsBeforeFailure = c.sendsBeforeFailure;
        ControllerOnFakePorts link(c.faults, {output});
        auto buffer = Filled(0xEE);
        const LinkResult result = ReceiveSceneData(link.handles.MidiOutHandle.get(), link.ring, 916, 1, buffer);
        EXPECT_EQ(result.Status, c.result.Status) << c.what;
        EXPECT_EQ(result.Command, LinkCommand::Read) << c.what;
        EXPECT_EQ(result.Request, c.result.Request) << c.what;
        EXPECT_EQ(result.Requests, c.result.Requests) << c.what;
        const auto sent = link.ports.Sent();
        // No failure may finish the read with CmdEnd.
        EXPECT_EQ(std::count(sent.begin(), sent.end(), CmdEnd), 0) << c.what;
        // A stray note is caught when the request after it is due, or at the
        // latest before CmdEnd.
        const auto requests = static_cast<std::size_t>(std::count(sent.begin(), sent.end(), CmdNextByte));
        // For UnaskedMessage the expected count is only a ceiling; every other failure stops at an
        // exact number of requests.
        if (c.result.Status == LinkStatus::UnaskedMessage)
            EXPECT_LE(requests, c.requests) << c.what;
        else
            EXPECT_EQ(requests, c.requests) << c.what;
    }
}

TEST(ReceiveSceneData, RealTimeMessagesAmongTheRepliesChangeNothing)
{
    // Active sensing and clock after every reply, as a controller or an
    // interface sends them all the time.
    EmulatedController controller(PatternImage(), {});
    const FakeMidiPorts::Responder busy = [&](std::uint32_t sent, std::vector<std::uint32_t>& answers) {
        controller.Receive(sent, answers);
        // Walks the answers from the end, so each insertion after index i leaves the positions of
        // the earlier answers unchanged. For answers {a, b} this gives {a, FE, F8, b, FE, F8}.
        for (std::size_t i = answers.size(); i-- > 0;)
            answers.insert(answers.begin() + static_cast<std::ptrdiff_t>(i) + 1, {0xFE, 0xF8});
    };
    ControllerOnFakePorts link({}, {{busy}});
    SceneImageBuffer buffer{};
    ASSERT_TRUE(ReceiveSceneData(link.handles.MidiOutHandle.get(), link.ring, 916, 1, buffer).Ok());
    const auto image = PatternImage();
    EXPECT_TRUE(std::equal(image.begin(), image.end(), buffer.begin()));
}

TEST(ReceiveSceneData, ACancelRequestStopsTheReadAfterTheMessageInFlight)
{
    ControllerOnFakePorts link;
    std::atomic<bool> cancel{false};
    auto buffer = Filled(0xEE);
    const auto result = ReceiveSceneData(link.handles.MidiOutHandle.get(), link.ring, 916, 1, buffer,
                                         [&](int percent) {
                                             if (percent == 30)
                                                 cancel = true;
                                         },
                                         {ReplyWaitTime, &cancel});
    // The callback sets the flag from inside the read. The request already sent is the last
    // message, with no CmdEnd after it, and the read ends with Cancelled.
    EXPECT_EQ(result.Status, LinkStatus::Cancelled);
    const auto sent = link.ports.Sent();
    // Percent 30 is reached at position 297: nothing was sent after its request.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), CmdNextByte), 298);
    EXPECT_EQ(sent.back(), CmdNextByte);
}

TEST(ReceiveSceneData, AStrayNoteIsCaughtWhenRepliesLagBehind)
{
    // The note arrives at once, the controller's replies 300 us after each
    // request. Taking the note as the byte puts one reply more in flight than was
    // requested, and the read runs one byte behind from there to the end.
    for (int strayAt : {600, 1024}) {
        EmulatedController controller(PatternImage(), {});
        // The responder needs the ports to deliver the note but is built before them, so it
        // reaches them through a pointer that is set once fake exists.
        FakeMidiPorts* ports = nullptr;
        int requests = 0;
        FakeMidiPorts::Output device;
        device.latency = std::chrono::microseconds(300);
        device.respond = [&](std::uint32_t sent, std::vector<std::uint32_t>& answers) {
            controller.Receive(sent, answers);
            // On the strayAt-th byte request, the note is delivered at once on input 0, ahead of
            // the reply that follows after the 300 us latency.
            if (sent == CmdNextByte && ++requests == strayAt)
                ports->Deliver(0, InjectedNote);
        };
        FakeMidiPorts fake({device}, {FakeMidiPorts::Input{}});
        ports = &fake;
        CaptureRing ring;
        // The handles are wired by hand: the output carries the latency, and the input's callback
        // feeds each message into the ring that the read takes its replies from.
        DeviceHandles handles{fake.OpenOutput(fake.OutputName(0)),
                              fake.OpenInput(fake.InputName(0),
                                             [&ring](std::span<const std::uint8_t> m) { MidiInCallback(ring, m); }),
                              {}};
        // The input is started before the read, so replies reach the ring.
        handles.MidiInHandle->Start();
        SceneImageBuffer buffer{};
        // A stray note in the middle of the read (600) and one at the last request (1024) must
        // both end in UnaskedMessage.
        EXPECT_EQ(ReceiveSceneData(handles.MidiOutHandle.get(), ring, 1024, 1, buffer).Status, LinkStatus::UnaskedMessage)
            << strayAt;
        const auto sent = fake.Sent();
        EXPECT_EQ(std::count(sent.begin(), sent.end(), CmdEnd), 0) << strayAt;
        handles = {};
    }
}

TEST(ReceiveSceneData, FailedReadKeepsTheBytesReceivedSoFar)
{
    ControllerOnFakePorts link(EmulatorFaults{.noReplyToByte = 600});
    auto buffer = Filled(0xEE);
    // No reply to request 600 stops the read there. Replies 1 to 599 sit in positions 0 to 598,
    // and everything from 599 on keeps 0xEE.
    ASSERT_EQ(ReceiveSceneData(link.handles.MidiOutHandle.get(), link.ring, 916, 1, buffer).Status, LinkStatus::NoReply);
    const auto image = PatternImage();
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + 599, buffer.begin()));
    EXPECT_TRUE(std::all_of(buffer.begin() + 599, buffer.end(), [](auto b) { return b == 0xEE; }));
}

TEST(ReceiveSceneData, WithoutAnOpenOutputFails)
{
    CaptureRing ring;
    SceneImageBuffer buffer{};
    // A null output gives a failed result.
    EXPECT_FALSE(ReceiveSceneData(nullptr, ring, 916, 1, buffer).Ok());
}

} // namespace
} // namespace korvo
