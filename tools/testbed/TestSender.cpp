/*
 * Wraps an RtMidiOut on JACK or ALSA to find an input port by part of its name, connect to it and
 * send raw bytes. ConnectTo lists Ports every 50 ms until the time runs out, opens the first match
 * and waits before reporting whether it opened.
 */
#include "tools/testbed/TestSender.h"

#include <RtMidi.h>

#include <chrono>
#include <thread>

namespace korvo::testbed {

TestSender::TestSender(TestService service)
    : out_(std::make_unique<RtMidiOut>(service == TestService::Jack ? RtMidi::UNIX_JACK : RtMidi::LINUX_ALSA,
                                       "Korvo Test Sender"))
{
}

TestSender::~TestSender() = default;

std::vector<std::string> TestSender::Ports() const
{
    std::vector<std::string> names;
    // Listed afresh on each call; the indices ConnectTo uses hold only while the list stays
    // unchanged.
    for (unsigned i = 0; i < out_->getPortCount(); ++i)
        names.push_back(out_->getPortName(i));
    return names;
}

bool TestSender::ConnectTo(const std::string& part, int timeoutMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    do {
        const auto names = Ports();
        // The lowest index wins when part matches several ports.
        for (unsigned i = 0; i < names.size(); ++i)
            if (names[i].find(part) != std::string::npos) {
                out_->openPort(i, "Test out");
                // The server takes the new connection into its graph a cycle or
                // two later; what is sent before that is lost.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                return out_->isPortOpen();
            }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

void TestSender::Send(const std::vector<std::uint8_t>& bytes) { out_->sendMessage(&bytes); }

} // namespace korvo::testbed
