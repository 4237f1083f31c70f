#include "BenchFiles.h"
#include "Median.h"
#include "XSession.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace szlg::bench {
namespace {

// The editor as a whole program, from its start to its window on the screen (an Xvfb of the
// benchmark's own), against a bare Qt program that shows the same controls
// (FloorProgram.cpp), in pairs that take turns at going first: the time reported is the
// editor's, vsFloor the median of the pairs' ratios, resident the editor's peak resident
// memory by then and residentVsFloor the median of the pairs' ratios of that.
void StartUpProcess(benchmark::State& state)
{
    XSession x;
    if (!x.running()) {
        state.SkipWithError("Xvfb (package xvfb) could not be started");
        return;
    }
    std::vector<std::string> variables = privateQtVariables();
    variables.push_back("DISPLAY=" + x.displayName().toStdString());
    variables.push_back("QT_QPA_PLATFORM=xcb");
    const std::vector<std::string> editorProgram{SZLG_EDITOR_PROGRAM};
    const std::vector<std::string> floorProgram{SZLG_FLOOR_PROGRAM};
    // The first start of each fills the system's caches: fonts, libraries, the X server's own.
    if (!x.startUntilMapped(editorProgram, variables) || !x.startUntilMapped(floorProgram, variables)) {
        state.SkipWithError("a program showed no window");
        return;
    }
    std::vector<double> ratios;
    std::vector<double> residentRatios;
    std::vector<double> floorSeconds;
    double resident = 0;
    bool editorFirst = true;
    for (auto _ : state) {
        const auto first = x.startUntilMapped(editorFirst ? editorProgram : floorProgram, variables);
        const auto second = x.startUntilMapped(editorFirst ? floorProgram : editorProgram, variables);
        if (!first || !second) {
            state.SkipWithError("a program showed no window");
            break;
        }
        const XSession::Start& editor = editorFirst ? *first : *second;
        const XSession::Start& floor = editorFirst ? *second : *first;
        editorFirst = !editorFirst;
        state.SetIterationTime(editor.seconds);
        ratios.push_back(editor.seconds / floor.seconds);
        residentRatios.push_back(static_cast<double>(editor.peakResidentBytes) / floor.peakResidentBytes);
        floorSeconds.push_back(floor.seconds);
        resident = std::max(resident, static_cast<double>(editor.peakResidentBytes));
    }
    state.counters["floor_ms"] = median(floorSeconds) * 1e3;
    state.counters["vsFloor"] = median(ratios);
    state.counters["resident"] =
        benchmark::Counter(resident, benchmark::Counter::kDefaults, benchmark::Counter::OneK::kIs1024);
    state.counters["residentVsFloor"] = median(residentRatios);
}
BENCHMARK(StartUpProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace szlg::bench
