// Discovery, Read and Send through the program's port layer against
// korvo-emulator, on a private JACK server started for each test (OverJack/...)
// and on the ALSA sequencer (OverAlsa/..., run inside tests/vm/run-in-vm, where
// "Midi Through" and a silent snd-virmidi port come before the emulators).

#include "TestBanks.h"

#include "device/DeviceLink.h"
#include "device/InputDecoder.h"
#include "device/SystemMidiPorts.h"
#include "scene/DefaultParams.h"
#include "tools/testbed/ChildProcess.h"
#include "tools/testbed/TestMidiService.h"
#include "tools/testbed/TestSender.h"

#include <poll.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <thread>

namespace korvo::testbed {
// The service in the test's name: OverAlsa/Link.ReadYieldsTheEmulatorsScenes/ALSA.
void PrintTo(TestService service, std::ostream* out) { *out << TestServiceName(service); }
} // namespace korvo::testbed

namespace korvo {
namespace {

using namespace std::chrono_literals;
using testbed::ChildProcess;
using testbed::TestMidiService;
using testbed::TestService;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Link : public ::testing::TestWithParam<TestService> {
protected:
    void SetUp() override
    {
        if (GetParam() == TestService::Alsa && !testbed::AlsaSequencerHere())
            GTEST_SKIP() << "no ALSA sequencer here: LinkOverAlsa runs these inside tests/vm/run-in-vm";
        server_ = std::make_unique<TestMidiService>(GetParam());
        ASSERT_TRUE(server_->Ready()) << server_->Problem();
        dir_ = std::filesystem::temp_directory_path() / ("korvo-link-" + server_->Name());
        std::filesystem::create_directories(dir_);
        link_ = std::make_unique<DeviceLink>(MakeMidiPorts());
        // Longer than the program's own bound: a machine busy with other work
        // must not make a reply late.
        link_->ReplyWait = 600ms;
    }

    void TearDown() override
    {
        // Our clients first, then the emulators, then the server.
        link_.reset();
        emulators_.clear();
        server_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Starts korvo-emulator with the options and waits until its ports are open.
    ChildProcess& StartEmulator(std::vector<std::string> options)
    {
        options.insert(options.begin(), {KORVO_EMULATOR, "--name", "Korvo " + std::to_string(started_++)});
        return StartNamedEmulator(options);
    }

    ChildProcess& StartNamedEmulator(const std::vector<std::string>& options)
    {
        emulators_.push_back(std::make_unique<ChildProcess>(options, true));
        EXPECT_TRUE(emulators_.back()->WaitForLine("ready", 10s)) << options[3];
        return *emulators_.back();
    }

    std::string ImageFile(const std::string& name, const SceneImageBuffer* contents = nullptr)
    {
        const auto path = (dir_ / name).string();
        if (contents)
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(contents->data()), DeviceImageSize);
        return path;
    }

    std::unique_ptr<TestMidiService> server_;
    std::filesystem::path dir_;
    std::vector<std::unique_ptr<ChildProcess>> emulators_;
    int started_ = 0; // every emulator gets a name of its own
    std::unique_ptr<DeviceLink> link_;
};

TEST_P(Link, ReadYieldsTheEmulatorsScenes)
{
    const auto image = test::ChangedDefaultsImage();
    auto& emulator = StartEmulator({"--image", ImageFile("scenes.img", &image)});
    ASSERT_TRUE(FindDevice(*link_).Ok());

    std::vector<int> percents;
    ASSERT_TRUE(ReceiveSceneData(*link_, 916, 1, [&](int p) { percents.push_back(p); }).Ok());
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + DeviceImageSize, link_->ImageBuffer.begin()));
    EXPECT_EQ(percents.back(), 100);
    EXPECT_TRUE(emulator.WaitForLine("read: 1024 bytes requested", 5s));

    SceneBank bank;
    UnpackSceneImages(bank, link_->ImageBuffer);
    EXPECT_EQ(SceneNameText(bank.Scenes[1]).substr(0, 10), "LEAD SYNTH");
    EXPECT_EQ(bank.Scenes[2].KonbCCNumber[1], 74);
    EXPECT_EQ(bank.Scenes[3].PadOFFValue[7], 99);
}

TEST_P(Link, SendStoresThePackedBankInTheEmulator)
{
    const auto stored = ImageFile("stored.img");
    auto& emulator = StartEmulator({"--image", stored});
    ASSERT_TRUE(FindDevice(*link_).Ok());

    link_->ImageBuffer = test::ChangedDefaultsImage();
    ASSERT_TRUE(TransmitSceneData(*link_, 916, {}).Ok());
    // The emulator acknowledges the last block only after all 1,024 messages.
    EXPECT_TRUE(emulator.WaitForLine("write: 2 blocks, 1024 data messages, image stored in " + stored, 5s));
    const std::string bytes = ReadFile(stored);
    ASSERT_EQ(bytes.size(), 916u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), link_->ImageBuffer.begin(),
                           [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
}

TEST_P(Link, DiscoverySkipsAWrongAnswerAndALoopBack)
{
    StartEmulator({"--wrong-identity"});
    StartEmulator({"--loopback"});
    const auto image = test::ChangedDefaultsImage();
    StartEmulator({"--image", ImageFile("right.img", &image)});
    ASSERT_TRUE(FindDevice(*link_).Ok());
    // The pair found is the right emulator's: it serves its image.
    ASSERT_TRUE(ReceiveSceneData(*link_, 916, 1, {}).Ok());
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + DeviceImageSize, link_->ImageBuffer.begin()));
}

TEST_P(Link, FaultsEndTheTransferWithFailure)
{
    enum Step { Search, Read, Send };
    struct Case {
        std::vector<std::string> options;
        Step failingStep;
    };
    const std::vector<Case> cases = {
        {{"--silent"}, Search},
        {{"--wrong-identity"}, Search},
        // Later than the bound, and than the whole search: an answer that late to
        // the handshake on an earlier pair with the emulator's output would land
        // in the wait of its own pair, which comes later on ALSA.
        {{"--reply-delay", "5000"}, Search},
        {{"--note-before-reply", "1"}, Read},    // before the echo
        {{"--note-before-reply", "602"}, Read},  // before byte reply 600
        {{"--note-before-reply", "1026"}, Read}, // before the last byte reply
        {{"--no-reply-to-byte", "600"}, Read},
        {{"--note-before-reply", "2"}, Send},    // before the block acknowledgement
        {{"--wrong-ack"}, Send},
    };
    for (const auto& c : cases) {
        const std::string what = c.options[0] + (c.options.size() > 1 ? " " + c.options[1] : "");
        auto& emulator = StartEmulator(c.options);
        const bool found = FindDevice(*link_).Ok();
        if (c.failingStep == Search) {
            EXPECT_FALSE(found) << what;
        } else {
            ASSERT_TRUE(found) << what;
            const auto result = c.failingStep == Read ? ReceiveSceneData(*link_, 916, 1, {}) : TransmitSceneData(*link_, 916, {});
            EXPECT_FALSE(result.Ok()) << what;
        }
        emulator.Stop();
        emulators_.clear();
    }
}

TEST_P(Link, SlowAnswersWithinTheBoundAreAccepted)
{
    StartEmulator({"--delay", "60"});
    ASSERT_TRUE(FindDevice(*link_).Ok());
    EXPECT_TRUE(TransmitSceneData(*link_, 916, {}).Ok());
}

TEST_P(Link, PortsGoneDuringAReadEndIt)
{
    // The emulator closes its ports and ends, as when the controller is unplugged.
    auto& emulator = StartEmulator({});
    ASSERT_TRUE(FindDevice(*link_).Ok());
    const auto start = std::chrono::steady_clock::now();
    const auto result = ReceiveSceneData(*link_, 916, 1, [&](int percent) {
        if (percent == 30)
            kill(emulator.Pid(), SIGTERM);
    });
    EXPECT_EQ(result.Status, LinkStatus::PortGone);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST_P(Link, TheProgramsOwnPortsAreToldApart)
{
    StartEmulator({"--silent"});
    StartEmulator({});
    ASSERT_TRUE(FindDevice(*link_).Ok());
    // JACK names the emulator's output client after its input's.
    const DevicePair expected = GetParam() == TestService::Alsa ? DevicePair{"Korvo 1:Korvo 1", "Korvo 1:Korvo 1"}
                                                                : DevicePair{"Korvo 1:Korvo 1", "Korvo 1-01:Korvo 1"};
    EXPECT_EQ(link_->Found, expected);
    // The pair now open shows among the ports: one of each kind, told apart by
    // its client; the emulators' ports are devices.
    for (const auto& ports : {link_->Ports->Outputs(), link_->Ports->Inputs()}) {
        EXPECT_EQ(std::count_if(ports.begin(), ports.end(), [](const MidiPortInfo& p) { return p.Own; }), 1);
        for (const auto& port : ports)
            EXPECT_EQ(port.Own, port.Name.rfind("Korvo Editor", 0) == 0) << port.Name;
        for (const char* emulator : {"Korvo 0", "Korvo 1"})
            EXPECT_EQ(std::count_if(ports.begin(), ports.end(),
                                    [&](const MidiPortInfo& p) { return p.Name.rfind(emulator, 0) == 0; }),
                      1);
    }
    // The pair found first again, and it still answers.
    ASSERT_TRUE(FindDevice(*link_, link_->Found).Ok());
    EXPECT_TRUE(ReceiveSceneData(*link_, 916, 1).Ok());
}

TEST_P(Link, NoControllerOnTheService)
{
    // On ALSA, "Midi Through" echoes the handshake: no find either.
    EXPECT_EQ(FindDevice(*link_).Status, LinkStatus::DeviceNotFound);
}

TEST_P(Link, AControllerThatComesDuringTheSearchIsFound)
{
    // A silent device keeps the search busy with its pair while the controller
    // appears (on ALSA, "Midi Through" and snd-virmidi add pairs of their own).
    if (GetParam() == TestService::Jack)
        link_->ReplyWait = 2s;
    StartEmulator({"--silent"});
    LinkResult result;
    std::thread search([&] { result = FindDevice(*link_); });
    std::this_thread::sleep_for(100ms);
    StartEmulator({});
    search.join();
    EXPECT_TRUE(result.Ok()) << ReasonText(result);
    EXPECT_EQ(link_->Found.Output.rfind("Korvo 1", 0), 0u) << link_->Found.Output;
}

TEST_P(Link, TheRememberedPairIsFoundAgainAfterTheControllerCameBackElsewhere)
{
    // Plugged in again, a device gets new numbers on ALSA; its names stay.
    StartNamedEmulator({KORVO_EMULATOR, "--name", "Korvo Replugged"});
    ASSERT_TRUE(FindDevice(*link_).Ok());
    const DevicePair found = link_->Found;
    EXPECT_FALSE(std::regex_search(found.Output + found.Input, std::regex(R"(\d+:\d+)"))) << found.Output;
    emulators_.clear();
    StartEmulator({"--silent"}); // takes the numbers the controller had
    StartNamedEmulator({KORVO_EMULATOR, "--name", "Korvo Replugged"});
    ASSERT_TRUE(FindDevice(*link_, found).Ok());
    EXPECT_EQ(link_->Found, found);
    EXPECT_TRUE(ReceiveSceneData(*link_, 916, 1).Ok());
}

TEST_P(Link, TheTapHearsEveryKindOfMessageOutsideTransfers)
{
    // A test port of its own sends to the program's input beside the controller.
    // The program's ALSA input hears the controller's port alone, by design.
    if (GetParam() == TestService::Alsa)
        GTEST_SKIP() << "on the ALSA sequencer only the controller's own port reaches the input";
    StartEmulator({});
    ASSERT_TRUE(FindDevice(*link_).Ok());
    link_->Tap.Listening = true;
    testbed::TestSender sender(GetParam());
    ASSERT_TRUE(sender.ConnectTo("Korvo in"));
    std::vector<std::uint8_t> sysex(100, 0x11);
    sysex.front() = 0xF0;
    sysex.back() = 0xF7;
    const std::vector<std::vector<std::uint8_t>> sent = {
        {0xB0, 0x4A, 0x40}, {0xF8}, {0xF0, 0x7E, 0xF7}, sysex, {0xFE}, {0xC3, 0x05}, {0x90, 0x3C, 0x40}, {0xE0, 0x00, 0x44}};
    auto receive = [&](std::size_t count) {
        InputDecoder decoder;
        std::vector<ReceivedMessage> got;
        for (auto until = std::chrono::steady_clock::now() + 3s;
             got.size() < count && std::chrono::steady_clock::now() < until;) {
            pollfd fd{link_->Tap.Stream.WakeDescriptor(), POLLIN, 0};
            poll(&fd, 1, 50);
            for (auto& m : decoder.DrainFrom(link_->Tap.Stream))
                got.push_back(m);
        }
        return got;
    };
    for (const auto& bytes : sent)
        sender.Send(bytes);
    const auto got = receive(sent.size());
    ASSERT_EQ(got.size(), sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(got[i].Message.status, sent[i][0]) << i;
        EXPECT_EQ(got[i].Message.length, sent[i].size()) << i;
        EXPECT_TRUE(got[i].Message.complete) << i;
    }

    // A read in between: its replies are not heard, what comes after is.
    ASSERT_TRUE(ReceiveSceneData(*link_, 916, 1).Ok());
    sender.Send({0xB1, 0x10, 0x7F});
    const auto after = receive(1);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].Message.status, 0xB1);
}

INSTANTIATE_TEST_SUITE_P(OverJack, Link, ::testing::Values(TestService::Jack), ::testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(OverAlsa, Link, ::testing::Values(TestService::Alsa), ::testing::PrintToStringParamName());

} // namespace
} // namespace korvo
