#include "BenchFiles.h"
#include "ChildProcess.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

namespace szlg::bench {
namespace {

// The first load in a fresh process: its heap still empty, its code not yet paged in, the
// file in the page cache as after a save. Each iteration starts a small program that times
// its one load and reports it.
void LoadCold(benchmark::State& state)
{
    const std::string path = benchFolder() + "/cold.szlg";
    const std::string bytes = fullDatabaseBytes();
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    double faults = 0;
    for (auto _ : state) {
        test::ChildProcess load({SZLG_LOAD_ONCE, path}, {}, true);
        std::istringstream report(load.output());
        long long nanoseconds = 0;
        long pageFaults = 0;
        if (!(report >> nanoseconds >> pageFaults) || load.wait().status != 0) {
            state.SkipWithError("the load in a fresh process failed");
            break;
        }
        state.SetIterationTime(static_cast<double>(nanoseconds) * 1e-9);
        faults += static_cast<double>(pageFaults);
    }
    state.counters["faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
}
BENCHMARK(LoadCold)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);

}  // namespace
}  // namespace szlg::bench
