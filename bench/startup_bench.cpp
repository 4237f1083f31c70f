#include "BenchApplication.h"
#include "FloorWindow.h"
#include "Median.h"
#include "MemoryPeak.h"

#include "Editor.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>

namespace szlg::bench {
namespace {

using WindowMaker = std::function<std::unique_ptr<QWidget>()>;

std::unique_ptr<QWidget> editorWindow()
{
    return std::make_unique<TForm1>();
}

// Counts the paints a window gets, to be sure that showing it painted it.
class PaintCount : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// Builds the window, shows it and lets the event loop expose and paint it, then destroys it.
// The samples are where the memory may be at its largest.
int startUp(const WindowMaker& make, MemoryPeak* peak = nullptr)
{
    const auto sample = [peak] {
        if (peak)
            peak->sample();
    };
    PaintCount count;
    std::unique_ptr<QWidget> window = make();
    window->installEventFilter(&count);
    sample();
    window->show();
    sample();
    QApplication::processEvents();
    sample();
    window.reset();
    return count.paints;
}

double secondsOf(const WindowMaker& make)
{
    const auto start = std::chrono::steady_clock::now();
    startUp(make);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Measured once, after a first window has filled Qt's caches (fonts, style, icons).
MemoryPeak memoryOf(const WindowMaker& make)
{
    MemoryPeak peak;
    startUp(make, &peak);
    return peak;
}

// The editor's window against the floor's (FloorWindow.h), in pairs that take turns at going
// first: the time reported is the editor's, vsFloor the median of the pairs' ratios, which a
// change in the machine's load between two runs leaves alone. Memory is the growth while one
// window is built (MemoryPeak.h).
void StartUp(benchmark::State& state)
{
    ensureApplication();
    if (startUp(editorWindow) == 0 || startUp(floorWindow) == 0) {
        state.SkipWithError("a shown window was not painted");
        return;
    }
    const MemoryPeak editorMemory = memoryOf(editorWindow);
    const MemoryPeak floorMemory = memoryOf(floorWindow);
    std::vector<double> ratios;
    std::vector<double> floorSeconds;
    bool editorFirst = true;
    for (auto _ : state) {
        const double first = secondsOf(editorFirst ? WindowMaker(editorWindow) : WindowMaker(floorWindow));
        const double second = secondsOf(editorFirst ? WindowMaker(floorWindow) : WindowMaker(editorWindow));
        const double editor = editorFirst ? first : second;
        const double floor = editorFirst ? second : first;
        editorFirst = !editorFirst;
        state.SetIterationTime(editor);
        ratios.push_back(editor / floor);
        floorSeconds.push_back(floor);
    }
    const auto bytes = [](std::size_t n) {
        return benchmark::Counter(static_cast<double>(n), benchmark::Counter::kDefaults,
                                  benchmark::Counter::OneK::kIs1024);
    };
    state.counters["floor_ms"] = median(floorSeconds) * 1e3;
    state.counters["vsFloor"] = median(ratios);
    state.counters["heap"] = bytes(editorMemory.heapBytes());
    state.counters["heapVsFloor"] = static_cast<double>(editorMemory.heapBytes()) / floorMemory.heapBytes();
    state.counters["resident"] = bytes(editorMemory.residentBytes());
    state.counters["residentVsFloor"] = static_cast<double>(editorMemory.residentBytes()) / floorMemory.residentBytes();
}
BENCHMARK(StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
}  // namespace szlg::bench
