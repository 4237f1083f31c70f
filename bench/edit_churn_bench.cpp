#include "BenchFiles.h"
#include "Median.h"
#include "MemoryPeak.h"

#include "Load.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <variant>
#include <vector>

namespace szlg::bench {
namespace {

constexpr int Edits = 1'000'000;
constexpr int SampleEvery = 10'000;
constexpr int EditedSlot = MaksLiczbaWersow / 2;

// Texts of different lengths, as a user's corrections of one verse come.
const std::array<TWersBazy, 4> Versions = {{
    {16, "ota", "Ala ma kota", 0},
    {8, "psa", "Ala ma psa, a kot ma Alę", 1},
    {4, "ną", "Ala ma kota i jeszcze jedną rzecz, o której nikt nie wie", 2},
    {2, "", "A", 0},
}};

TBazaWersow fullTable()
{
    auto wynik = DekodujBaze(fullDatabaseBytes());
    return std::get<TBazaWersow>(std::move(wynik));
}

using Clock = std::chrono::steady_clock;

// What an edit cost before the table took its dead bytes back: the texts appended to a store
// that only grows, and the verse's slot pointed at them. Its time, in seconds.
double growingStoreChurn()
{
    struct Slot {
        std::uint32_t wers;
        std::uint8_t dlugoscWersu, dlugoscRymu, kod, odbiorca;
    };
    std::vector<Slot> sloty(MaksLiczbaWersow);
    std::string wlasne;
    MemoryPeak memory;  // sampled as the table's churn is, for the same cost
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < Edits; ++i) {
        const TWersBazy& w = Versions[static_cast<std::size_t>(i) % Versions.size()];
        Slot& s = sloty[EditedSlot - 1];
        if (std::string_view(wlasne).substr(s.wers, s.dlugoscWersu) != w.Wers.view()) {
            wlasne += w.Rym.view();
            wlasne += '|';
            s.wers = static_cast<std::uint32_t>(wlasne.size());
            wlasne += w.Wers.view();
        }
        s = {s.wers, static_cast<std::uint8_t>(w.Wers.size()), static_cast<std::uint8_t>(w.Rym.size()), w.Kod,
             w.Odbiorca};
        if (i % SampleEvery == 0)
            memory.sample();
    }
    benchmark::DoNotOptimize(sloty);
    benchmark::DoNotOptimize(wlasne);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One verse of a full table edited a million times. peakVsLoaded: the most heap the table held
// meanwhile against what it held right after the load (bound 2). vsFloor: its time against
// that of the same edits into a store that only grows, taken in pairs, the median of the
// pairs' ratios; ns_per_edit the table's own.
void EditChurn(benchmark::State& state)
{
    std::vector<double> ratios;
    std::vector<double> peaks;
    double seconds = 0;
    for (auto _ : state) {
        MemoryPeak memory;
        TBazaWersow baza = fullTable();
        memory.sample();
        const std::size_t loaded = memory.heapBytes();
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < Edits; ++i) {
            baza.Baza.ustaw(EditedSlot, Versions[static_cast<std::size_t>(i) % Versions.size()]);
            if (i % SampleEvery == 0)
                memory.sample();
        }
        const double churn = std::chrono::duration<double>(Clock::now() - start).count();
        memory.sample();
        benchmark::DoNotOptimize(baza);
        peaks.push_back(static_cast<double>(memory.heapBytes()) / static_cast<double>(loaded));
        state.SetIterationTime(churn);
        seconds += churn;
        ratios.push_back(churn / growingStoreChurn());
    }
    state.counters["peakVsLoaded"] = *std::max_element(peaks.begin(), peaks.end());
    state.counters["vsFloor"] = median(ratios);
    state.counters["ns_per_edit"] = seconds * 1e9 / (static_cast<double>(Edits) * static_cast<double>(ratios.size()));
}
BENCHMARK(EditChurn)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
}  // namespace szlg::bench
