// Live View under a flood: 1,000 Control Change messages a second for 10 s from a
// port of the benchmark's own into the input of the editor, whose Live View is on
// and listening to korvo-emulator on a private JACK server. Gives the editor's
// processor time as a share of one core over the flood, and the time from a
// message's arrival at the editor's input to the end of the paint that shows it
// (KORVO_LIVE_TRACE), median and 99th percentile; beside them the same figures for
// a bare input port (a minimal RtMidi client in a child process: its processor
// share and the time from sending to its callback). The last line is
// "live cpu C % p99 P ms".

#include "device/RtMidiSupport.h"
#include "tools/testbed/ChildProcess.h"
#include "tools/testbed/PrivateJackServer.h"
#include "tools/testbed/TestSender.h"

#include <RtMidi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace korvo;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int Rate = 1000;   // messages a second
constexpr int Seconds = 10;
// Knob-1 of the shipped defaults' scene 1: CC 74 on channel 1 ("Global").
constexpr std::uint8_t KnobStatus = 0xB0;
constexpr std::uint8_t KnobNumber = 74;

long long Ns(Clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

// The processor time of a process so far, in seconds (utime + stime).
double CpuSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::vector<std::string> fields;
    std::string field;
    for (char c : text.substr(close + 2)) {
        if (c == ' ') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // After the name: state is field 0; utime and stime are 11 and 12.
    if (fields.size() < 13)
        return 0;
    return (std::stod(fields[11]) + std::stod(fields[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

std::vector<double> ReadNumbers(const std::string& path)
{
    std::vector<double> v;
    std::ifstream in(path);
    for (double x; in >> x;)
        v.push_back(x);
    return v;
}

// The flood: Rate messages a second for Seconds, values going round 0..127 so
// that every message moves the knob; the times they were sent.
std::vector<long long> Flood(testbed::TestSender& sender)
{
    std::vector<long long> sent;
    sent.reserve(Rate * Seconds);
    const auto start = Clock::now();
    for (int i = 0; i < Rate * Seconds; ++i) {
        std::this_thread::sleep_until(start + std::chrono::microseconds(1'000'000LL * i / Rate));
        const auto value = static_cast<std::uint8_t>(i % 128);
        sent.push_back(Ns(Clock::now()));
        sender.Send({KnobStatus, KnobNumber, value});
    }
    return sent;
}

// The bare port: a child that opens one RtMidi input and writes the time of each
// message's callback (steady clock, ns) to the file given, until SIGTERM.
int BarePort(const char* path)
{
    static std::FILE* out = std::fopen(path, "w");
    if (!out)
        return 1;
    RtMidiIn in(ChooseMidiApi(), "Bare input");
    in.setCallback([](double, std::vector<unsigned char>*, void*) {
        std::fprintf(out, "%lld\n", Ns(Clock::now()));
    });
    in.openVirtualPort("bare in");
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        std::this_thread::sleep_for(1s);
        std::fflush(out);
    }
}

struct Figures {
    double cpuPercent = -1;
    double median = -1, p99 = -1; // ms
};

void Print(const char* what, const Figures& f)
{
    std::printf("%-34s cpu %5.1f %%   median %6.2f ms   p99 %6.2f ms\n", what, f.cpuPercent, f.median, f.p99);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && std::string(argv[1]) == "--bare-port")
        return BarePort(argv[2]);
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench-liveview: no DISPLAY; run it through tools/run-benchmarks (make bench)\n");
        return 1;
    }
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return 1;
    const std::string binDir = std::string(self).substr(0, std::string(self).rfind('/'));
    const std::string work = binDir + "/../work";
    char temp[] = "/tmp/korvo-bench-live-XXXXXX";
    if (!mkdtemp(temp))
        return 1;
    const std::string home = temp;
    const std::string trace = home + "/trace", bare = home + "/bare";

    testbed::PrivateJackServer server;
    if (!server.Ready()) {
        std::fprintf(stderr, "bench-liveview: jackd did not start\n");
        return 1;
    }
    testbed::ChildProcess emulator({KORVO_EMULATOR, "--name", "Bench Controller"}, true);
    if (!emulator.WaitForLine("ready", 10s)) {
        std::fprintf(stderr, "bench-liveview: the emulator did not start\n");
        return 1;
    }

    // The editor with Live View on from the start, its settings in a home of its own.
    mkdir((home + "/config").c_str(), 0700);
    mkdir((home + "/config/korvo").c_str(), 0700);
    std::ofstream(home + "/config/korvo/korvo-editor.conf") << "[Link]\nLiveView=true\n";
    const pid_t editor = testbed::StartChildProcess({KORVO_EDITOR}, [&] {
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("KORVO_LIVE_TRACE", trace.c_str(), 1);
        return chdir(work.c_str()) == 0;
    });
    // The editor leaves the JACK server before the server stops.
    auto stopEditor = [editor] {
        kill(editor, SIGTERM);
        waitpid(editor, nullptr, 0);
    };
    testbed::TestSender toEditor(testbed::TestService::Jack);
    if (!toEditor.ConnectTo("Korvo in (" + std::to_string(editor) + ")", 20000)) {
        std::fprintf(stderr, "bench-liveview: cannot reach the editor's input\n");
        stopEditor();
        return 1;
    }
    // The editor has searched and listens once its trace records a paint of a message.
    bool listening = false;
    for (int i = 0; i < 150 && !listening; ++i) {
        toEditor.Send({KnobStatus, KnobNumber, static_cast<std::uint8_t>(i % 2 ? 127 : 0)});
        std::this_thread::sleep_for(100ms);
        listening = !ReadNumbers(trace).empty();
    }
    if (!listening) {
        std::fprintf(stderr, "bench-liveview: the editor's Live View shows nothing\n");
        stopEditor();
        return 1;
    }
    // Started once the editor's search is over, so that none of its handshakes
    // reach the bare port.
    testbed::ChildProcess barePort({self, "--bare-port", bare}, true);
    testbed::TestSender toBare(testbed::TestService::Jack);
    if (!barePort.WaitForLine("ready", 10s) || !toBare.ConnectTo("bare in", 5000)) {
        std::fprintf(stderr, "bench-liveview: the bare port did not start\n");
        stopEditor();
        return 1;
    }
    std::this_thread::sleep_for(500ms);
    const std::size_t before = ReadNumbers(trace).size();

    auto run = [&](testbed::TestSender& sender, pid_t pid, Figures& f) {
        const double cpu0 = CpuSeconds(pid);
        const auto t0 = Clock::now();
        auto sent = Flood(sender);
        std::this_thread::sleep_for(200ms); // the last frames
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        f.cpuPercent = 100 * (CpuSeconds(pid) - cpu0) / wall;
        return sent;
    };

    Figures live, bareFigures;
    run(toEditor, editor, live);
    std::this_thread::sleep_for(1s);
    std::vector<double> editorUs = ReadNumbers(trace);
    editorUs.erase(editorUs.begin(), editorUs.begin() + static_cast<long>(std::min(before, editorUs.size())));
    for (double& us : editorUs)
        us /= 1000;
    live.median = Percentile(editorUs, 0.5);
    live.p99 = Percentile(editorUs, 0.99);

    const auto bareSent = run(toBare, barePort.Pid(), bareFigures);
    std::this_thread::sleep_for(1500ms);
    const std::vector<double> arrived = ReadNumbers(bare);
    std::vector<double> bareMs;
    for (std::size_t i = 0; i < std::min(arrived.size(), bareSent.size()); ++i)
        bareMs.push_back((arrived[i] - static_cast<double>(bareSent[i])) / 1e6);
    bareFigures.median = Percentile(bareMs, 0.5);
    bareFigures.p99 = Percentile(bareMs, 0.99);

    stopEditor();
    barePort.Stop();
    emulator.Stop();

    std::printf("%d messages a second for %d s (%zu shown by the editor, %zu taken by the bare port)\n", Rate,
                Seconds, editorUs.size(), bareMs.size());
    Print("editor, arrival to window", live);
    Print("bare input port, send to arrival", bareFigures);
    std::printf("live cpu %.1f %% p99 %.1f ms\n", live.cpuPercent, live.p99);
    return 0;
}
