// korvo-emulator: a virtual Korvo on the MIDI service. It opens ports named "Korvo
// Emulator" (on the ALSA sequencer one client with one port, on JACK an input and an
// output) and answers the editor the way the controller does, so that Read and Send
// can be tried without the hardware. With --rawmidi it plays the controller on the
// raw MIDI side of a kernel card instead. Fault options make it misbehave for
// tests. One line is printed per completed transfer. With --play it also reads
// lines from its standard input ("knob 1 64", "pad 3 on", "scene 2") and sends
// what its stored scenes say those controls send.

#include "device/MidiService.h"
#include "device/ProtocolMessages.h"
#include "device/RtMidiSupport.h"
#include "files/InstalledDataFolder.h"
#include "korvo/Version.h"
#include "scene/DefaultParams.h"
#include "scene/DeviceImage.h"
#include "tools/emulator/ControllerPorts.h"
#include "tools/emulator/ControlPlayer.h"
#include "tools/emulator/EmulatedController.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace korvo {
namespace {

// Runs a virtual controller: the options choose the ports and faults, the starting image comes
// from an image file or packed defaults, and an Emulator hands incoming messages to an
// EmulatedController. Replies go out at once or, with a reply delay, through a timed queue that a
// sender thread drains, and a ticker thread can add active sensing and clock. The main thread
// waits in Run, printing completed transfers and saving written images. An optional player thread
// turns input lines into control messages on the last stored scenes. One mutex and condition
// variable coordinate the threads, and a second mutex keeps sends one at a time.
constexpr const char* Usage = R"(usage: korvo-emulator [options]
  --name NAME               name of the virtual ports (default "Korvo Emulator")
  --image FILE              start with the image in FILE (916 bytes) if it exists,
                            and store every written image there
  --defaults FILE           DefPara.ini to pack the starting image from
                            (default: ./DefPara.ini, else the installed one)
  --service auto|alsa|jack  the MIDI service (default: KORVO_MIDI_API, else the
                            ALSA sequencer, and JACK when it cannot be opened)
  --rawmidi DEVICE          be the controller on the raw MIDI device DEVICE (hw:1,0
                            or /dev/snd/midiC1D0) of a virtual card (snd-virmidi):
                            the editor then finds it as that card's sequencer port
  --reply-delay MS          send every answer MS milliseconds late (also --delay)
  --sensing MS              send active sensing (FE) every MS milliseconds
  --clock BPM               send MIDI clock (F8), 24 per beat at BPM beats a minute
  --play                    read lines from standard input and send what the stored
                            scenes say those controls send: "knob 1 64",
                            "slider 2 100" (a position 0..127), "pad 3 on",
                            "pad 3 off", "key 5 on", "key 5 off", "scene 2"
  --block-pause MS          after the first message of each block of a write, take
                            no message for MS ms: the rest of the block waits in
                            the MIDI service (a controller busy storing)
faults:
  --silent                  answer nothing
  --wrong-identity          answer the handshake with 9C 01 39
  --loopback                send back every message received
  --wrong-ack               swap the block and the final acknowledgement
  --note-before-reply N     play a note before reply N (from 1) of each read or write
  --no-reply-to-byte N      leave byte request N (from 1) of each read unanswered
  --instant-echo            echo CmdIdentify the moment it arrives, before the
                            editor's next message
  --corrupt-byte N          a send stores (value + 1) & 0x7F at image offset N (0..915)
  --note-flood N            play N notes back to back after byte reply 100 of a read
  --quit-at N               close the ports and end at message N (from 1) of a read
                            or write, CmdRead or CmdWrite being message 1
  --version                 print the version and exit
)";

// The parsed command line. A zero in a millisecond or BPM field leaves that feature off, and an
// empty service is passed to ChooseMidiApi as it is.
struct Options {
    std::string name = "Korvo Emulator";
    std::string imageFile;
    std::string defaultsFile;
    std::optional<MidiService> service;
    std::string rawMidiDevice;
    int delayMs = 0;
    int sensingMs = 0;
    int clockBpm = 0;
    int blockPauseMs = 0;
    bool play = false;
    EmulatorFaults faults;
};

// Returns nullopt on an unknown option, a missing value or a number out of range, after printing
// the option and the usage.
std::optional<Options> ParseOptions(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as this option's value and moves i past it. Returns nullopt when
        // the option is the last argument.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc)
                return std::nullopt;
            return std::string(argv[++i]);
        };
        // Accepts only a whole decimal number in [lowest, highest]. For example, "12ms" stops at
        // the m, so *end is not NUL and the option fails; an empty value fails because end stays
        // at the start.
        auto number = [&](int& target, long lowest = 0, long highest = 1'000'000) {
            const auto text = value();
            if (!text)
                return false;
            char* end = nullptr;
            const long n = std::strtol(text->c_str(), &end, 10);
            if (end == text->c_str() || *end != '\0' || n < lowest || n > highest)
                return false;
            target = static_cast<int>(n);
            return true;
        };
        bool ok = true;
        if (arg == "--name") {
            const auto v = value();
            ok = v && !v->empty();
            if (ok)
                o.name = *v;
        } else if (arg == "--rawmidi") {
            const auto v = value();
            ok = v && !v->empty();
            if (ok)
                o.rawMidiDevice = *v;
        } else if (arg == "--image" || arg == "--defaults") {
            const auto v = value();
            ok = v.has_value();
            if (ok)
                (arg == "--image" ? o.imageFile : o.defaultsFile) = *v;
        } else if (arg == "--service") {
            const auto v = value();
            // A missing value and a name that ParseMidiService rejects both leave service empty,
            // which fails the option.
            o.service = v ? ParseMidiService(*v) : std::nullopt;
            ok = o.service.has_value();
        } else if (arg == "--reply-delay" || arg == "--delay") {
            ok = number(o.delayMs);
        } else if (arg == "--block-pause") {
            ok = number(o.blockPauseMs, 1, 10'000);
        } else if (arg == "--sensing") {
            ok = number(o.sensingMs, 1);
        } else if (arg == "--clock") {
            ok = number(o.clockBpm, 1, 1000);
        } else if (arg == "--play") {
            o.play = true;
        } else if (arg == "--instant-echo") {
            o.faults.instantEcho = true;
        } else if (arg == "--corrupt-byte") {
            ok = number(o.faults.corruptByte, 0, DeviceImageSize - 1);
        } else if (arg == "--note-flood") {
            ok = number(o.faults.noteFlood, 1, 10'000);
        } else if (arg == "--quit-at") {
            ok = number(o.faults.quitAt, 1);
        } else if (arg == "--silent") {
            o.faults.silent = true;
        } else if (arg == "--wrong-identity") {
            o.faults.wrongIdentity = true;
        } else if (arg == "--loopback") {
            o.faults.loopback = true;
        } else if (arg == "--wrong-ack") {
            o.faults.wrongAck = true;
        } else if (arg == "--note-before-reply") {
            ok = number(o.faults.noteBeforeReply);
        } else if (arg == "--no-reply-to-byte") {
            ok = number(o.faults.noReplyToByte);
        } else {
            ok = false;
        }
        if (!ok) {
            std::cerr << "korvo-emulator: bad option " << arg << "\n" << Usage;
            return std::nullopt;
        }
    }
    return o;
}

// Tries the --defaults file first, then the file of that name in the current directory, then the
// one in the installed data folder. The last path is returned without checking that it exists.
std::string DefaultsPath(const Options& o)
{
    if (!o.defaultsFile.empty())
        return o.defaultsFile;
    if (std::filesystem::exists(DefaultParamsFileName))
        return DefaultParamsFileName;
    return (InstalledDataFolder() / DefaultParamsFileName).string();
}

// The image packed from the defaults, or the one in the image file.
ControllerImage StartingImage(const Options& o)
{
    ControllerImage image{};
    // An image file that does not exist yet falls through to the defaults, so --image can name the
    // place where the first written image will be stored.
    if (!o.imageFile.empty() && std::filesystem::exists(o.imageFile)) {
        std::ifstream in(o.imageFile, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // After reading to the end, eof is set, so only a read error other than reaching the end
        // stops the start-up.
        if (!in.good() && !in.eof())
            throw std::runtime_error("cannot read " + o.imageFile);
        // Files shorter than the image are rejected; longer ones are accepted, and only their
        // first image.size() bytes are used.
        if (bytes.size() < image.size())
            throw std::runtime_error(o.imageFile + " holds " + std::to_string(bytes.size()) + " bytes, not 916");
        std::copy_n(bytes.begin(), image.size(), image.begin());
        return image;
    }
    SceneBank bank;
    LoadDefaults(bank, LoadTextLines(DefaultsPath(o)));
    // The scenes are packed into a SceneImageBuffer, and its first image.size() bytes become the
    // controller image.
    SceneImageBuffer buffer{};
    PackSceneImages(bank, buffer);
    std::copy_n(buffer.begin(), image.size(), image.begin());
    return image;
}

// Replaces the file as a whole: written beside it, then renamed over it.
bool SaveImage(const std::string& path, const ControllerImage& image)
{
    // If the write or the flush fails, the function returns false before the rename, so path keeps
    // its old content and the .part file stays behind.
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        if (!out.flush())
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

// Process-wide flags, set by the signal handler and by the emulator's threads. Run, PlayLines and
// main read them.
std::atomic<bool> stopRequested{false};
std::atomic<bool> quitByFault{false}; // --quit-at reached
std::atomic<bool> portsLost{false};   // the raw MIDI card went away
// Installed for SIGINT and SIGTERM. It only stores the flag and notifies nothing, so Run sees it
// at its next 50 ms wake-up and PlayLines at its next 100 ms poll.
extern "C" void RequestStop(int) { stopRequested = true; }

// Owns the EmulatedController and the ports and connects them. Construction starts the ports
// first, then the optional sender and ticker threads. Destruction stops the ports, then sets
// closing_ and wakes both threads before joining them. done_ carries completed lines (with the
// written image, if any) to Run, and late_ carries delayed replies to SendLate.
class Emulator {
public:
    Emulator(const Options& options, const ControllerImage& image, std::unique_ptr<ControllerPorts> ports)
        : options_(options), controller_(image, options.faults), ports_(std::move(ports))
    {
        // playImage_ starts as the starting image, so --play has scenes to play before the editor
        // writes any.
        std::copy_n(image.begin(), image.size(), playImage_.begin());
        // From here on, OnMessage can run on the ports' thread. With a reply delay, its answers
        // wait in late_ until the sender thread below starts.
        ports_->Start([this](std::uint32_t message) { OnMessage(message); });
        if (options.delayMs > 0)
            sender_ = std::thread([this] { SendLate(); });
        if (options.sensingMs > 0 || options.clockBpm > 0)
            ticker_ = std::thread([this] { Tick(); });
    }

    ~Emulator()
    {
        ports_->Stop(); // no more messages from here on
        {
            std::lock_guard lock(mutex_);
            // closing_ is set under the lock and then notified, so whichever of SendLate and Tick
            // is waiting wakes and returns. Late replies still queued are not sent.
            closing_ = true;
        }
        changed_.notify_all();
        if (sender_.joinable())
            sender_.join();
        if (ticker_.joinable())
            ticker_.join();
    }

    std::string Description() const { return ports_->Description(); }

    // Prints the completed transfers until asked to stop.
    void Run()
    {
        // Holds mutex_ except while printing and saving. The 50 ms timeout is how stop requests
        // from the signal handler and a lost raw MIDI device are noticed, since neither notifies.
        std::unique_lock lock(mutex_);
        while (!stopRequested) {
            changed_.wait_for(lock, std::chrono::milliseconds(50));
            if (ports_->Lost()) {
                portsLost = true;
                stopRequested = true;
            }
            while (!done_.empty()) {
                // The lock is released for SaveImage and printf, so file I/O never holds up
                // OnMessage or Play, which take the same lock to queue lines.
                auto [line, image] = std::move(done_.front());
                done_.pop_front();
                lock.unlock();
                if (image && !options_.imageFile.empty())
                    line += SaveImage(options_.imageFile, *image) ? " in " + options_.imageFile : ", NOT saved";
                std::printf("%s\n", line.c_str());
                std::fflush(stdout);
                lock.lock();
            }
        }
    }

private:
    // On the ports' thread.
    void OnMessage(std::uint32_t message)
    {
        // replies_ is reused without a lock, because the ports call the handler only on their own
        // thread.
        replies_.clear();
        std::string line = controller_.Receive(message, replies_);
        // The quit fault: no reply to this message is sent and no line is queued. Run wakes, sees
        // stopRequested and returns, and main then prints the quit line.
        if (line == QuitLine) {
            // The controller goes away: the main thread closes the ports.
            quitByFault = true;
            stopRequested = true;
            changed_.notify_all();
            return;
        }
        for (const auto reply : replies_)
            Answer(reply);
        // Sleeps after answering, on the ports' thread, so no further message is taken until the
        // pause ends.
        if (options_.blockPauseMs > 0 && controller_.AtBlockStart())
            std::this_thread::sleep_for(std::chrono::milliseconds(options_.blockPauseMs));
        if (!line.empty()) {
            std::optional<ControllerImage> image;
            // A line starting with "write" marks a completed write. The image is copied at this
            // point, so Run saves, and --play plays, exactly what this write stored.
            if (line.starts_with("write"))
                image = controller_.Image();
            {
                std::lock_guard lock(mutex_);
                if (image)
                    std::copy_n(image->begin(), image->size(), playImage_.begin());
                done_.emplace_back(std::move(line), image);
            }
            changed_.notify_all();
        }
    }

    void Answer(std::uint32_t message)
    {
        // Without a delay, replies go out on the calling thread in order. With one, each reply is
        // stamped now plus the same delay, so late_ stays ordered by due time and SendLate only
        // ever needs to look at its front.
        if (options_.delayMs == 0) {
            Send(message);
            return;
        }
        {
            std::lock_guard lock(mutex_);
            late_.emplace_back(std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.delayMs), message);
        }
        changed_.notify_all();
    }

    // From the MIDI thread, the late sender and the ticker: one at a time, as
    // no service takes messages for one port from two threads at once.
    void Send(std::uint32_t message)
    {
        // This mutex is separate from mutex_, so a send that blocks (a raw MIDI output waiting for
        // room) does not hold up Run, Play or the queues.
        std::lock_guard lock(sendMutex_);
        ports_->Send(message);
    }

public:
    // --play: one line from standard input, played on the scenes stored now.
    // Prints what it sent, or the reason it sent nothing on standard error.
    void Play(const std::string& line)
    {
        // A fresh SceneBank is unpacked for every line, so a write that completes between lines
        // applies to the next line.
        SceneBank scenes;
        {
            std::lock_guard lock(mutex_);
            UnpackSceneImages(scenes, playImage_);
        }
        const PlayOutcome outcome = player_.Play(line, scenes);
        if (!outcome.error.empty()) {
            std::fprintf(stderr, "korvo-emulator: \"%s\": %s\n", line.c_str(), outcome.error.c_str());
            return;
        }
        // Sends each message and records all three bytes, whatever its length. For example,
        // 0x00403AB0 is recorded as " B0 3A 40".
        std::string sent;
        for (const std::uint32_t message : outcome.messages) {
            Send(message);
            char bytes[16];
            std::snprintf(bytes, sizeof bytes, " %02X %02X %02X", message & 0xFF, (message >> 8) & 0xFF,
                          (message >> 16) & 0xFF);
            sent += bytes;
        }
        std::lock_guard lock(mutex_);
        // Played lines go through done_ like transfers, so Run prints them on standard output in
        // the order they happen. Errors were printed to standard error above.
        done_.emplace_back("played: " + line + (sent.empty() ? " (sends nothing)" : " ->" + sent), std::nullopt);
        changed_.notify_all();
    }

private:
    // Waits until the front of late_ is due, or until a new entry or closing_ wakes it. It sends
    // with mutex_ released, so OnMessage can keep queueing during a blocking send.
    void SendLate()
    {
        std::unique_lock lock(mutex_);
        while (!closing_) {
            if (late_.empty()) {
                changed_.wait(lock);
                continue;
            }
            const auto [due, message] = late_.front();
            if (std::chrono::steady_clock::now() < due) {
                changed_.wait_until(lock, due);
                continue;
            }
            late_.pop_front();
            lock.unlock();
            Send(message);
            lock.lock();
        }
    }

    // Active sensing and clock, as a controller or an interface sends them all
    // the time, whatever else goes on.
    void Tick()
    {
        using namespace std::chrono;
        constexpr std::uint32_t ActiveSensing = 0xFE, Clock = 0xF8;
        const auto sensingPeriod = milliseconds(options_.sensingMs);
        // There are 24 clocks per beat, so 120 BPM gives 60 s / 2880, about 20.8 ms. std::max
        // keeps the divisor nonzero when only sensing is on.
        const auto clockPeriod = duration_cast<steady_clock::duration>(minutes(1)) / (std::max(options_.clockBpm, 1) * 24);
        auto nextSensing = steady_clock::now() + sensingPeriod;
        auto nextClock = steady_clock::now() + clockPeriod;
        std::unique_lock lock(mutex_);
        while (!closing_) {
            const auto now = steady_clock::now();
            // Sensing is checked first, and each branch restarts the loop, so when both are due,
            // sensing goes out and the clock follows on the next pass. Each due time advances from
            // the previous due time, not from now, which keeps the average rate when a send is
            // late.
            if (options_.sensingMs > 0 && now >= nextSensing) {
                lock.unlock();
                Send(ActiveSensing);
                lock.lock();
                nextSensing += sensingPeriod;
                continue;
            }
            if (options_.clockBpm > 0 && now >= nextClock) {
                lock.unlock();
                Send(Clock);
                lock.lock();
                nextClock += clockPeriod;
                continue;
            }
            // Tick runs only when sensing or the clock is on, so next always ends up earlier than
            // time_point::max().
            auto next = steady_clock::time_point::max();
            if (options_.sensingMs > 0)
                next = std::min(next, nextSensing);
            if (options_.clockBpm > 0)
                next = std::min(next, nextClock);
            // Woken early by any notify on changed_; the loop then rechecks the times and
            // closing_.
            changed_.wait_until(lock, next);
        }
    }

    Options options_;
    EmulatedController controller_;
    SceneImageBuffer playImage_{}; // the stored scenes --play plays; under mutex_
    ControlPlayer player_;          // on the player thread
    // Filled by Receive for each message and used only on the ports' thread.
    std::vector<std::uint32_t> replies_;
    std::unique_ptr<ControllerPorts> ports_;
    std::mutex sendMutex_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::pair<std::string, std::optional<ControllerImage>>> done_;
    std::deque<std::pair<std::chrono::steady_clock::time_point, std::uint32_t>> late_;
    // Set only in the destructor; it ends SendLate and Tick.
    bool closing_ = false;
    std::thread sender_;
    std::thread ticker_;
};

// Plays the lines of standard input as they come, until its end or a stop.
void PlayLines(Emulator& emulator)
{
    // Polls standard input with a 100 ms timeout, so a stop is seen even when no line comes. The
    // raw bytes are split at newlines here, and an unfinished line waits in pending.
    std::string pending;
    char buffer[4096];
    while (!stopRequested) {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        if (poll(&fd, 1, 100) <= 0)
            continue;
        const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
        // End of input or a read error ends playing, but the emulator keeps running until it is
        // stopped.
        if (count <= 0)
            break;
        pending.append(buffer, static_cast<std::size_t>(count));
        // For example, with "knob 1 64\npad 3" pending, the knob line is played and "pad 3" stays
        // in pending until its newline arrives.
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            emulator.Play(pending.substr(0, end));
    }
    // A last line without a newline is played at the end of input, unless a stop came first.
    if (!pending.empty() && !stopRequested)
        emulator.Play(pending);
}

// The raw MIDI device when one is named; else the service's ports: the ALSA
// sequencer through alsa-lib, JACK through RtMidi.
std::unique_ptr<ControllerPorts> OpenPorts(const Options& o)
{
    if (!o.rawMidiDevice.empty())
        return OpenRawMidiControllerPorts(o.rawMidiDevice);
    // ChooseMidiApi picks the service from the option or from its absence. Only an ALSA result
    // gets the alsa-lib sequencer client; any other API is opened through RtMidi.
    const RtMidi::Api api = ChooseMidiApi(o.service);
    if (api == RtMidi::LINUX_ALSA)
        return OpenAlsaSequencerControllerPorts(o.name);
    return OpenRtMidiControllerPorts(api, o.name);
}

} // namespace
} // namespace korvo

int main(int argc, char** argv)
{
    using namespace korvo;
    // --help and --version are recognised only as the first argument; anywhere else ParseOptions
    // rejects them as bad options.
    if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << Usage;
        return 0;
    }
    if (argc > 1 && std::string(argv[1]) == "--version") {
        std::cout << "korvo-emulator " << KorvoVersion << "\n";
        return 0;
    }
    const auto options = ParseOptions(argc, argv);
    // Exits with status 2 on bad options, 1 on a start-up failure or a lost device, and 0
    // otherwise, including a quit fault.
    if (!options)
        return 2;

    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    try {
        // The image is read before the ports open, so a bad image file fails before anything
        // appears on the MIDI service.
        const ControllerImage image = StartingImage(*options);
        Emulator emulator(*options, image, OpenPorts(*options));
        // Printed and flushed once the ports are open and the handler is installed, so a reader of
        // the output knows the ports exist.
        std::printf("ready: %s\n", emulator.Description().c_str());
        std::fflush(stdout);
        // --play: lines until the end of the input; the emulator stays until stopped.
        std::thread player;
        if (options->play)
            player = std::thread([&emulator] { PlayLines(emulator); });
        emulator.Run();
        // The player thread is joined before the emulator leaves scope. PlayLines returns at the
        // end of input or within one 100 ms poll after a stop.
        if (player.joinable())
            player.join();
        if (quitByFault) {
            std::printf("quit: closing the ports\n");
            std::fflush(stdout);
        }
        if (portsLost) {
            std::printf("lost: %s\n", options->rawMidiDevice.c_str());
            std::fflush(stdout);
            return 1;
        }
    } catch (const RtMidiError& e) {
        std::fprintf(stderr, "korvo-emulator: %s\n", e.getMessage().c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvo-emulator: %s\n", e.what());
        return 1;
    }
    return 0;
}
