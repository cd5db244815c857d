#pragma once
// The MIDI service an end-to-end test runs on: a private JACK server started for
// it, or the ALSA sequencer of the machine (inside tests/vm/run-in-vm, which has
// one). While it lives, KORVO_MIDI_API points the programs the test starts, and the
// editor's own ports, at it.

#include "tools/testbed/PrivateJackServer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvo::testbed {

enum class TestService { Jack, Alsa };

// "JACK" or "ALSA".
const char* TestServiceName(TestService service);

// KORVO_TEST_SERVICE=alsa|jack, for a test program whose service is chosen when it
// is run; JACK when unset. Nothing for another value.
std::optional<TestService> TestServiceFromEnvironment();

// Whether this machine has an ALSA sequencer to test on (/dev/snd/seq opens).
bool AlsaSequencerHere();

// The clients of the ALSA sequencer as /proc/asound/seq/clients lists them: the
// client's line ("Client 128 : "Korvo Emulator" [User Legacy]") and the size of
// its input pool (-1 when it has none).
struct AlsaClientPool {
    std::string Client;
    int InputPool = -1;
};
std::vector<AlsaClientPool> AlsaClientPools();

class TestMidiService {
public:
    explicit TestMidiService(TestService service);
    ~TestMidiService();
    TestMidiService(const TestMidiService&) = delete;
    TestMidiService& operator=(const TestMidiService&) = delete;

    TestService Service() const { return service_; }
    // True once clients can connect; else Problem() says why.
    bool Ready() const { return problem_.empty(); }
    const std::string& Problem() const { return problem_; }
    // A name no other run uses, for the emulator's ports.
    const std::string& Name() const { return name_; }

private:
    TestService service_;
    std::string name_;
    std::string problem_;
    std::unique_ptr<PrivateJackServer> jack_;
};

} // namespace korvo::testbed
