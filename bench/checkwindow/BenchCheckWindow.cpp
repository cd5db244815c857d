// Times what the Check Scenes window does after each change of the scenes while it
// is open: the check of four scenes of wild values (random bytes), the list filled
// with their findings and laid out and painted, beside the check alone as the
// baseline, in the same run. Each run shows other findings than the one before, so
// the list is filled anew every time. The goal is at most 50 ms. The last line is
// "check window T ms".

#include "bench/WildBanks.h"
#include "app/CheckScenesWindow.h"
#include "scene/TextLines.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace korvo;

namespace {

constexpr int Runs = 31;
volatile std::size_t Kept = 0;

double MedianMs(const std::function<void(const SceneBank&)>& body)
{
    return bench::MedianOverWildBanksMs(Runs, body);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const NoteNames notes = LoadTextLines(KORVO_DATA_DIR "/NotePara.ini");
    CheckScenesWindow window(nullptr);
    window.show();
    QApplication::processEvents();

    std::size_t rows = 0;
    const double check = MedianMs([&](const SceneBank& bank) { Kept = CheckScenes(bank, notes).size(); });
    const double shown = MedianMs([&](const SceneBank& bank) {
        const auto findings = CheckScenes(bank, notes);
        rows += findings.size();
        window.showFindings(findings);
        window.repaint();
        QApplication::processEvents();
    });

    std::printf("four scenes of random bytes, %zu findings listed each time on average (medians of %d runs)\n",
                rows / Runs, Runs);
    std::printf("scene check (baseline)        %8.3f ms\n", check);
    std::printf("check, list filled and shown  %8.3f ms  (goal: at most 50 ms)\n", shown);
    std::printf("check window %.3f ms\n", shown);
    return 0;
}
