#pragma once
// A port of the test's own that sends raw bytes to one input port of the MIDI
// service (the editor's or korvo-cli's), beside whatever else is connected to it:
// for end-to-end tests that feed a listener messages no controller rule makes.

#include "tools/testbed/TestMidiService.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RtMidiOut;

namespace korvo::testbed {

class TestSender {
public:
    explicit TestSender(TestService service);
    ~TestSender();
    TestSender(const TestSender&) = delete;
    TestSender& operator=(const TestSender&) = delete;

    // Connects to the first port whose name contains part; false when none does
    // (listed again for up to timeoutMs, as a program's ports come late).
    bool ConnectTo(const std::string& part, int timeoutMs = 5000);
    // The ports it could connect to, for a failure's message.
    std::vector<std::string> Ports() const;
    // One message or packet, as it is.
    void Send(const std::vector<std::uint8_t>& bytes);

private:
    std::unique_ptr<RtMidiOut> out_;
};

} // namespace korvo::testbed
