// The capture ring shared by a producer thread at full speed and a waiting
// thread, the way the transfers use it, and inputs opened and closed while
// messages pour in; built once more under ThreadSanitizer.

#include "device/CaptureRing.h"
#include "device/InputDispatch.h"
#include "device/InputStream.h"
#include "device/ReplyWait.h"

#include <atomic>
#include <memory>
#include <poll.h>
#include <vector>
#include <gtest/gtest.h>
#include <thread>

namespace korvo {
namespace {

// A Note On whose two data bytes repeat the low bits of n, so a torn value
// shows; the top byte holds the rest of n.
std::uint32_t Numbered(std::uint32_t n)
{
    return 0x90 | ((n & 0xFF) << 8) | ((n & 0xFF) << 16) | (((n >> 8) & 0xFF) << 24);
}

constexpr std::uint8_t NoteOnBytes[] = {0x90, 0x40, 0x7F};
constexpr std::span<const std::uint8_t> NoteOn(NoteOnBytes);

// The producer answers every request at once with `burst` messages.
class Producer {
public:
    Producer(CaptureRing& ring, int burst)
        : thread_([this, &ring, burst] {
              std::uint32_t next = 0;
              for (;;) {
                  const int pending = requests_.load(std::memory_order_acquire);
                  if (pending < 0)
                      return;
                  if (pending == answered_)
                      continue;
                  for (int i = 0; i < burst; ++i)
                      MidiInCallback(ring, Numbered(next++));
                  ++answered_;
              }
          })
    {
    }
    ~Producer()
    {
        requests_.store(-1, std::memory_order_release);
        thread_.join();
    }
    void Request() { requests_.fetch_add(1, std::memory_order_acq_rel); }

private:
    std::atomic<int> requests_{0};
    int answered_ = 0;
    std::thread thread_;
};

TEST(CaptureRingConcurrency, OneReplyPerRequestWithIndexReset)
{
    // Like the read transfer: each reply lands in slot 0 and the index is moved
    // from 1 back to 0 before the next request.
    CaptureRing ring;
    Producer producer(ring, 1);
    for (std::uint32_t n = 0; n < 20000; ++n) {
        ASSERT_EQ(ring.CaptureIndex.load(), 0);
        producer.Request();
        ASSERT_TRUE(WaitForReplies(ring, 0, 1));
        ASSERT_EQ(ring.SlotAfter(0, 0), Numbered(n));
        std::int32_t one = 1;
        ASSERT_TRUE(ring.CaptureIndex.compare_exchange_strong(one, 0));
    }
}

TEST(CaptureRingConcurrency, BurstsBehindAMovingMark)
{
    // Like discovery and the write: several replies after a mark that moves on.
    constexpr int Burst = 14;
    CaptureRing ring;
    Producer producer(ring, Burst);
    std::uint32_t expected = 0;
    for (int round = 0; round < 5000; ++round) {
        const int mark = TakeMark(ring);
        producer.Request();
        ASSERT_TRUE(WaitForReplies(ring, mark, Burst));
        for (int k = 0; k < Burst; ++k)
            ASSERT_EQ(ring.SlotAfter(mark, k), Numbered(expected++)) << "round " << round << " slot " << k;
    }
}

TEST(InputDispatchConcurrency, NoHandlerRunsAfterItsInputClosed)
{
    // The service's thread delivers without pause while inputs open and close;
    // each input's state goes right after its close, as in the port layers.
    InputDispatch dispatch;
    std::atomic<bool> stop{false};
    std::thread service([&] {
        while (!stop.load())
            dispatch.Deliver(7, NoteOn);
    });
    int lateCalls = 0;
    for (int n = 0; n < 2000; ++n) {
        auto count = std::make_unique<std::atomic<int>>(0);
        auto closed = std::make_unique<std::atomic<bool>>(false);
        InputDispatch::Session session;
        session.source = 7;
        session.handler = [count = count.get(), closed = closed.get(), &lateCalls](std::span<const std::uint8_t>) {
            lateCalls += closed->load() ? 1 : 0;
            count->fetch_add(1);
        };
        session.started = true;
        dispatch.Install(&session);
        while (count->load() == 0)
            std::this_thread::yield();
        dispatch.Remove(&session);
        closed->store(true);
    }
    stop = true;
    service.join();
    EXPECT_EQ(lateCalls, 0);
}

TEST(InputDispatchConcurrency, OnlyTheOpenInputsSourceReachesItsHandler)
{
    InputDispatch dispatch;
    int received = 0;
    InputDispatch::Session session;
    session.source = 3;
    session.handler = [&received](std::span<const std::uint8_t>) { ++received; };
    dispatch.Install(&session);
    dispatch.Deliver(3, NoteOn); // not started yet
    session.started = true;
    dispatch.Deliver(4, NoteOn); // another port's message, left over from an earlier input
    dispatch.Deliver(3, NoteOn);
    dispatch.Remove(&session);
    dispatch.Deliver(3, NoteOn);
    EXPECT_EQ(received, 1);
}

TEST(InputStreamConcurrency, AFloodArrivesWholeAndInOrderOrIsCounted)
{
    // The service's thread stores packets of 1 to 300 bytes as fast as it can;
    // the reader drains whenever woken. Every packet comes out intact and in
    // order, or is counted as dropped.
    constexpr std::uint32_t Packets = 200000;
    InputStream stream(1 << 14, 512);
    std::atomic<bool> done{false};
    std::thread service([&] {
        std::vector<std::uint8_t> bytes(300);
        for (std::uint32_t n = 0; n < Packets; ++n) {
            const std::size_t length = 1 + n % 300;
            for (std::size_t i = 0; i < length; ++i)
                bytes[i] = static_cast<std::uint8_t>(n + i);
            stream.Store({bytes.data(), length}, std::chrono::steady_clock::now());
        }
        done = true;
    });
    std::uint64_t received = 0, dropped = 0;
    std::int64_t last = -1;
    bool intact = true;
    auto take = [&](const InputPacket& p) {
        ++received;
        dropped += p.DroppedBefore;
        const std::uint8_t first = p.Bytes[0];
        // The packet's number from its length and first byte, the next one possible first.
        std::int64_t n = last + 1 + static_cast<std::int64_t>(p.DroppedBefore);
        intact = intact && p.Bytes.size() == 1 + static_cast<std::size_t>(n % 300) &&
                 first == static_cast<std::uint8_t>(n);
        for (std::size_t i = 0; i < p.Bytes.size(); ++i)
            intact = intact && p.Bytes[i] == static_cast<std::uint8_t>(n + static_cast<std::int64_t>(i));
        last = n;
    };
    while (!done) {
        pollfd fd{stream.WakeDescriptor(), POLLIN, 0};
        poll(&fd, 1, 5);
        stream.Drain(take);
    }
    service.join();
    stream.Drain(take);
    EXPECT_TRUE(intact);
    EXPECT_EQ(dropped + (Packets - 1 - static_cast<std::uint64_t>(last)), stream.Dropped());
    EXPECT_EQ(received + stream.Dropped(), Packets);
}

} // namespace
} // namespace korvo
