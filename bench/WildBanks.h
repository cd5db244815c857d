#pragma once
// Banks of wild values for the benchmarks of the scene check: four scenes of
// random bytes, as a scene file of any content may give, and the median time of a
// body run over a fresh one each run.

#include "scene/SceneBank.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <vector>

namespace korvo::bench {

inline SceneBank WildBank(unsigned seed)
{
    std::mt19937 random(seed);
    SceneBank bank;
    auto* bytes = reinterpret_cast<unsigned char*>(bank.Scenes.data());
    for (std::size_t i = 0; i < sizeof bank.Scenes; ++i)
        bytes[i] = static_cast<unsigned char>(random());
    return bank;
}

// The median of runs runs, in milliseconds; run n gets WildBank(n + 1).
inline double MedianOverWildBanksMs(int runs, const std::function<void(const SceneBank&)>& body)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const SceneBank bank = WildBank(static_cast<unsigned>(run + 1));
        const auto start = std::chrono::steady_clock::now();
        body(bank);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[static_cast<std::size_t>(runs / 2)];
}

} // namespace korvo::bench
