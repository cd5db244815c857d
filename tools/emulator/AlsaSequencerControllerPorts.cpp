// The emulator as a client of the ALSA sequencer, through alsa-lib: one port that
// the editor both writes to and reads from, as a controller's port is, and an input
// pool that holds two whole blocks (the sequencer's default of 200 events drops
// most of a block when the emulator falls behind for a moment).

#include "device/RtMidiPorts.h"
#include "tools/emulator/ControllerPorts.h"

#include <alsa/asoundlib.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <thread>
#include <vector>

namespace korvo {
namespace {

// Owns a sequencer handle, one duplex port, a MIDI decoder and encoder, and a pipe. The reader
// thread that Start launches decodes incoming events and hands each short message to the handler;
// Send encodes and outputs directly; Stop wakes the reader through the pipe and joins it.
class AlsaSequencerControllerPorts final : public ControllerPorts {
public:
    explicit AlsaSequencerControllerPorts(const std::string& name)
    {
        // Opened non-blocking in both directions, so neither Send nor the reader waits inside
        // alsa-lib; both wait in poll instead.
        if (int e = snd_seq_open(&seq_, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK); e < 0)
            throw std::runtime_error(std::string("cannot open the ALSA sequencer: ") + snd_strerror(e));
        snd_seq_set_client_name(seq_, name.c_str());
        // Failures after open go through Fail, which closes what is already open before throwing.
        if (int e = snd_seq_set_client_pool_input(seq_, AlsaInputPoolEvents); e < 0)
            Fail("cannot set the input pool", e);
        // Read and write capabilities with their SUBS flags let other clients connect both ways,
        // so the editor can use the one port as output and as input.
        port_ = snd_seq_create_simple_port(seq_, name.c_str(),
                                           SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ | SND_SEQ_PORT_CAP_WRITE |
                                               SND_SEQ_PORT_CAP_SUBS_WRITE | SND_SEQ_PORT_CAP_DUPLEX,
                                           SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
        if (port_ < 0)
            Fail("cannot create the port", port_);
        if (snd_midi_event_new(16, &decoder_) < 0 || snd_midi_event_new(16, &encoder_) < 0)
            Fail("cannot make a MIDI event coder", -ENOMEM);
        // The decoder writes each status byte out again instead of leaving it implied, so every
        // message the reader passes on starts with its status.
        snd_midi_event_no_status(decoder_, 1); // every message with its status byte
        // The pipe lets Stop wake the reader out of poll, which otherwise waits without a timeout.
        if (pipe(wake_) != 0)
            Fail("cannot make a pipe", -errno);
        description_ = name + " (ALSA client " + std::to_string(snd_seq_client_id(seq_)) + ":" + std::to_string(port_) +
                       ", input pool " + std::to_string(AlsaInputPoolEvents) + ")";
    }

    ~AlsaSequencerControllerPorts() override
    {
        // Stop comes before Close: the reader must be joined before the handle it polls is closed.
        Stop();
        Close();
    }

    std::string Description() const override { return description_; }

    void Start(ControllerMessageHandler handler) override
    {
        // The handler is stored before the thread starts, so the reader never calls an empty one.
        handler_ = std::move(handler);
        reader_ = std::thread([this] { Read(); });
    }

    bool Send(std::uint32_t message) override
    {
        // A packed message holds its status lowest, then the data bytes: 0x647890 becomes 0x90
        // 0x78 0x64.
        const unsigned char bytes[3] = {static_cast<unsigned char>(message), static_cast<unsigned char>(message >> 8),
                                        static_cast<unsigned char>(message >> 16)};
        snd_seq_event_t ev;
        snd_seq_ev_clear(&ev);
        // Resetting the encoder makes each message start from its own bytes, not from state left
        // by the previous one.
        snd_midi_event_reset_encode(encoder_);
        // A message that does not encode to a whole event is not sent, and false is returned.
        if (snd_midi_event_encode(encoder_, bytes, static_cast<long>(PackedMessageLength(message)), &ev) <= 0 || ev.type == SND_SEQ_EVENT_NONE)
            return false;
        snd_seq_ev_set_source(&ev, static_cast<unsigned char>(port_));
        // Sent to every subscriber, directly, without a queue.
        snd_seq_ev_set_subs(&ev);
        snd_seq_ev_set_direct(&ev);
        // Non-blocking: when the output pool is full, wait until it has room.
        for (;;) {
            const int e = snd_seq_event_output_direct(seq_, &ev);
            if (e >= 0)
                return true;
            if (e != -EAGAIN)
                return false;
            pollfd p{};
            snd_seq_poll_descriptors(seq_, &p, 1, POLLOUT);
            // Waits up to 10 ms for room, then retries; the loop ends only on success or on an
            // error other than EAGAIN.
            poll(&p, 1, 10);
        }
    }

    void Stop() override
    {
        // Returns at once when the reader never started or was already joined, so the destructor
        // can call it after an earlier Stop.
        if (!reader_.joinable())
            return;
        // Set before the pipe is written, so when poll returns, the loop's next check sees it and
        // ends.
        stopping_ = true;
        const char wake = 1;
        [[maybe_unused]] const auto written = write(wake_[1], &wake, 1);
        reader_.join();
    }

private:
    [[noreturn]] void Fail(const std::string& what, int error)
    {
        Close();
        throw std::runtime_error("ALSA sequencer: " + what + ": " + snd_strerror(error));
    }

    void Close()
    {
        if (decoder_)
            snd_midi_event_free(decoder_);
        if (encoder_)
            snd_midi_event_free(encoder_);
        // Pointers are nulled and descriptors reset to -1, so a second Close frees and closes
        // nothing again.
        decoder_ = encoder_ = nullptr;
        if (seq_)
            snd_seq_close(seq_);
        seq_ = nullptr;
        for (int& fd : wake_)
            if (fd >= 0)
                close(fd), fd = -1;
    }

    // On the reader thread: every event in turn, decoded to its bytes.
    void Read()
    {
        const int count = snd_seq_poll_descriptors_count(seq_, POLLIN);
        // One slot more than the sequencer's descriptors, for the pipe's read end.
        std::vector<pollfd> fds(static_cast<std::size_t>(count) + 1);
        snd_seq_poll_descriptors(seq_, fds.data(), static_cast<unsigned>(count), POLLIN);
        fds.back() = pollfd{wake_[0], POLLIN, 0};
        while (!stopping_) {
            snd_seq_event_t* ev = nullptr;
            // EAGAIN means nothing is waiting; poll then blocks until the sequencer or the pipe
            // has input.
            const int got = snd_seq_event_input(seq_, &ev);
            if (got == -EAGAIN) {
                poll(fds.data(), fds.size(), -1);
                continue;
            }
            if (got == -ENOSPC) { // the input pool overflowed: the sequencer dropped events
                // Reported once per object, so a long overflow does not flood standard error.
                if (!overflowReported_)
                    std::fprintf(stderr, "korvo-emulator: the ALSA sequencer dropped messages (input pool full)\n");
                overflowReported_ = true;
                continue;
            }
            if (got < 0 || !ev)
                continue;
            unsigned char bytes[16];
            const long n = snd_midi_event_decode(decoder_, bytes, sizeof bytes, ev);
            // Only messages of one to three bytes are passed on; system exclusive and events the
            // decoder cannot render are skipped.
            if (n <= 0 || n > 3 || bytes[0] == 0xF0)
                continue;
            std::uint32_t message = 0;
            // Packed the way Send unpacks: the first byte lowest.
            for (long i = 0; i < n; ++i)
                message |= std::uint32_t{bytes[i]} << (8 * i);
            handler_(message);
        }
    }

    snd_seq_t* seq_ = nullptr;
    int port_ = -1;
    snd_midi_event_t* decoder_ = nullptr;
    snd_midi_event_t* encoder_ = nullptr;
    int wake_[2] = {-1, -1};
    std::string description_;
    ControllerMessageHandler handler_;
    std::atomic<bool> stopping_{false};
    // Only the reader thread touches it, so it needs no atomic.
    bool overflowReported_ = false;
    std::thread reader_;
};

} // namespace

std::unique_ptr<ControllerPorts> OpenAlsaSequencerControllerPorts(const std::string& name)
{
    return std::make_unique<AlsaSequencerControllerPorts>(name);
}

} // namespace korvo
