/*
 * Picks and prepares the MIDI service for an end-to-end test and inspects the ALSA sequencer. The
 * constructor either starts a private JACK server and takes its name, or names the run after the
 * process id and sets KORVO_MIDI_API to alsa. A failure is kept as text in problem_ instead of
 * being thrown.
 */
#include "tools/testbed/TestMidiService.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string_view>
#include <unistd.h>

namespace korvo::testbed {

const char* TestServiceName(TestService service) { return service == TestService::Alsa ? "ALSA" : "JACK"; }

std::optional<TestService> TestServiceFromEnvironment()
{
    const char* value = std::getenv("KORVO_TEST_SERVICE");
    // Unset, empty and "jack" all give JACK.
    if (!value || std::string_view(value).empty() || std::string_view(value) == "jack")
        return TestService::Jack;
    if (std::string_view(value) == "alsa")
        return TestService::Alsa;
    return std::nullopt;
}

bool AlsaSequencerHere()
{
    const int fd = open("/dev/snd/seq", O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

std::vector<AlsaClientPool> AlsaClientPools()
{
    std::ifstream in("/proc/asound/seq/clients");
    std::vector<AlsaClientPool> pools;
    std::string line;
    bool inputPool = false;
    while (std::getline(in, line)) {
        // Each client line starts an entry with no pool; an "Input pool" line arms the next "Pool
        // size" line to be read as that client's size.
        if (line.starts_with("Client ")) {
            pools.push_back({line});
            inputPool = false;
        } else if (line.find("Input pool") != std::string::npos) {
            inputPool = true;
        } else if (inputPool && !pools.empty() && line.find("Pool size") != std::string::npos) {
            // atoi reads from after the colon, so "    Pool size : 200" gives 200.
            pools.back().InputPool = std::atoi(line.c_str() + line.find(':') + 1);
            inputPool = false;
        }
    }
    return pools;
}

TestMidiService::TestMidiService(TestService service) : service_(service)
{
    if (service == TestService::Jack) {
        jack_ = std::make_unique<PrivateJackServer>();
        name_ = jack_->Name();
        if (!jack_->Ready())
            problem_ = "jackd did not start";
        return;
    }
    // The process id keeps the name apart from other runs going on at the same time.
    name_ = "alsa-" + std::to_string(getpid());
    // Overwrites any earlier value, so programs started after this use ALSA.
    setenv("KORVO_MIDI_API", "alsa", 1);
    if (!AlsaSequencerHere())
        problem_ = "no ALSA sequencer here (/dev/snd/seq): the ALSA tests run inside tests/vm/run-in-vm";
}

TestMidiService::~TestMidiService() = default;

} // namespace korvo::testbed
