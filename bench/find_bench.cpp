#include "BenchFiles.h"

#include "Load.h"
#include "Search.h"

#include <benchmark/benchmark.h>

namespace szlg::bench {
namespace {

// In no verse and no rhyme of the full database, so that a search goes through all of them.
constexpr std::string_view Absent = "\xBFyrafa";  // żyrafa

TBazaWersow fullTable()
{
    return std::move(std::get<TBazaWersow>(DekodujBaze(fullDatabaseBytes())));
}

void FindFull(benchmark::State& state)
{
    const TBazaWersow baza = fullTable();
    const TSzukanie szukanie(Absent, true, true);
    for (auto _ : state) {
        auto found = ZnajdzWers(baza.Baza, 1, Kierunek::Dalej, szukanie);
        if (found)
            state.SkipWithError("the text is in the database");
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(FindFull);

// The least the same search needs: every verse and rhyme scanned for the text as it is, byte for
// byte.
void FindFloor(benchmark::State& state)
{
    const TBazaWersow baza = fullTable();
    for (auto _ : state) {
        bool found = false;
        for (int slot = 1; slot <= baza.Baza.liczbaWersow(); ++slot) {
            const TWidokWersu wers = baza.Baza[slot];
            found |=
                wers.Wers.find(Absent) != std::string_view::npos || wers.Rym.find(Absent) != std::string_view::npos;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(FindFloor);

}  // namespace
}  // namespace szlg::bench
