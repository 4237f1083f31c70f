#include "BenchFiles.h"
#include "Median.h"

#include "Load.h"
#include "Overview.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>

namespace szlg::bench {
namespace {

// The partners, duplicates and coverage of a full database counted from scratch, as szlg stats
// and the list's opening count them. Each iteration times a load of the same file right after:
// vsLoad is the median of the pairs' ratios.
void Stats(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::string path = benchFolder() + "/stats.szlg";
    const std::string bytes = fullDatabaseBytes();
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const auto loaded = CzytajBaze(path);
    if (!std::holds_alternative<WczytanaBaza>(loaded)) {
        state.SkipWithError("the file could not be read");
        return;
    }
    const TTabelaWersow& baza = std::get<WczytanaBaza>(loaded).baza.Baza;
    std::vector<double> ratios;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        {
            TPrzegladBazy przeglad(baza);
            benchmark::DoNotOptimize(przeglad);
        }
        const Clock::time_point counted = Clock::now();
        {
            auto again = CzytajBaze(path);
            benchmark::DoNotOptimize(again);
        }
        const Clock::time_point reloaded = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(counted - start).count());
        ratios.push_back(std::chrono::duration<double>(counted - start) / (reloaded - counted));
    }
    state.counters["vsLoad"] = median(ratios);
}
BENCHMARK(Stats)->UseManualTime();

}  // namespace
}  // namespace szlg::bench
