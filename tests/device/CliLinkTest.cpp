// korvo-cli against korvo-emulator, on a private JACK server started for each test
// (OverJack/...) and on the ALSA sequencer (OverAlsa/..., run inside tests/vm/run-in-vm).

#include "RunProgram.h"
#include "TestBanks.h"
#include "TestFiles.h"

#include "device/DeviceLink.h"
#include "device/ProtocolMessages.h"
#include "device/SystemMidiPorts.h"
#include "scene/DefaultParams.h"
#include "scene/ImagePlace.h"
#include "tools/testbed/ChildProcess.h"
#include "tools/testbed/TestMidiService.h"
#include "tools/testbed/TestSender.h"

#include <csignal>
#include <algorithm>
#include <iostream>
#include <sstream>
#include <thread>
#include <gtest/gtest.h>

namespace korvo::testbed {
// The service in the test's name: OverJack/CliLink.SendVerifies.../JACK.
void PrintTo(TestService service, std::ostream* out) { *out << TestServiceName(service); }
} // namespace korvo::testbed

namespace korvo {
namespace {

using namespace std::chrono_literals;
using test::ProgramResult;
using test::ReadBytes;
using test::WriteBytes;
using testbed::ChildProcess;
using testbed::TestMidiService;
using testbed::TestService;

const std::string DefParaPath = KORVO_DATA_DIR "/DefPara.ini";

class CliLink : public ::testing::TestWithParam<TestService> {
protected:
    void SetUp() override
    {
        if (GetParam() == TestService::Alsa && !testbed::AlsaSequencerHere())
            GTEST_SKIP() << "no ALSA sequencer here: CliOverAlsa runs these inside tests/vm/run-in-vm";
        server_ = std::make_unique<TestMidiService>(GetParam());
        ASSERT_TRUE(server_->Ready()) << server_->Problem();
    }

    void TearDown() override
    {
        emulator_.reset();
        server_.reset();
    }

    void StartEmulator(std::vector<std::string> options)
    {
        options.insert(options.begin(), {KORVO_EMULATOR, "--name", "Korvo Emulator " + server_->Name()});
        emulator_ = std::make_unique<ChildProcess>(options, true);
        ASSERT_TRUE(emulator_->WaitForLine("ready", 10s));
    }

    // The working folder has no DefPara.ini: the program uses the shipped one.
    static std::vector<std::string> Args(std::vector<std::string> args)
    {
        args.insert(args.begin(), KORVO_CLI);
        return args;
    }

    ProgramResult Cli(std::vector<std::string> args) { return test::RunProgram(Args(std::move(args)), dir_.path()); }
    std::string Path(const std::string& name) const { return dir_ / name; }

    // A scene file of the defaults with three changes, made by the program.
    std::string ChangedKvo()
    {
        WriteBytes(Path("changed.json"), R"({"formatVersion": 1, "scenes": [
            {"scene": 1, "name": "PIANO"},
            {"scene": 2, "knobs": [{"knob": 3, "ccNumber": 20}]},
            {"scene": 4, "pads": [{"pad": 8, "assignType": "Control Change", "ccNumber": 64}]}]})");
        EXPECT_EQ(Cli({"convert", "changed.json", "changed.kvo"}).status, 0);
        return Path("changed.kvo");
    }

    test::TempDir dir_;
    std::unique_ptr<TestMidiService> server_;
    std::unique_ptr<ChildProcess> emulator_;
};

TEST_P(CliLink, ReadWritesWhatTheEditorsReadGivesOnTheSameBase)
{
    const auto image = test::ChangedDefaultsImage();
    WriteBytes(Path("emulator.img"), std::string(reinterpret_cast<const char*>(image.data()), DeviceImageSize));
    StartEmulator({"--image", Path("emulator.img")});

    const auto r = Cli({"read", "out.kvo"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* line : {"Reading scene data: 10%\n", "Reading scene data: 100%\n", "Read data OK."})
        EXPECT_NE(r.err.find(line), std::string::npos) << r.err;

    // The editor's Read: search, receive, unpack onto the scenes it holds.
    SceneBank editor = test::ShippedDefaults();
    {
        DeviceLink link(MakeMidiPorts());
        ASSERT_TRUE(FindDevice(link).Ok());
        ASSERT_TRUE(
            ReceiveSceneData(link, SceneDataLen(LoadTextLines(DefParaPath)), BlockAddOne(LoadTextLines(DefParaPath))).Ok());
        UnpackSceneImages(editor, link.ImageBuffer);
    }
    EXPECT_EQ(ReadBytes(Path("out.kvo")), std::string(reinterpret_cast<const char*>(editor.Scenes.data()), 3536));
}

TEST_P(CliLink, SendVerifiesAndTheControllerThenHoldsTheFile)
{
    StartEmulator({});
    const std::string kvo = ChangedKvo();
    const auto sent = Cli({"send", kvo, "--verify"});
    ASSERT_EQ(sent.status, 0) << sent.err;
    EXPECT_NE(sent.err.find("The controller holds the sent scenes."), std::string::npos) << sent.err;

    const auto diff = Cli({"diff", kvo, "device:", "--quiet"});
    EXPECT_EQ(diff.status, 0) << diff.err;
    EXPECT_EQ(diff.out, "");
    EXPECT_EQ(diff.err, "");
}

// korvo-emulator --corrupt-byte N stores (value + 1) & 0x7F for byte N of a write.
TEST_P(CliLink, VerifyNamesThePlaceTheControllerGotWrong)
{
    constexpr int Byte = 229 + 153 + 2; // scene 2, knob 3, CC number
    StartEmulator({"--corrupt-byte", std::to_string(Byte)});
    const auto r = Cli({"send", ChangedKvo(), "--verify", "-q"});
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.err.find("Verify failed at " + DescribeImagePlace(Byte) + ": the controller holds 21 where 20 was sent"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(DescribeImagePlace(Byte), "scene 2, Knob-3, CC Number");
}

TEST_P(CliLink, NoControllerExitsWithStatus3)
{
    const std::vector<std::vector<std::string>> cases = {{"find"}, {"read", "out.kvo"}, {"send", ChangedKvo()}};
    for (const auto& args : cases) {
        const auto r = Cli(args);
        EXPECT_EQ(r.status, 3) << args[0];
        // The second line names the service and what was tried (on ALSA, Midi Through).
        EXPECT_NE(r.err.find("Korvo Device is not exist.\n"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(" MIDI service"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("Check that the controller is connected and switched on.\n"), std::string::npos)
            << r.err;
        if (GetParam() == TestService::Jack) { // the private server has no ports but the program's own
            EXPECT_NE(r.err.find("The JACK MIDI service lists no output/input pair to try."), std::string::npos)
                << r.err;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(Path("out.kvo")));
}

TEST_P(CliLink, AReadThatEndsHalfWayLeavesTheOutputAlone)
{
    enum class End { Interrupt, ControllerGone };
    const struct {
        End end;
        const char* message;
    } cases[] = {{End::Interrupt, "Interrupted; nothing more was sent to the controller."},
                 {End::ControllerGone, "Read data failed."}};
    for (const auto& c : cases) {
        StartEmulator({});
        WriteBytes(Path("out.kvo"), "the user's file");
        test::RunningProgram read(Args({"read", "out.kvo", "--force"}), dir_.path());
        ASSERT_TRUE(read.WaitForError("Reading scene data: 10%", 30s));
        if (c.end == End::Interrupt)
            read.Signal(SIGINT);
        else
            emulator_->Stop();
        const auto r = read.Wait();
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(ReadBytes(Path("out.kvo")), "the user's file");
        EXPECT_FALSE(std::filesystem::exists(Path("out.BAK")));
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
            EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
        emulator_.reset();
    }
}

// Each block of a send goes out as 512 messages back to back; a controller that
// takes none for 0.1 s after the first must still get all of them, queued in the
// service meanwhile (on ALSA in the emulator's input pool).
TEST_P(CliLink, MonitorPrintsWhatATestPortSendsInTheMonitorsWords)
{
    // Knob-1 sends CC 74 on Global (channel 1), Trigger Pad-1 the note C2 (36) on
    // channel 10; scene 2's Knob-2 sends CC 20 on channel 1.
    WriteBytes(Path("scenes.json"), R"({"formatVersion": 1, "scenes": [
        {"scene": 1, "globalMidiChannel": 1, "groups": [{"group": 1, "midiChannel": "Global"}],
         "knobs": [{"knob": 1, "enable": "Enable", "ccNumber": 74}],
         "pads": [{"pad": 1, "assignType": "Note", "note": "C2", "midiChannel": 10}]},
        {"scene": 2, "globalMidiChannel": 1, "groups": [{"group": 2, "midiChannel": 1}],
         "knobs": [{"knob": 2, "enable": "Enable", "ccNumber": 20}]}]})");
    if (GetParam() == TestService::Alsa)
        GTEST_SKIP() << "on the ALSA sequencer only the controller's own port reaches the input";
    StartEmulator({});
    test::RunningProgram monitor(Args({"monitor", "--scenes", "scenes.json", "--scene", "1"}), dir_.path());
    ASSERT_TRUE(monitor.WaitForError("Ctrl+C ends", 30s));
    testbed::TestSender sender(GetParam());
    ASSERT_TRUE(sender.ConnectTo("Korvo in")) << ::testing::PrintToString(sender.Ports());
    std::vector<std::uint8_t> sysex(40, 0x01);
    sysex.front() = 0xF0;
    sysex.back() = 0xF7;
    for (const auto& bytes : std::vector<std::vector<std::uint8_t>>{
             {0xB0, 74, 64}, {0xF8}, {0x99, 36, 100}, {0xB2, 74, 1}, {0xB0, 20, 5}, sysex, {0xFE}, {0xE0, 0, 0x44},
             {0xB0, 74, 65, 74, 66}, {0xB0, 74}, {0xB0, 0xF8, 74, 67}})
        sender.Send(bytes);
    std::this_thread::sleep_for(1s); // for the lines to be printed
    monitor.Signal(SIGINT);
    const auto r = monitor.Wait(10s);
    EXPECT_EQ(r.status, 0) << r.err;
    // The time, then the message and its controls; clock and sensing left out.
    std::vector<std::string> lines;
    std::istringstream out(r.out);
    for (std::string line; std::getline(out, line);)
        lines.push_back(line.substr(line.find('\t') + 1));
    const std::vector<std::string> expected = {
        "Control Change 74 = 64, channel 1\tKnob-1",
        "Note On C2 (36), velocity 100, channel 10\tTrigger Pad-1",
        "Control Change 74 = 1, channel 3\tKnob-1, but on channel 3 where the settings say 1",
        "Control Change 20 = 5, channel 1\tKnob-2, scene 2",
        "System Exclusive, 40 bytes\tno control",
        "Pitch Bend +512, channel 1\tno control",
        "Control Change 74 = 65, channel 1\tKnob-1", // running status
        "Control Change 74 = 66, channel 1\tKnob-1",
        "Control Change, channel 1, cut short: 2 of 3 bytes\tno control",
        "Control Change 74 = 67, channel 1\tKnob-1", // a clock inside, left out
    };
    EXPECT_EQ(lines, expected) << r.out;
}

TEST_P(CliLink, MonitorEndsWithTheReasonWhenTheControllerGoesAway)
{
    StartEmulator({});
    test::RunningProgram monitor(Args({"monitor"}), dir_.path()); // the scenes read from the controller first
    ASSERT_TRUE(monitor.WaitForError("Ctrl+C ends", 30s));
    emulator_->Stop();
    const auto r = monitor.Wait(20s);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("Listening stopped.\nThe MIDI port went away"), std::string::npos) << r.err;
}

TEST_P(CliLink, CheckReadsTheControllerAndSendSendsValuesOutsideTheOfferOnlyWithForce)
{
    StartEmulator({});
    auto r = Cli({"check", "device:", "--scene", "2", "-q"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "scene 2, Knob-2 and Key-24: both send Control Change 71 on channel 1, so the receiving program "
                     "cannot tell them apart.\n"
                     "scene 2, Knob-4 and Key-25: both send Control Change 72 on channel 1, so the receiving program "
                     "cannot tell them apart.\n");

    // Scene 2's Knob-3 on CC 200.
    SceneBank bank = test::ShippedDefaults();
    bank.Scenes[1].KonbCCNumber[2] = 200;
    WriteBytes(Path("wild.kvo"), std::string(reinterpret_cast<const char*>(bank.Scenes.data()), 3536));
    r = Cli({"send", "wild.kvo"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("  scene 2, Knob-3, CC Number: 200 (0 to 127)\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Sending"), std::string::npos) << r.err;
    EXPECT_EQ(Cli({"check", "device:", "--scene", "2", "-q"}).out.find("Knob-3"), std::string::npos)
        << "nothing was sent";

    r = Cli({"send", "wild.kvo", "--force", "--verify", "-q"});
    ASSERT_EQ(r.status, 0) << r.err;
    r = Cli({"check", "device:", "--scene", "2", "-q"});
    EXPECT_NE(r.out.find("scene 2, Knob-3: CC Number 200 is not among the values the editor offers (0 to 127); it "
                         "would be sent as it stands.\n"),
              std::string::npos)
        << r.out;
}

TEST_P(CliLink, ABlockReachesASlowReaderWhole)
{
    StartEmulator({"--block-pause", "100"});
    const auto r = Cli({"send", ChangedKvo(), "--verify", "-q"});
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_P(CliLink, PortsNameTheServiceAndTheEmulator)
{
    StartEmulator({});
    const auto r = Cli({"ports"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(std::string("MIDI service: ") + testbed::TestServiceName(GetParam())), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Korvo Emulator " + server_->Name()), std::string::npos) << r.out;
}

// The controller as a kernel sequencer port, as a USB controller is: korvo-emulator
// on the raw MIDI side of the VM's snd-virmidi card (card 0, "VirMIDI 0-0").
class KernelPort : public CliLink {
protected:
    static constexpr const char* Device = "hw:0,0";
    static constexpr const char* Unbind = "/sys/bus/platform/drivers/snd_virmidi/unbind";
    static constexpr const char* Bind = "/sys/bus/platform/drivers/snd_virmidi/bind";

    // The card's raw MIDI input as the kernel counts it: bytes the emulator was
    // sent and bytes dropped because its buffer was full.
    static std::string RawInputCounts()
    {
        const std::string text = ReadBytes("/proc/asound/card0/midi0");
        const auto input = text.find("Input 0");
        return input == std::string::npos ? text : text.substr(input, text.find("Input 1") - input);
    }
};

TEST_P(KernelPort, ReadSendAndVerifyComplete)
{
    StartEmulator({"--rawmidi", Device});
    const auto found = Cli({"find"});
    ASSERT_EQ(found.status, 0) << found.err;
    EXPECT_NE(found.out.find("VirMIDI 0-0"), std::string::npos) << found.out;

    const auto t0 = std::chrono::steady_clock::now();
    const auto read = Cli({"read", "out.kvo", "-q"});
    const auto t1 = std::chrono::steady_clock::now();
    ASSERT_EQ(read.status, 0) << read.err;
    // Two blocks of 512 messages back to back, then the read of verify.
    const auto sent = Cli({"send", ChangedKvo(), "--verify", "-q"});
    const auto t2 = std::chrono::steady_clock::now();
    ASSERT_EQ(sent.status, 0) << sent.err;
    const auto diff = Cli({"diff", Path("changed.kvo"), "device:", "--quiet"});
    EXPECT_EQ(diff.status, 0) << diff.err;

    const std::string counts = RawInputCounts();
    EXPECT_NE(counts.find("Overruns     : 0"), std::string::npos) << counts;
    using ms = std::chrono::milliseconds;
    std::cout << "kernel port: read " << std::chrono::duration_cast<ms>(t1 - t0).count() << " ms, send and verify "
              << std::chrono::duration_cast<ms>(t2 - t1).count() << " ms\n"
              << counts;
}

// The card's buffer (4096 bytes) holds a whole block (1536 bytes) while the
// controller takes none: nothing is dropped, no pacing is needed.
TEST_P(KernelPort, ABlockReachesASlowReaderWhole)
{
    StartEmulator({"--rawmidi", Device, "--block-pause", "100"});
    const auto r = Cli({"send", ChangedKvo(), "--verify", "-q"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string counts = RawInputCounts();
    EXPECT_NE(counts.find("Overruns     : 0"), std::string::npos) << counts;
}

TEST_P(KernelPort, AFloodOnTheKernelPortFailsTheReadWithTheReason)
{
    StartEmulator({"--rawmidi", Device, "--note-flood", "5000"});
    const auto r = Cli({"read", "out.kvo", "-q"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("A message that was not asked for arrived during the read"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(Path("out.kvo")));
}

// The card unplugged: its platform device unbound from the driver (removing the
// module is refused while the emulator holds the raw device open).
TEST_P(KernelPort, ACardUnpluggedDuringAReadIsReportedAndLeavesNoClient)
{
    StartEmulator({"--rawmidi", Device, "--reply-delay", "2"});
    WriteBytes(Path("out.kvo"), "the user's file");
    test::RunningProgram read(Args({"read", "out.kvo", "--force"}), dir_.path());
    ASSERT_TRUE(read.WaitForError("Reading scene data: 10%", 30s));
    WriteBytes(Unbind, "snd_virmidi.0");
    const auto r = read.Wait();
    WriteBytes(Bind, "snd_virmidi.0");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("The MIDI port went away (the controller unplugged)."), std::string::npos) << r.err;
    EXPECT_EQ(ReadBytes(Path("out.kvo")), "the user's file");
    EXPECT_TRUE(emulator_->WaitForLine("lost: " + std::string(Device), 10s));
    const std::string clients = ReadBytes("/proc/asound/seq/clients");
    EXPECT_EQ(clients.find("korvo"), std::string::npos) << clients;
    EXPECT_EQ(clients.find("Korvo"), std::string::npos) << clients;
}

// Every ALSA client of the project takes two whole blocks into its input pool (the
// sequencer's default of 200 events loses most of a block sent back to back to a
// receiver that falls behind for a moment), and is one client: as the sequencer
// lists them while korvo-cli reads from korvo-emulator.
class AlsaClients : public CliLink {};

TEST_P(AlsaClients, EachProgramIsOneClientWithAnInputPoolForTwoBlocks)
{
    StartEmulator({"--reply-delay", "2"});
    test::RunningProgram read(Args({"read", "out.kvo"}), dir_.path());
    ASSERT_TRUE(read.WaitForError("Reading scene data: 10%", 30s));
    const auto pools = testbed::AlsaClientPools();
    read.Signal(SIGINT);
    read.Wait();

    std::string ours;
    for (const auto& pool : pools) {
        if (pool.Client.find("\"Korvo") == std::string::npos)
            continue;
        ours += pool.Client + "\n";
        EXPECT_GE(pool.InputPool, 2 * BlockSize) << pool.Client;
    }
    EXPECT_NE(ours.find("\"Korvo CLI\""), std::string::npos) << ours;
    EXPECT_NE(ours.find("\"Korvo Emulator " + server_->Name() + "\""), std::string::npos) << ours;
    EXPECT_EQ(std::count(ours.begin(), ours.end(), '\n'), 2) << ours;
}

INSTANTIATE_TEST_SUITE_P(OverAlsa, AlsaClients, ::testing::Values(TestService::Alsa), ::testing::PrintToStringParamName());

INSTANTIATE_TEST_SUITE_P(OverAlsa, KernelPort, ::testing::Values(TestService::Alsa), ::testing::PrintToStringParamName());

INSTANTIATE_TEST_SUITE_P(OverJack, CliLink, ::testing::Values(TestService::Jack), ::testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(OverAlsa, CliLink, ::testing::Values(TestService::Alsa), ::testing::PrintToStringParamName());

} // namespace
} // namespace korvo
