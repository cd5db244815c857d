// Times the scene check over four scenes of wild values (random bytes), and the
// list of values outside the offer that a send warns with, beside packing the
// same bank into the controller's image as the baseline, in the same run.
// The goal is at most 50 ms for the check. The last line is "check T ms".

#include "bench/WildBanks.h"
#include "editor/SceneCheck.h"
#include "scene/DeviceImage.h"
#include "scene/NoteNames.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace korvo;

namespace {

constexpr int Runs = 101;
// Keeps the results, so that no timed work is optimised away.
volatile std::size_t Kept = 0;

double MedianMs(const std::function<void(const SceneBank&)>& body)
{
    return bench::MedianOverWildBanksMs(Runs, body);
}

} // namespace

int main()
{
    const NoteNames notes = LoadTextLines(KORVO_DATA_DIR "/NotePara.ini");
    std::size_t sink = 0;
    std::size_t findings = 0;
    for (int run = 0; run < Runs; ++run)
        findings += CheckScenes(bench::WildBank(static_cast<unsigned>(run + 1)), notes).size();

    const double pack = MedianMs([&](const SceneBank& bank) {
        SceneImageBuffer image{};
        PackSceneImages(bank, image);
        sink += image[100];
    });
    const double check = MedianMs([&](const SceneBank& bank) { sink += CheckScenes(bank, notes).size(); });
    const double list =
        MedianMs([&](const SceneBank& bank) { sink += OutsideValueLines(ValuesOutsideOffer(bank)).size(); });

    std::printf("four scenes of random bytes, %zu findings each on average (medians of %d runs)\n", findings / Runs,
                Runs);
    std::printf("packing the bank (baseline)   %8.3f ms\n", pack);
    std::printf("send's list of values         %8.3f ms\n", list);
    std::printf("scene check                   %8.3f ms  (goal: at most 50 ms)\n", check);
    Kept = sink;
    std::printf("check %.3f ms\n", check);
    return 0;
}
