#include "BenchApplication.h"
#include "BenchFiles.h"

#include "Editor.h"
#include "ScriptedDialogs.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace szlg::bench {
namespace {

// The main window with the full database opened through its open button.
class OpenWindow {
public:
    OpenWindow()
    {
        ensureApplication();
        const std::string path = benchFolder() + "/window.szlg";
        const std::string bytes = fullDatabaseBytes();
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs_ = scripted.get();
        dialogs_->answerFile(QFile::decodeName(path.c_str()));
        form_ = std::make_unique<TForm1>(std::move(scripted));
        form_->show();
        button("BitBtn1").click();
    }

    QPushButton& button(const char* name) { return *form_->findChild<QPushButton*>(QLatin1String(name)); }
    TForm1& form() { return *form_; }
    bool loaded() const { return form_->baza().LiczbaZaladowanychWersow() == MaksLiczbaWersow; }
    bool quiet() const { return dialogs_->messages().empty(); }

private:
    ScriptedDialogs* dialogs_ = nullptr;
    std::unique_ptr<TForm1> form_;
};

void WindowSave(benchmark::State& state)
{
    OpenWindow window;
    if (!window.loaded())
        state.SkipWithError("the database was not loaded");
    QPushButton& save = window.button("BitBtn2");
    for (auto _ : state) {
        save.click();
        if (!window.quiet())
            state.SkipWithError("save failed");
    }
}
BENCHMARK(WindowSave)->UseRealTime();

// The longest time the window goes without a paint while it is asked for one every few
// milliseconds, as a compositor asks a window that is moved or uncovered.
class PaintGaps : public QObject {
public:
    explicit PaintGaps(QWidget& window) : window_(window)
    {
        window.installEventFilter(this);
        QObject::connect(&ask_, &QTimer::timeout, [&window] { window.update(); });
        ask_.start(AskEveryMs);
        sinceLast_.start();
    }
    ~PaintGaps() override { window_.removeEventFilter(this); }

    qint64 longestMs() const { return std::max(longest_, sinceLast_.elapsed()); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            longest_ = std::max(longest_, sinceLast_.restart());
        return false;
    }

private:
    static constexpr int AskEveryMs = 5;
    QWidget& window_;
    QTimer ask_;
    QElapsedTimer sinceLast_;
    qint64 longest_ = 0;
};

constexpr auto HeldFlush = std::chrono::seconds(2);

// A full save from the window whose flush to disk is held for 2 s. The floor is the same window
// asked for paints for as long without a save.
void SaveStall(benchmark::State& state)
{
    OpenWindow window;
    if (!window.loaded())
        state.SkipWithError("the database was not loaded");
    window.form().setSaveCalls({.syncFolder = [](int fd) {
        std::this_thread::sleep_for(HeldFlush);
        return ::fsync(fd);
    }});
    QPushButton& save = window.button("BitBtn2");
    qint64 longest = 0;
    qint64 floor = 0;
    for (auto _ : state) {
        {
            PaintGaps gaps(window.form());
            save.click();
            longest = std::max(longest, gaps.longestMs());
        }
        if (!window.quiet())
            state.SkipWithError("save failed");
        state.PauseTiming();
        {
            PaintGaps gaps(window.form());
            QEventLoop idle;
            QTimer::singleShot(HeldFlush, &idle, &QEventLoop::quit);
            idle.exec();
            floor = std::max(floor, gaps.longestMs());
        }
        state.ResumeTiming();
    }
    state.counters["longestGapMs"] = static_cast<double>(longest);
    state.counters["floorGapMs"] = static_cast<double>(floor);
}
BENCHMARK(SaveStall)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void NextClick(benchmark::State& state)
{
    OpenWindow window;
    if (!window.loaded())
        state.SkipWithError("the database was not loaded");
    QPushButton& next = window.button("ForwardButton");
    QPushButton& first = window.button("PierwszyButton");
    for (auto _ : state) {
        if (!next.isEnabled()) {
            state.PauseTiming();
            first.click();
            state.ResumeTiming();
        }
        next.click();
    }
}
BENCHMARK(NextClick);

}  // namespace
}  // namespace szlg::bench
