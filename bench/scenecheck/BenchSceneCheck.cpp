// Times the scene check over four scenes of wild values (random bytes), and the
// list of values outside the offer that a send warns with, beside packing the
// same bank into the controller's image as the baseline, in the same run.
// The goal is at most 50 ms for the check. The last line is "check T ms".

#include "editor/SceneCheck.h"
#include "scene/DeviceImage.h"
#include "scene/NoteNames.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

using namespace korvo;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int Runs = 101;
// Keeps the results, so that no timed work is optimised away.
volatile std::size_t Kept = 0;

SceneBank WildBank(unsigned seed)
{
    std::mt19937 random(seed);
    SceneBank bank;
    auto* bytes = reinterpret_cast<unsigned char*>(bank.Scenes.data());
    for (std::size_t i = 0; i < sizeof bank.Scenes; ++i)
        bytes[i] = static_cast<unsigned char>(random());
    return bank;
}

// The median of the runs, in milliseconds; each run gets a bank of its own.
double MedianMs(const std::function<std::size_t(const SceneBank&)>& body, std::size_t& sink)
{
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        const SceneBank bank = WildBank(static_cast<unsigned>(run + 1));
        const auto start = Clock::now();
        sink += body(bank);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + Runs / 2, times.end());
    return times[Runs / 2];
}

} // namespace

int main()
{
    const NoteNames notes = LoadTextLines(KORVO_DATA_DIR "/NotePara.ini");
    std::size_t sink = 0;
    std::size_t findings = 0;
    for (int run = 0; run < Runs; ++run)
        findings += CheckScenes(WildBank(static_cast<unsigned>(run + 1)), notes).size();

    const double pack = MedianMs(
        [](const SceneBank& bank) {
            SceneImageBuffer image{};
            PackSceneImages(bank, image);
            return static_cast<std::size_t>(image[100]);
        },
        sink);
    const double check = MedianMs([&](const SceneBank& bank) { return CheckScenes(bank, notes).size(); }, sink);
    const double list =
        MedianMs([](const SceneBank& bank) { return OutsideValueLines(ValuesOutsideOffer(bank)).size(); }, sink);

    std::printf("four scenes of random bytes, %zu findings each on average (medians of %d runs)\n", findings / Runs,
                Runs);
    std::printf("packing the bank (baseline)   %8.3f ms\n", pack);
    std::printf("send's list of values         %8.3f ms\n", list);
    std::printf("scene check                   %8.3f ms  (goal: at most 50 ms)\n", check);
    Kept = sink;
    std::printf("check %.3f ms\n", check);
    return 0;
}
