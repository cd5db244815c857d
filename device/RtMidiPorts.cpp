#include "device/RtMidiPorts.h"

#include "device/InputDispatch.h"
#include "device/JackPortWatcher.h"
#include "device/RtMidiRetirement.h"
#include "device/RtMidiSupport.h"

#include <RtMidi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <unistd.h>
#include <vector>

namespace korvo {

namespace {

using Clock = std::chrono::steady_clock;

// RtMidi reports problems only through its error callback (or by throwing when
// none is set). This keeps the last one for the caller to look at.
struct ErrorFlag {
    bool raised = false;
    static void Record(RtMidiError::Type, const std::string&, void* user) { static_cast<ErrorFlag*>(user)->raised = true; }
};

// How long a send keeps retrying while the output refuses messages: an output
// whose buffer is merely full takes them again within milliseconds; a refusal
// that lasts this long is a real failure.
constexpr auto SendRetryTime = std::chrono::milliseconds(250);

// The names of the ports this program opens. A JACK client has no identity but
// its name, so the process id makes these names this program's alone; the
// search recognises its own ports by the client that holds a port of such a
// name, and leaves out every port of that client.
std::string OwnPortName(const char* direction)
{
    return std::string("Korvo ") + direction + " (" + std::to_string(getpid()) + ")";
}

// JACK names a port "client:port"; a client's name is unique on its server.
std::string ClientOf(const std::string& name) { return name.substr(0, name.find(':')); }
std::string PortOf(const std::string& name)
{
    const auto colon = name.find(':');
    return colon == std::string::npos ? std::string() : name.substr(colon + 1);
}

// The index of the port of that name in the object's list, or -1.
int IndexOf(RtMidi& midi, const std::string& name)
{
    const unsigned count = midi.getPortCount();
    for (unsigned i = 0; i < count; ++i)
        if (midi.getPortName(i) == name)
            return static_cast<int>(i);
    return -1;
}

// The program's RtMidi output and input on one JACK server, made at the first
// open once the server is reached and reopened port by port. Closed when the
// port layer and the devices opened from it are done with them, unless their
// server stopped (see RtMidiRetirement).
struct RtMidiClients {
    RtMidiClients(const std::string& clientName, JackPortWatcher::Generation serverStops)
        : out(RtMidi::UNIX_JACK, clientName), in(RtMidi::UNIX_JACK, clientName), stops(std::move(serverStops)),
          seen(stops->load())
    {
        out.setErrorCallback(&ErrorFlag::Record, &outError);
        in.setErrorCallback(&ErrorFlag::Record, &inError);
        in.ignoreTypes(false, false, false); // every message reaches the handler
        in.setCallback(&RtMidiClients::OnMessage, &dispatch);
    }

    ~RtMidiClients()
    {
        try {
            in.closePort();
        } catch (const RtMidiError&) {
        }
        CloseOutputPort(out);
    }

    bool ServerStopped() const { return stops->load() != seen; }

    // On the JACK process thread.
    static void OnMessage(double, std::vector<unsigned char>* bytes, void* user)
    {
        if (!bytes || bytes->empty())
            return;
        static_cast<InputDispatch*>(user)->Deliver(0, *bytes);
    }

    // Declared before the objects that report to them and call into them.
    ErrorFlag outError;
    ErrorFlag inError;
    InputDispatch dispatch;
    RtMidiOut out;
    RtMidiIn in;
    JackPortWatcher::Generation stops;
    int seen;
};

class RtMidiOutput final : public MidiOutput {
public:
    explicit RtMidiOutput(std::shared_ptr<RtMidiClients> clients) : clients_(std::move(clients)) {}

    ~RtMidiOutput() override
    {
        if (clients_->ServerStopped())
            return;
        try {
            clients_->out.closePort();
        } catch (const RtMidiError&) {
        }
    }

    bool Open(const std::string& name)
    {
        try {
            clients_->outError.raised = false;
            const int device = IndexOf(clients_->out, name);
            if (device < 0)
                return false;
            clients_->out.openPort(static_cast<unsigned>(device), OwnPortName("out"));
            return !clients_->outError.raised && clients_->out.isPortOpen();
        } catch (const RtMidiError&) {
            return false;
        }
    }

    bool Send(std::uint32_t message) override
    {
        const unsigned char bytes[3] = {static_cast<unsigned char>(message), static_cast<unsigned char>(message >> 8),
                                        static_cast<unsigned char>(message >> 16)};
        const auto size = PackedMessageLength(message);
        const auto deadline = Clock::now() + SendRetryTime;
        for (auto pause = std::chrono::microseconds(50);; pause = std::min(pause * 2, std::chrono::microseconds(5000))) {
            clients_->outError.raised = false;
            try {
                clients_->out.sendMessage(bytes, size);
            } catch (const RtMidiError&) {
                return false;
            }
            if (!clients_->outError.raised)
                return true;
            if (Clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(pause);
        }
    }

private:
    std::shared_ptr<RtMidiClients> clients_;
};

class RtMidiInput final : public MidiInput {
public:
    RtMidiInput(std::shared_ptr<RtMidiClients> clients, MidiInHandler handler) : clients_(std::move(clients))
    {
        session_.handler = std::move(handler);
        clients_->dispatch.Install(&session_);
    }

    ~RtMidiInput() override
    {
        clients_->dispatch.Remove(&session_);
        if (clients_->ServerStopped())
            return;
        try {
            clients_->in.closePort();
        } catch (const RtMidiError&) {
        }
    }

    bool Open(const std::string& name)
    {
        try {
            clients_->inError.raised = false;
            const int device = IndexOf(clients_->in, name);
            if (device < 0)
                return false;
            clients_->in.openPort(static_cast<unsigned>(device), OwnPortName("in"));
            return !clients_->inError.raised && clients_->in.isPortOpen();
        } catch (const RtMidiError&) {
            return false;
        }
    }

    bool Start() override
    {
        session_.started.store(true, std::memory_order_release);
        return true;
    }

private:
    std::shared_ptr<RtMidiClients> clients_;
    InputDispatch::Session session_;
};

class RtMidiPorts final : public MidiPorts {
public:
    explicit RtMidiPorts(std::string clientName) : clientName_(std::move(clientName)) {}

    bool Connect() override
    {
        if (clients_ && clients_->ServerStopped())
            clients_.reset();
        return jack_.Connect();
    }

    std::string ConnectedService() const override { return jack_.Running() ? MidiServiceName(MidiService::Jack) : ""; }

    std::vector<MidiPortInfo> Outputs() override { return MarkOwn(jack_.MidiPorts(false)); }
    std::vector<MidiPortInfo> Inputs() override { return MarkOwn(jack_.MidiPorts(true)); }

    std::unique_ptr<MidiOutput> OpenOutput(const std::string& name) override
    {
        if (!Clients())
            return nullptr;
        auto output = std::make_unique<RtMidiOutput>(clients_);
        return output->Open(name) ? std::move(output) : nullptr;
    }

    std::unique_ptr<MidiInput> OpenInput(const std::string& name, MidiInHandler handler) override
    {
        if (!Clients())
            return nullptr;
        auto input = std::make_unique<RtMidiInput>(clients_, std::move(handler));
        return input->Open(name) ? std::move(input) : nullptr;
    }

    PortPresence Presence(const std::string& output, const std::string& input) override
    {
        if (!jack_.Running())
            return PortPresence::ServiceGone;
        auto listed = [](const std::vector<MidiPortInfo>& ports, const std::string& name) {
            return std::any_of(ports.begin(), ports.end(), [&](const MidiPortInfo& p) { return p.Name == name; });
        };
        return listed(Outputs(), output) && listed(Inputs(), input) ? PortPresence::Present : PortPresence::Gone;
    }

private:
    bool Clients()
    {
        if (!clients_ && jack_.Running()) {
            try {
                clients_ = Retirable(std::make_unique<RtMidiClients>(clientName_, jack_.Stops()));
            } catch (const RtMidiError&) {
            }
        }
        return clients_ != nullptr;
    }

    // Marks the ports of the clients that hold a port of this program's.
    static std::vector<MidiPortInfo> MarkOwn(const std::vector<std::string>& names)
    {
        std::set<std::string> ownClients;
        for (const auto& name : names)
            if (PortOf(name) == OwnPortName("in") || PortOf(name) == OwnPortName("out"))
                ownClients.insert(ClientOf(name));
        std::vector<MidiPortInfo> ports;
        for (const auto& name : names)
            ports.push_back({name, ownClients.count(ClientOf(name)) != 0});
        return ports;
    }

    std::string clientName_;
    JackPortWatcher jack_;
    std::shared_ptr<RtMidiClients> clients_;
};

} // namespace

std::unique_ptr<MidiPorts> MakeRtMidiPorts(const std::string& clientName)
{
    return std::make_unique<RtMidiPorts>(clientName);
}

} // namespace korvo
