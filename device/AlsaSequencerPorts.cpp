/*
 * Provides MIDI ports through the ALSA sequencer: one sequencer client with one sending port and
 * one receiving port, shared by the port layer and every output and input it opens.
 * AlsaSequencerPorts::Connect opens that client once. OpenOutput and OpenInput look a port up by
 * its listed name, connect the client's own port to it, and return an object that holds the
 * Sequencer through a shared pointer and disconnects when destroyed. Incoming events are read on a
 * thread of their own, turned back into bytes and handed to InputDispatch, keyed by the source
 * address. Sends encode a packed message into a direct event and retry for a while when the
 * receiver is full.
 */
#include "device/AlsaSequencerPorts.h"

#include "device/InputDispatch.h"
#include "device/SequencerPortNames.h"

#include <alsa/asoundlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

namespace korvo {

namespace {

using Clock = std::chrono::steady_clock;

// How long a send keeps trying while the receiving side is full: a receiver that
// reads takes messages again within milliseconds; one that stays full this long
// has stopped.
constexpr auto SendRetryTime = std::chrono::milliseconds(250);

// Drops every message; it is installed only around snd_seq_open.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// Key for a sequencer address: client in the upper bits, port in the low 8. Client 20, port 0
// gives 5120; client 128, port 1 gives 32769. Inputs are matched on it against each event's
// source.
std::uint64_t Tag(snd_seq_addr_t address) { return (std::uint64_t{address.client} << 8) | address.port; }

bool operator==(snd_seq_addr_t a, snd_seq_addr_t b) { return a.client == b.client && a.port == b.port; }

// A port as listed.
struct SeqPort {
    std::string name;
    snd_seq_addr_t address{};
    // True for this program's own ports. Find skips them, so the program never connects to itself.
    bool own = false;
};

// The program's client, shared by the port layer and the devices it opened.
struct Sequencer {
    snd_seq_t* seq = nullptr;
    int client = -1;
    int sendPort = -1;
    int receivePort = -1;
    // Two separate parsers, because they keep state between calls and are used on two threads.
    snd_midi_event_t* encoder = nullptr; // used by sends, on the calling thread
    snd_midi_event_t* decoder = nullptr; // used by the reader thread
    // An eventfd; the destructor writes to it to end the reader's poll.
    int wake = -1;
    std::thread reader;
    InputDispatch dispatch;
    // The devices connected now, by name and address; for Presence.
    std::optional<SeqPort> sendingTo;
    std::optional<SeqPort> receivingFrom;

    // The reader is stopped and joined before the decoder and seq it uses are freed. The write's
    // result is not needed, because join waits anyway.
    ~Sequencer()
    {
        if (reader.joinable()) {
            const std::uint64_t one = 1;
            [[maybe_unused]] const auto written = write(wake, &one, sizeof one);
            reader.join();
        }
        if (wake >= 0)
            close(wake);
        if (encoder)
            snd_midi_event_free(encoder);
        if (decoder)
            snd_midi_event_free(decoder);
        if (seq)
            snd_seq_close(seq);
    }

    // If a step fails, it returns false with the reader not started. The destructor then frees
    // whatever was made once Connect drops the object.
    bool Open(const std::string& clientName)
    {
        snd_lib_error_set_handler(&QuietAlsa); // a missing sequencer is an answer, not something to print
        const int opened = snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK);
        snd_lib_error_set_handler(nullptr);
        if (opened < 0) {
            seq = nullptr;
            return false;
        }
        snd_seq_set_client_name(seq, clientName.c_str());
        snd_seq_set_client_pool_input(seq, SequencerInputPool);
        client = snd_seq_client_id(seq);
        const unsigned type = SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION;
        // The send port is readable by others, so it can be connected to a device's input. The
        // receive port is writable, so a device's output can be connected to it.
        sendPort = snd_seq_create_simple_port(seq, "Korvo out", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ, type);
        receivePort =
            snd_seq_create_simple_port(seq, "Korvo in", SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE, type);
        wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (client < 0 || sendPort < 0 || receivePort < 0 || wake < 0 || snd_midi_event_new(16, &encoder) < 0 ||
            snd_midi_event_new(16, &decoder) < 0)
            return false;
        // Running status is turned off, so each message encoded or decoded carries its own status
        // byte.
        snd_midi_event_no_status(encoder, 1);
        snd_midi_event_no_status(decoder, 1);
        // Started last, so the thread sees seq, decoder and wake fully set up.
        reader = std::thread([this] { Read(); });
        return true;
    }

    // The reader thread: takes every event waiting whenever the sequencer has some.
    void Read()
    {
        // The sequencer's descriptors come first; the eventfd is appended as the last entry.
        const int count = snd_seq_poll_descriptors_count(seq, POLLIN);
        std::vector<pollfd> fds(static_cast<std::size_t>(count) + 1);
        snd_seq_poll_descriptors(seq, fds.data(), static_cast<unsigned>(count), POLLIN);
        fds.back() = {wake, POLLIN, 0};
        for (;;) {
            // The poll has no timeout. An interrupted poll is retried; any other error ends the
            // thread.
            if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
                return;
            // A wake-up ends the thread even when sequencer events are still waiting.
            if (fds.back().revents)
                return;
            snd_seq_event_t* event = nullptr;
            int left;
            // Drains everything waiting. Because the client is non-blocking, an empty queue
            // returns a negative code and ends the drain; a lost-events report does not end it.
            while ((left = snd_seq_event_input(seq, &event)) >= 0 || left == -ENOSPC) {
                // -ENOSPC: the pool overflowed and events were lost; what follows still counts.
                if (left >= 0 && event)
                    Pass(*event);
            }
        }
    }

    // Hands an event over as the bytes it stands for: a system exclusive (or a
    // piece of a long one) as it came, any other MIDI event decoded.
    void Pass(const snd_seq_event_t& event)
    {
        // System exclusive data is passed as it arrived. A long message comes as several events,
        // each delivered separately.
        if (event.type == SND_SEQ_EVENT_SYSEX) {
            if (event.data.ext.ptr && event.data.ext.len > 0)
                dispatch.Deliver(Tag(event.source), {static_cast<const std::uint8_t*>(event.data.ext.ptr),
                                                     static_cast<std::size_t>(event.data.ext.len)});
            return;
        }
        // Other variable-length events carry no short MIDI message.
        if (snd_seq_ev_is_variable(&event))
            return;
        unsigned char bytes[8];
        snd_midi_event_reset_decode(decoder);
        // Only results of one to three bytes are delivered; errors and empty decodes are dropped.
        const long length = snd_midi_event_decode(decoder, bytes, sizeof bytes, &event);
        if (length < 1 || length > 3)
            return;
        dispatch.Deliver(Tag(event.source), {bytes, static_cast<std::size_t>(length)});
    }

    // The ports that take messages (outputs) or send them (inputs), in the
    // sequencer's order; the system client's timer and announcements are not MIDI
    // devices.
    std::vector<SeqPort> List(bool outputs) const
    {
        // Outputs are ports this program can write to and subscribe to; inputs are ports it can
        // read from.
        const unsigned wanted = outputs ? SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE
                                        : SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
        const unsigned midi = SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_SYNTH | SND_SEQ_PORT_TYPE_APPLICATION;
        std::vector<SeqPort> ports;
        std::vector<std::string> names;
        snd_seq_client_info_t* clientInfo;
        snd_seq_port_info_t* portInfo;
        snd_seq_client_info_alloca(&clientInfo);
        snd_seq_port_info_alloca(&portInfo);
        snd_seq_client_info_set_client(clientInfo, -1);
        while (snd_seq_query_next_client(seq, clientInfo) >= 0) {
            const int c = snd_seq_client_info_get_client(clientInfo);
            if (c == SND_SEQ_CLIENT_SYSTEM)
                continue;
            snd_seq_port_info_set_client(portInfo, c);
            snd_seq_port_info_set_port(portInfo, -1);
            while (snd_seq_query_next_port(seq, portInfo) >= 0) {
                if ((snd_seq_port_info_get_capability(portInfo) & wanted) != wanted ||
                    (snd_seq_port_info_get_type(portInfo) & midi) == 0)
                    continue;
                // The name is filled in after NumberSameNames has told apart identical names, so
                // ports and names must stay index-aligned.
                ports.push_back({{}, *snd_seq_port_info_get_addr(portInfo), c == client});
                names.push_back(
                    SequencerPortName(snd_seq_client_info_get_name(clientInfo), snd_seq_port_info_get_name(portInfo)));
            }
        }
        NumberSameNames(names);
        for (std::size_t i = 0; i < ports.size(); ++i)
            ports[i].name = names[i];
        return ports;
    }

    // Lists afresh on each call and returns the first port of that name that is not the program's
    // own.
    std::optional<SeqPort> Find(bool output, const std::string& name) const
    {
        for (auto& port : List(output))
            if (port.name == name && !port.own)
                return port;
        return std::nullopt;
    }
};

// The listed errors are treated as a full receiver; any other error fails the send at once.
bool RetryableSendError(int error)
{
    // A user-space receiver whose pool is full, or a kernel port whose raw MIDI
    // buffer is full (reported as an invalid event): room comes back.
    return error == -EAGAIN || error == -ENOMEM || error == -ENOSPC || error == -EINVAL;
}

class AlsaOutput final : public MidiOutput {
public:
    AlsaOutput(std::shared_ptr<Sequencer> sequencer, SeqPort port) : sequencer_(std::move(sequencer)), port_(port) {}

    ~AlsaOutput() override
    {
        snd_seq_disconnect_to(sequencer_->seq, sequencer_->sendPort, port_.address.client, port_.address.port);
        if (sequencer_->sendingTo && sequencer_->sendingTo->address == port_.address)
            sequencer_->sendingTo.reset();
    }

    // The packed message holds its first byte lowest: 0x7F3C90 gives 0x90, 0x3C, 0x7F. The encoder
    // must consume every byte and produce an event, or the send fails.
    bool Send(std::uint32_t message) override
    {
        const unsigned char bytes[3] = {static_cast<unsigned char>(message), static_cast<unsigned char>(message >> 8),
                                        static_cast<unsigned char>(message >> 16)};
        const auto size = static_cast<long>(PackedMessageLength(message));
        snd_seq_event_t event;
        snd_seq_ev_clear(&event);
        snd_midi_event_reset_encode(sequencer_->encoder);
        if (snd_midi_event_encode(sequencer_->encoder, bytes, size, &event) != size ||
            event.type == SND_SEQ_EVENT_NONE)
            return false;
        snd_seq_ev_set_source(&event, static_cast<unsigned char>(sequencer_->sendPort));
        snd_seq_ev_set_dest(&event, port_.address.client, port_.address.port);
        // Delivered directly, not through a queue, so a full receiver's error comes back here.
        snd_seq_ev_set_direct(&event);
        const auto deadline = Clock::now() + SendRetryTime;
        // Pauses double from 50 µs up to 3200 µs, then stay at 5 ms, until 250 ms have passed
        // since the first try.
        for (auto pause = std::chrono::microseconds(50);; pause = std::min(pause * 2, std::chrono::microseconds(5000))) {
            const int sent = snd_seq_event_output_direct(sequencer_->seq, &event);
            if (sent >= 0)
                return true;
            if (!RetryableSendError(sent) || Clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(pause);
        }
    }

private:
    std::shared_ptr<Sequencer> sequencer_;
    SeqPort port_;
};

class AlsaInput final : public MidiInput {
public:
    AlsaInput(std::shared_ptr<Sequencer> sequencer, SeqPort port, MidiInHandler handler)
        : sequencer_(std::move(sequencer)), port_(port)
    {
        // The session is installed before OpenInput connects the port, so it is in place before
        // any event from that source can arrive.
        session_.handler = std::move(handler);
        session_.source = Tag(port.address);
        sequencer_->dispatch.Install(&session_);
    }

    // The session is removed before the disconnect. The remembered connection is cleared only if
    // it is still this port.
    ~AlsaInput() override
    {
        sequencer_->dispatch.Remove(&session_);
        snd_seq_disconnect_from(sequencer_->seq, sequencer_->receivePort, port_.address.client, port_.address.port);
        if (sequencer_->receivingFrom && sequencer_->receivingFrom->address == port_.address)
            sequencer_->receivingFrom.reset();
    }

    bool Start() override
    {
        session_.started.store(true, std::memory_order_release);
        return true;
    }

private:
    std::shared_ptr<Sequencer> sequencer_;
    SeqPort port_;
    InputDispatch::Session session_;
};

class AlsaSequencerPorts final : public MidiPorts {
public:
    explicit AlsaSequencerPorts(std::string clientName) : clientName_(std::move(clientName)) {}

    // Calling it again does nothing once connected. A failed open leaves sequencer_ empty, so a
    // later call tries again.
    bool Connect() override
    {
        if (sequencer_)
            return true;
        auto sequencer = std::make_shared<Sequencer>();
        if (!sequencer->Open(clientName_))
            return false;
        sequencer_ = std::move(sequencer);
        return true;
    }

    std::string ConnectedService() const override { return sequencer_ ? MidiServiceName(MidiService::Alsa) : ""; }

    std::vector<MidiPortInfo> Outputs() override { return Infos(true); }
    std::vector<MidiPortInfo> Inputs() override { return Infos(false); }

    // Collects the output names, then the input names, and passes both to NameWithoutNumbers along
    // with the remembered name.
    std::string ListedName(const std::string& remembered) override
    {
        std::vector<std::string> names;
        for (const auto& ports : {Outputs(), Inputs()})
            for (const auto& port : ports)
                names.push_back(port.Name);
        return NameWithoutNumbers(remembered, names);
    }

    std::unique_ptr<MidiOutput> OpenOutput(const std::string& name) override
    {
        if (!sequencer_)
            return nullptr;
        const auto port = sequencer_->Find(true, name);
        // The connection opens a kernel port's raw MIDI device; messages then go
        // to the port directly, so that a refusal comes back to the send.
        if (!port || snd_seq_connect_to(sequencer_->seq, sequencer_->sendPort, port->address.client,
                                        port->address.port) < 0)
            return nullptr;
        // Remembered for Presence, together with the address, so a device that comes back at a
        // different address can be told apart.
        sequencer_->sendingTo = port;
        return std::make_unique<AlsaOutput>(sequencer_, *port);
    }

    std::unique_ptr<MidiInput> OpenInput(const std::string& name, MidiInHandler handler) override
    {
        if (!sequencer_)
            return nullptr;
        const auto port = sequencer_->Find(false, name);
        if (!port)
            return nullptr;
        // The input is made before the connection. If connecting fails, the returned pointer's
        // scope destroys it, which removes its session again.
        auto input = std::make_unique<AlsaInput>(sequencer_, *port, std::move(handler));
        if (snd_seq_connect_from(sequencer_->seq, sequencer_->receivePort, port->address.client, port->address.port) <
            0)
            return nullptr;
        sequencer_->receivingFrom = port;
        return input;
    }

    // ServiceGone when no client is open. Otherwise both ports must be listed, and if either has
    // the name of the device connected now, it must also be at the same address. Connected "X" at
    // 20:0, listed again at 24:0, gives Gone.
    PortPresence Presence(const std::string& output, const std::string& input) override
    {
        if (!sequencer_)
            return PortPresence::ServiceGone;
        // A port of that name counts only where the device in use was: one that
        // came back elsewhere is another connection.
        auto there = [](const std::optional<SeqPort>& port, const std::optional<SeqPort>& connected) {
            return port && (!connected || connected->name != port->name || connected->address == port->address);
        };
        return there(sequencer_->Find(true, output), sequencer_->sendingTo) &&
                       there(sequencer_->Find(false, input), sequencer_->receivingFrom)
                   ? PortPresence::Present
                   : PortPresence::Gone;
    }

private:
    // Empty when not connected.
    std::vector<MidiPortInfo> Infos(bool outputs) const
    {
        std::vector<MidiPortInfo> infos;
        if (sequencer_)
            for (const auto& port : sequencer_->List(outputs))
                infos.push_back({port.name, port.own});
        return infos;
    }

    std::string clientName_;
    std::shared_ptr<Sequencer> sequencer_;
};

} // namespace

// Only makes the object; Connect must succeed before any ports are listed or opened.
std::unique_ptr<MidiPorts> MakeAlsaSequencerPorts(const std::string& clientName)
{
    return std::make_unique<AlsaSequencerPorts>(clientName);
}

} // namespace korvo
