#pragma once

#include "Median.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace szlg::bench {

// A benchmark's work timed beside its floor in every iteration, the floor right after the work:
// the iteration's time is the work's, vsFloor the median of the pairs' ratios, which a change in
// the machine's load between two benchmarks, or within a run, leaves alone, and floor_us the
// median of the floor's times. For a benchmark registered with UseManualTime.
class PairedWithFloor {
public:
    // Runs the work, then the floor, each returning false on failure; false when either failed.
    template <typename Work, typename Floor>
    bool time(benchmark::State& state, Work&& work, Floor&& floor)
    {
        const Clock::time_point start = Clock::now();
        const bool worked = work();
        const Clock::time_point between = Clock::now();
        const bool floored = floor();
        const Clock::time_point end = Clock::now();
        const std::chrono::duration<double> workTime = between - start;
        const std::chrono::duration<double> floorTime = end - between;
        state.SetIterationTime(workTime.count());
        ratios_.push_back(workTime / floorTime);
        floorSeconds_.push_back(floorTime.count());
        return worked && floored;
    }

    void report(benchmark::State& state) const
    {
        state.counters["floor_us"] = median(floorSeconds_) * 1e6;
        state.counters["vsFloor"] = median(ratios_);
    }

private:
    using Clock = std::chrono::steady_clock;
    std::vector<double> ratios_;
    std::vector<double> floorSeconds_;
};

}  // namespace szlg::bench
