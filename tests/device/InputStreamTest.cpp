// The store between the MIDI service's thread and the listener: packets of any
// length in order, a flood dropped and counted, long packets cut, the wake-up,
// the ring kept out of memory until listening is prepared;
// and the decoding of what is drained.

#include "device/InputDecoder.h"
#include "device/InputStream.h"

#include <poll.h>
#include <unistd.h>

#include <fstream>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace korvo {
namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

// One packet as handed to the Drain callback, with its bytes copied into a vector so the tests can
// inspect it after Drain returns.
struct Drained {
    Bytes bytes;
    // The length the packet had when it reached Store. This can exceed bytes.size() when a long
    // packet was cut.
    std::size_t arrived;
    Clock::time_point arrival;
    // How many packets were refused just before this one. After being reported once it goes back
    // to 0.
    std::uint64_t droppedBefore;
};

std::vector<Drained> DrainAll(InputStream& stream)
{
    std::vector<Drained> out;
    stream.Drain([&](const InputPacket& p) {
        out.push_back({Bytes(p.Bytes.begin(), p.Bytes.end()), p.ArrivedLength, p.Arrival, p.DroppedBefore});
    });
    return out;
}

// Builds a system exclusive message of the given length: 0xF0 first, 0xF7 last, and counting data
// bytes masked to 7 bits so that none looks like a status byte. For example, index 200 gives 200 &
// 0x7F = 72.
Bytes SystemExclusive(std::size_t length)
{
    Bytes bytes(length);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
    for (auto& b : bytes)
        b &= 0x7F;
    bytes.front() = 0xF0;
    bytes.back() = 0xF7;
    return bytes;
}

// A zero-timeout poll: true only if the wake descriptor is readable at this moment, so the check
// never blocks.
bool Readable(const InputStream& stream)
{
    pollfd fd{stream.WakeDescriptor(), POLLIN, 0};
    return poll(&fd, 1, 0) == 1;
}

// The ring holds 1024 bytes and keeps at most 512 of any packet. Each round adds seven packets
// totalling 312 data bytes, so the write position wraps many times over 40 rounds. Every timestamp
// is unique, e.g. round 3, packet 4 is start + 304 µs, which also checks the order.
TEST(InputStream, HandsOverPacketsOfEveryLengthInOrderAcrossTheRingsEnd)
{
    // A small ring, filled and drained many times, so packets straddle its end.
    InputStream stream(1024, 512);
    const std::vector<Bytes> packets = {{0x90, 0x3C, 0x64}, {0xF8}, {0xC1, 0x05}, SystemExclusive(300),
                                        {0xB0, 0x4A, 0x40}, {0xFE}, SystemExclusive(2)};
    const Clock::time_point start = Clock::now();
    for (int round = 0; round < 40; ++round) {
        for (std::size_t i = 0; i < packets.size(); ++i)
            ASSERT_TRUE(stream.Store(packets[i], start + std::chrono::microseconds(round * 100 + int(i))));
        const auto drained = DrainAll(stream);
        ASSERT_EQ(drained.size(), packets.size()) << "round " << round;
        for (std::size_t i = 0; i < packets.size(); ++i) {
            EXPECT_EQ(drained[i].bytes, packets[i]) << "round " << round << " packet " << i;
            EXPECT_EQ(drained[i].arrived, packets[i].size());
            EXPECT_EQ(drained[i].arrival, start + std::chrono::microseconds(round * 100 + int(i)));
            EXPECT_EQ(drained[i].droppedBefore, 0u);
        }
    }
    // An empty packet counts as accepted but leaves nothing to drain. Drain with an empty callback
    // still returns the number of packets, here 0.
    EXPECT_TRUE(stream.Store({}, start)); // nothing to keep
    EXPECT_EQ(stream.Drain({}), 0u);
}

TEST(InputStream, AFloodIsDroppedAndCountedWithoutWaitingAndRoomComesBack)
{
    InputStream stream(1024, 64);
    const Bytes note = {0x90, 0x3C, 0x64};
    int stored = 0;
    // No draining happens here, so the ring fills and every later Store is refused without
    // blocking. Each refusal adds to Dropped, so stored plus dropped is 10000.
    for (int i = 0; i < 10000; ++i)
        stored += stream.Store(note, Clock::now()) ? 1 : 0;
    EXPECT_GT(stored, 10);
    EXPECT_LT(stored, 100);
    EXPECT_EQ(stream.Dropped(), static_cast<std::uint64_t>(10000 - stored));

    EXPECT_EQ(DrainAll(stream).size(), static_cast<std::size_t>(stored));
    // The next packet stored tells how many were lost before it.
    ASSERT_TRUE(stream.Store(note, Clock::now()));
    const auto after = DrainAll(stream);
    ASSERT_EQ(after.size(), 1u);
    // The loss is carried by the first packet stored once room is back, and only by that one, as
    // the next check shows.
    EXPECT_EQ(after[0].droppedBefore, static_cast<std::uint64_t>(10000 - stored));
    ASSERT_TRUE(stream.Store(note, Clock::now()));
    EXPECT_EQ(DrainAll(stream)[0].droppedBefore, 0u);
}

TEST(InputStream, APacketLongerThanTheMostKeptKeepsItsStartItsEndAndItsLength)
{
    InputStream stream(4096, 16);
    struct Case {
        std::size_t length;
        std::size_t kept;
    };
    // 16 bytes fit exactly. Both 17 and 100000 are cut to 16: the first 15 original bytes plus the
    // closing 0xF7, while arrived still gives the full length.
    for (const Case c : {Case{16, 16}, Case{17, 16}, Case{100000, 16}}) {
        const Bytes sysex = SystemExclusive(c.length);
        ASSERT_TRUE(stream.Store(sysex, Clock::now()));
        const auto drained = DrainAll(stream);
        ASSERT_EQ(drained.size(), 1u);
        EXPECT_EQ(drained[0].arrived, c.length);
        ASSERT_EQ(drained[0].bytes.size(), c.kept);
        EXPECT_TRUE(std::equal(drained[0].bytes.begin(), drained[0].bytes.end() - 1, sysex.begin())) << c.length;
        EXPECT_EQ(drained[0].bytes.back(), 0xF7) << c.length;
    }
}

TEST(InputStream, TheWakeDescriptorIsReadableWhilePacketsWait)
{
    // Two stores leave the descriptor readable, and Discard clears both the waiting packets and
    // the readable state.
    InputStream stream;
    ASSERT_GE(stream.WakeDescriptor(), 0);
    EXPECT_FALSE(Readable(stream));
    stream.Store(Bytes{0xF8}, Clock::now());
    stream.Store(Bytes{0xF8}, Clock::now());
    EXPECT_TRUE(Readable(stream));
    stream.Discard();
    EXPECT_FALSE(Readable(stream));
    EXPECT_EQ(stream.Drain({}), 0u);
    stream.Store(Bytes{0xFE}, Clock::now());
    EXPECT_TRUE(Readable(stream));
}

// Resident memory of this process, in bytes.
std::size_t Resident()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    // /proc/self/statm begins with the total size and then the resident size, both counted in
    // pages.
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Building a 64 MiB ring must add less than 16 MiB of resident memory. After Prefault it must add
// more than 32 MiB. The packet stored before Prefault must still drain intact.
TEST(InputStream, TheRingTakesMemoryOnlyOnceListeningIsPreparedAndKeepsWhatWaits)
{
    constexpr std::size_t capacity = std::size_t{64} << 20;
    const std::size_t before = Resident();
    InputStream stream(capacity);
    EXPECT_LT(Resident() - before, capacity / 4);

    stream.Store(Bytes{0x90, 0x3C, 0x64}, Clock::now());
    stream.Prefault();
    EXPECT_GT(Resident() - before, capacity / 2);
    stream.Prefault(); // once is enough; a second call changes nothing
    const auto drained = DrainAll(stream);
    ASSERT_EQ(drained.size(), 1u);
    EXPECT_EQ(drained[0].bytes, (Bytes{0x90, 0x3C, 0x64}));
}

TEST(InputDecoder, FollowsMessagesAcrossPacketsAndTellsCutAndLostOnes)
{
    InputStream stream(4096, 64);
    InputDecoder decoder;
    const auto t0 = Clock::now();
    stream.Store(Bytes{0xB2, 0x4A, 0x40}, t0);
    // Running status: two data bytes with no status reuse the earlier 0xB2, giving a second
    // three-byte control change.
    stream.Store(Bytes{0x4A, 0x41}, t0);              // running status
    stream.Store(Bytes{0xF0, 0x7E, 0x01}, t0);        // a system exclusive in pieces
    // The clock is given out at once as a message of its own. The system exclusive is then
    // assembled from F0 7E 01 02 03 04 F7 into 7 bytes, with the clock left out.
    stream.Store(Bytes{0x02, 0x03, 0xF8, 0x04}, t0);  // a clock within it
    stream.Store(Bytes{0xF7}, t0);
    // The decoder still reports length 1000 and complete, taken from the packet's arrived length.
    stream.Store(SystemExclusive(1000), t0);          // cut to 64 bytes in the store
    std::vector<ReceivedMessage> got = decoder.DrainFrom(stream);

    struct Expected {
        MidiKind kind;
        int data1, data2;
        std::size_t length;
        bool complete;
    };
    const std::vector<Expected> expected = {
        {MidiKind::ControlChange, 0x4A, 0x40, 3, true}, {MidiKind::ControlChange, 0x4A, 0x41, 3, true},
        {MidiKind::Clock, -1, -1, 1, true},             {MidiKind::SystemExclusive, -1, -1, 7, true},
        {MidiKind::SystemExclusive, -1, -1, 1000, true},
    };
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(got[i].Message.kind, expected[i].kind) << i;
        EXPECT_EQ(got[i].Message.data1, expected[i].data1) << i;
        EXPECT_EQ(got[i].Message.data2, expected[i].data2) << i;
        EXPECT_EQ(got[i].Message.length, expected[i].length) << i;
        EXPECT_EQ(got[i].Message.complete, expected[i].complete) << i;
        EXPECT_EQ(got[i].Arrival, t0);
    }

    // A flood's loss is told with the first message after it, even when the first
    // packet after it completes none.
    while (stream.Store(Bytes{0xFE}, t0))
        ;
    stream.Discard();
    // This packet completes no message, yet LostBefore 1 still reaches the system exclusive that
    // the next packet completes.
    stream.Store(Bytes{0xF0, 0x01}, t0);
    stream.Store(Bytes{0x02, 0xF7}, t0);
    got = decoder.DrainFrom(stream);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Message.kind, MidiKind::SystemExclusive);
    EXPECT_EQ(got[0].LostBefore, 1u);
}

} // namespace
} // namespace korvo
