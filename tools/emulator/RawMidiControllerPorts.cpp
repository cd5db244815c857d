// The emulator on the raw MIDI side of a kernel card (snd-virmidi): the editor
// then talks to the card's kernel sequencer port ("VirMIDI 1-0"), as it does to a
// USB controller. The output blocks while the card's buffer is full, so every
// answer goes out in order and none is dropped.

#include "device/RtMidiPorts.h"
#include "tools/emulator/ControllerPorts.h"

#include <alsa/asoundlib.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <regex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace korvo {
namespace {

// /dev/snd/midiC1D0 is hw:1,0; other names go to alsa-lib as they are.
std::string AlsaDeviceName(const std::string& device)
{
    std::smatch m;
    static const std::regex path(R"(^/dev/snd/midiC([0-9]+)D([0-9]+)$)");
    if (std::regex_match(device, m, path))
        return "hw:" + m[1].str() + "," + m[2].str();
    return device;
}

// Assembles short messages from the byte stream: running status, real-time bytes
// between the bytes of a message, system exclusive skipped.
class MidiByteParser {
public:
    // True when byte completes a message, then in message.
    bool Take(unsigned char byte, std::uint32_t& message)
    {
        if (byte >= 0xF8) { // real time: a message of its own, anywhere
            message = byte;
            return true;
        }
        if (byte & 0x80) {
            inSysex_ = byte == 0xF0;
            status_ = (byte == 0xF0 || byte == 0xF7) ? 0 : byte;
            count_ = 0;
            if (status_ && MidiMessageLength(byte) == 1) {
                message = byte;
                status_ = 0;
                return true;
            }
            return false;
        }
        if (inSysex_ || status_ == 0)
            return false;
        data_[count_++] = byte;
        if (count_ + 1 < MidiMessageLength(status_))
            return false;
        message = status_ | std::uint32_t{data_[0]} << 8 | (count_ > 1 ? std::uint32_t{data_[1]} << 16 : 0);
        count_ = 0;
        if (status_ >= 0xF0) // system common has no running status
            status_ = 0;
        return true;
    }

private:
    unsigned char status_ = 0;
    unsigned char data_[2] = {};
    int count_ = 0;
    bool inSysex_ = false;
};

class RawMidiControllerPorts final : public ControllerPorts {
public:
    explicit RawMidiControllerPorts(const std::string& device) : device_(AlsaDeviceName(device))
    {
        // Opened one direction at a time, so each has a file of its own: the input
        // never blocks (the reader waits in poll, where Stop wakes it), the output
        // does, for room in the card's buffer.
        int e = snd_rawmidi_open(&in_, nullptr, device_.c_str(), SND_RAWMIDI_NONBLOCK);
        if (e >= 0)
            e = snd_rawmidi_open(nullptr, &out_, device_.c_str(), 0);
        if (e < 0) {
            Close();
            throw std::runtime_error("cannot open the raw MIDI device " + device + ": " + snd_strerror(e));
        }
        if (pipe(wake_) != 0) {
            Close();
            throw std::runtime_error("cannot make a pipe");
        }
        snd_rawmidi_info_t* info = nullptr;
        snd_rawmidi_info_alloca(&info);
        description_ = device_;
        if (snd_rawmidi_info(in_, info) >= 0)
            description_ += std::string(" (raw MIDI of card ") + std::to_string(snd_rawmidi_info_get_card(info)) + ", " +
                            snd_rawmidi_info_get_name(info) + ")";
    }

    ~RawMidiControllerPorts() override
    {
        Stop();
        Close();
    }

    std::string Description() const override { return description_; }

    void Start(ControllerMessageHandler handler) override
    {
        handler_ = std::move(handler);
        reader_ = std::thread([this] { Read(); });
    }

    bool Send(std::uint32_t message) override
    {
        const unsigned char bytes[3] = {static_cast<unsigned char>(message), static_cast<unsigned char>(message >> 8),
                                        static_cast<unsigned char>(message >> 16)};
        const auto size = PackedMessageLength(message);
        return !gone_ && snd_rawmidi_write(out_, bytes, size) == static_cast<ssize_t>(size);
    }

    bool Lost() const override { return gone_; }

    void Stop() override
    {
        if (!reader_.joinable())
            return;
        stopping_ = true;
        const char wake = 1;
        [[maybe_unused]] const auto written = write(wake_[1], &wake, 1);
        reader_.join();
    }

private:
    void Close()
    {
        if (in_)
            snd_rawmidi_close(in_);
        if (out_)
            snd_rawmidi_close(out_);
        in_ = out_ = nullptr;
        for (int& fd : wake_)
            if (fd >= 0)
                close(fd), fd = -1;
    }

    void Read()
    {
        const int count = snd_rawmidi_poll_descriptors_count(in_);
        std::vector<pollfd> fds(static_cast<std::size_t>(count) + 1);
        snd_rawmidi_poll_descriptors(in_, fds.data(), static_cast<unsigned>(count));
        fds.back() = pollfd{wake_[0], POLLIN, 0};
        MidiByteParser parser;
        unsigned char buffer[256];
        while (!stopping_) {
            const ssize_t n = snd_rawmidi_read(in_, buffer, sizeof buffer);
            if (n == -EAGAIN) {
                poll(fds.data(), fds.size(), -1);
                continue;
            }
            if (n < 0) { // the card went away
                std::fprintf(stderr, "korvo-emulator: %s: %s\n", device_.c_str(), snd_strerror(static_cast<int>(n)));
                gone_ = true;
                return;
            }
            std::uint32_t message = 0;
            for (ssize_t i = 0; i < n; ++i)
                if (parser.Take(buffer[i], message))
                    handler_(message);
        }
    }

    std::string device_;
    snd_rawmidi_t* in_ = nullptr;
    snd_rawmidi_t* out_ = nullptr;
    int wake_[2] = {-1, -1};
    std::string description_;
    ControllerMessageHandler handler_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> gone_{false};
    std::thread reader_;
};

} // namespace

std::unique_ptr<ControllerPorts> OpenRawMidiControllerPorts(const std::string& device)
{
    return std::make_unique<RawMidiControllerPorts>(device);
}

} // namespace korvo
