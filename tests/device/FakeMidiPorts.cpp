#include "FakeMidiPorts.h"

#include "device/ProtocolMessages.h"

#include <algorithm>

namespace korvo::test {

// Holds a reference to the fake, so the fake must outlive every output it hands out. The
// destructor still records through that reference.
class FakeMidiPorts::FakeOutput final : public MidiOutput {
public:
    FakeOutput(FakeMidiPorts& ports, int device) : ports_(ports), device_(device) {}
    ~FakeOutput() override { ports_.Record({Event::CloseOutput, device_}); }

    bool Send(std::uint32_t message) override
    {
        const Output& behaviour = ports_.outputs_[static_cast<std::size_t>(device_)];
        // Sends are counted only when a failure is configured. With sendsBeforeFailure 300, sends
        // 0 to 299 go through and every later one fails. A failed send is not logged and marks the
        // output gone, which hides it from Outputs and makes OpenOutput refuse it.
        if (behaviour.sendsBeforeFailure >= 0 && sends_++ >= behaviour.sendsBeforeFailure) {
            ports_.outputGone_[static_cast<std::size_t>(device_)] = true;
            return false;
        }
        // The send is logged before the responder runs, so the log shows each Send ahead of any
        // answer it causes.
        ports_.Record({Event::Send, device_, message});
        if (behaviour.respond) {
            answers_.clear();
            behaviour.respond(message, answers_);
            for (auto answer : answers_) {
                // Instant answers reach the handlers on the sending thread before Send returns.
                // Answers that are not instant go through the delivery thread, even with zero
                // latency.
                if (behaviour.instant)
                    ports_.DeliverNow(behaviour.answersOn, answer);
                else
                    ports_.Deliver(behaviour.answersOn, answer, behaviour.latency);
            }
        }
        return true;
    }

private:
    FakeMidiPorts& ports_;
    int device_;
    int sends_ = 0;
    std::vector<std::uint32_t> answers_;
};

class FakeMidiPorts::FakeInput final : public MidiInput {
public:
    // The state is registered under the lock the delivery path holds. The handler still gets
    // nothing until Start marks it started.
    FakeInput(FakeMidiPorts& ports, int device, MidiInHandler handler) : ports_(ports), device_(device)
    {
        state_.handler = std::move(handler);
        std::lock_guard lock(ports_.inputsMutex_);
        ports_.openInputStates_[static_cast<std::size_t>(device_)] = &state_;
    }
    // Unregistering takes inputsMutex_, which DeliverNow holds while it calls handlers. A handler
    // that is running therefore finishes before state_ is destroyed.
    ~FakeInput() override
    {
        {
            std::lock_guard lock(ports_.inputsMutex_);
            ports_.openInputStates_[static_cast<std::size_t>(device_)] = nullptr;
        }
        ports_.Record({Event::CloseInput, device_});
    }

    bool Start() override
    {
        // A failed start leaves the input registered but never started, so nothing is delivered to
        // it.
        if (ports_.inputs_[static_cast<std::size_t>(device_)].startFails)
            return false;
        std::lock_guard lock(ports_.inputsMutex_);
        state_.started = true;
        return true;
    }

private:
    FakeMidiPorts& ports_;
    int device_;
    OpenInputState state_;
};

// The delivery thread is started last, after the vectors and the queue it reads. This order comes
// from deliveryThread_ being the last member declared.
FakeMidiPorts::FakeMidiPorts(std::vector<Output> outputs, std::vector<Input> inputs)
    : outputs_(std::move(outputs)), inputs_(std::move(inputs)), outputGone_(outputs_.size()),
      openInputStates_(inputs_.size(), nullptr), deliveryThread_([this] { DeliveryLoop(); })
{
}

// The stop flag is set under the queue lock, and the notify wakes a waiting loop. The loop checks
// stopping_ before the queue, so arrivals not yet delivered are dropped.
FakeMidiPorts::~FakeMidiPorts()
{
    {
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    queueChanged_.notify_all();
    deliveryThread_.join();
}

std::string FakeMidiPorts::OutputName(int device) const
{
    const auto& o = outputs_[static_cast<std::size_t>(device)];
    return o.name.empty() ? "out " + std::to_string(device) : o.name;
}

std::string FakeMidiPorts::InputName(int device) const
{
    const auto& i = inputs_[static_cast<std::size_t>(device)];
    return i.name.empty() ? "in " + std::to_string(device) : i.name;
}

std::vector<MidiPortInfo> FakeMidiPorts::Outputs()
{
    std::vector<MidiPortInfo> ports;
    // A stopped service lists nothing. listedFrom is compared with the number of earlier listings:
    // a port with listedFrom 1 is missing from the first call and present from the second. The
    // counter advances on every call, including calls made through Presence.
    for (std::size_t i = 0; serviceRuns && i < outputs_.size(); ++i)
        if (!outputGone_[i] && outputs_[i].listedFrom <= outputListings_)
            ports.push_back({OutputName(static_cast<int>(i)), outputs_[i].own});
    ++outputListings_;
    return ports;
}

std::vector<MidiPortInfo> FakeMidiPorts::Inputs()
{
    std::vector<MidiPortInfo> ports;
    for (std::size_t i = 0; serviceRuns && i < inputs_.size(); ++i)
        if (inputs_[i].listedFrom <= inputListings_)
            ports.push_back({InputName(static_cast<int>(i)), inputs_[i].own});
    ++inputListings_;
    return ports;
}

std::unique_ptr<MidiOutput> FakeMidiPorts::OpenOutput(const std::string& name)
{
    // The first port with a matching name decides. A port that fails to open or is gone yields
    // null and is not logged, and so does an unknown name.
    for (int device = 0; device < static_cast<int>(outputs_.size()); ++device) {
        if (OutputName(device) != name)
            continue;
        if (outputs_[static_cast<std::size_t>(device)].openFails || outputGone_[static_cast<std::size_t>(device)])
            return nullptr;
        Record({Event::OpenOutput, device});
        return std::make_unique<FakeOutput>(*this, device);
    }
    return nullptr;
}

std::unique_ptr<MidiInput> FakeMidiPorts::OpenInput(const std::string& name, MidiInHandler handler)
{
    for (int device = 0; device < static_cast<int>(inputs_.size()); ++device) {
        if (InputName(device) != name)
            continue;
        if (inputs_[static_cast<std::size_t>(device)].openFails)
            return nullptr;
        Record({Event::OpenInput, device});
        return std::make_unique<FakeInput>(*this, device, std::move(handler));
    }
    return nullptr;
}

// Goes through Outputs and Inputs, so a gone output reads as Gone and both listing counters
// advance.
PortPresence FakeMidiPorts::Presence(const std::string& output, const std::string& input)
{
    if (!serviceRuns)
        return PortPresence::ServiceGone;
    const auto outputs = Outputs();
    const auto inputs = Inputs();
    auto listed = [](const std::vector<MidiPortInfo>& ports, const std::string& name) {
        return std::any_of(ports.begin(), ports.end(), [&](const MidiPortInfo& p) { return p.Name == name; });
    };
    return listed(outputs, output) && listed(inputs, input) ? PortPresence::Present : PortPresence::Gone;
}

std::string FakeMidiPorts::ListedName(const std::string& remembered)
{
    const auto now = renamed.find(remembered);
    return now == renamed.end() ? remembered : now->second;
}

void FakeMidiPorts::Deliver(int input, std::uint32_t message, std::chrono::microseconds latency)
{
    // upper_bound puts the new arrival after every arrival with the same due time. Messages sent
    // with equal latency therefore keep their send order.
    const Arrival arrival{std::chrono::steady_clock::now() + latency, input, message};
    {
        std::lock_guard lock(queueMutex_);
        const auto later = std::upper_bound(queue_.begin(), queue_.end(), arrival.due,
                                            [](auto due, const Arrival& a) { return due < a.due; });
        queue_.insert(later, arrival);
    }
    queueChanged_.notify_one();
}

void FakeMidiPorts::DeliverNow(int input, std::uint32_t message)
{
    // The status is the low byte, so 0x00643C90 becomes 0x90, 0x3C, 0x64.
    const std::uint8_t bytes[3] = {static_cast<std::uint8_t>(message), static_cast<std::uint8_t>(message >> 8),
                                   static_cast<std::uint8_t>(message >> 16)};
    // As many bytes as the status takes; a value without a status (a test's odd
    // reply) goes whole, as three bytes.
    const std::span<const std::uint8_t> packet(bytes, bytes[0] < 0x80 ? 3 : PackedMessageLength(message));
    std::lock_guard lock(inputsMutex_);
    // AllInputs reaches every open, started input. Otherwise only the named one is reached.
    for (int i = 0; i < static_cast<int>(inputs_.size()); ++i) {
        OpenInputState* state = openInputStates_[static_cast<std::size_t>(i)];
        if ((input == i || input == AllInputs) && state && state->started)
            state->handler(packet);
    }
}

void FakeMidiPorts::DeliveryLoop()
{
    std::unique_lock queueLock(queueMutex_);
    for (;;) {
        queueChanged_.wait(queueLock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_)
            return;
        const Arrival next = queue_.front();
        // Until the front is due, the loop waits for that time or for a notification. After waking
        // it rechecks the front, since an earlier arrival may have been inserted meanwhile.
        if (next.due > std::chrono::steady_clock::now()) {
            queueChanged_.wait_until(queueLock, next.due);
            continue; // something earlier may have been queued meanwhile
        }
        queue_.pop_front();
        // The queue lock is released while handlers run, so Deliver, even one called from a
        // handler, can queue without blocking on it.
        queueLock.unlock();
        DeliverNow(next.input, next.message);
        queueLock.lock();
    }
}

void FakeMidiPorts::Record(Event event)
{
    std::lock_guard lock(logMutex_);
    events_.push_back(event);
    if (event.kind == Event::OpenOutput)
        ++openOutputs_;
    if (event.kind == Event::CloseOutput)
        --openOutputs_;
    if (event.kind == Event::OpenInput)
        ++openInputs_;
    if (event.kind == Event::CloseInput)
        --openInputs_;
    // The two kinds are counted apart. MostOpenAtOnce is the highest count either kind reached,
    // not their sum.
    mostOpen_ = std::max({mostOpen_, openOutputs_, openInputs_});
}

std::vector<FakeMidiPorts::Event> FakeMidiPorts::Events() const
{
    std::lock_guard lock(logMutex_);
    return events_;
}

std::vector<std::uint32_t> FakeMidiPorts::Sent() const
{
    std::vector<std::uint32_t> sent;
    // Works from a copy of the log taken under the lock. Only sends are kept, whatever the output.
    for (const auto& e : Events())
        if (e.kind == Event::Send)
            sent.push_back(e.message);
    return sent;
}

int FakeMidiPorts::MostOpenAtOnce() const
{
    std::lock_guard lock(logMutex_);
    return mostOpen_;
}

FakeMidiPorts::Responder AnswersHandshake(std::uint32_t identity)
{
    return [identity](std::uint32_t sent, std::vector<std::uint32_t>& answers) {
        // Only the marker is answered, with the echo of CmdIdentify followed by the identity.
        // Every other message goes unanswered.
        if (sent == IdentifyMarker) {
            answers.push_back(CmdIdentify);
            answers.push_back(identity);
        }
    };
}

FakeMidiPorts::Responder LoopsBack()
{
    // Every message is answered with itself, like an echo.
    return [](std::uint32_t sent, std::vector<std::uint32_t>& answers) { answers.push_back(sent); };
}

} // namespace korvo::test
