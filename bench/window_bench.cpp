#include "BenchApplication.h"
#include "BenchFiles.h"
#include "Median.h"
#include "PairedWithFloor.h"

#include "Editor.h"
#include "Save.h"
#include "ScriptedDialogs.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>
#include <vector>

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
    // The window's own shortcut for the key, to run its command as the key would.
    QShortcut& shortcut(QKeyCombination keys)
    {
        for (QShortcut* s : form_->findChildren<QShortcut*>())
            if (s->key() == QKeySequence(keys))
                return *s;
        throw std::logic_error("no such key");
    }
    ScriptedDialogs& dialogs() { return *dialogs_; }
    TForm1& form() { return *form_; }
    bool loaded() const { return form_->baza().Baza.liczbaWersow() == MaksLiczbaWersow; }
    bool quiet() const { return dialogs_->messages().empty(); }

private:
    ScriptedDialogs* dialogs_ = nullptr;
    std::unique_ptr<TForm1> form_;
};

// Timed in pairs with its floor, the data layer's save of the same table to a file of its own.
void WindowSave(benchmark::State& state)
{
    OpenWindow window;
    if (!window.loaded())
        state.SkipWithError("the database was not loaded");
    QPushButton& save = window.button("BitBtn2");
    const std::string floorTarget = benchFolder() + "/window-floor.szlg";
    PairedWithFloor pairs;
    const auto fromWindow = [&] {
        save.click();
        return window.quiet();
    };
    const auto floor = [&] { return !ZapiszBaze(window.form().baza(), floorTarget); };
    for (auto _ : state) {
        if (!pairs.time(state, fromWindow, floor)) {
            state.SkipWithError("save failed");
            break;
        }
    }
    pairs.report(state);
}
BENCHMARK(WindowSave)->UseManualTime();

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

// A verse deleted in the middle of a full database and one inserted in its place, each
// committed and shown, beside one Next in the same iteration. vsNextClick is the median of the
// ratios of one of the two (their mean) to that Next, us_each their mean time.
void InsertDelete(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    OpenWindow window;
    if (!window.loaded())
        state.SkipWithError("the database was not loaded");
    QShortcut& remove = window.shortcut(Qt::CTRL | Qt::Key_Minus);
    QShortcut& insert = window.shortcut(Qt::CTRL | Qt::Key_Plus);
    QPushButton& next = window.button("ForwardButton");
    QPushButton& back = window.button("BackButton");
    for (int p = 1; p < MaksLiczbaWersow / 2; ++p)
        next.click();
    std::vector<double> ratios;
    std::vector<double> each;
    for (auto _ : state) {
        window.dialogs().forget();
        window.dialogs().answerMessage(MessageResult::Yes);
        const Clock::time_point start = Clock::now();
        emit remove.activated();
        emit insert.activated();
        const Clock::time_point edited = Clock::now();
        next.click();
        const Clock::time_point moved = Clock::now();
        back.click();
        back.click();
        const double one = std::chrono::duration<double>(edited - start).count() / 2;
        each.push_back(one);
        ratios.push_back(one / std::chrono::duration<double>(moved - edited).count());
        state.SetIterationTime(one * 2);
        if (window.form().baza().Baza.liczbaWersow() != MaksLiczbaWersow || window.dialogs().messages().size() != 1)
            state.SkipWithError("the verse was not deleted and inserted");
    }
    state.counters["vsNextClick"] = median(ratios);
    state.counters["us_each"] = median(each) * 1e6;
}
BENCHMARK(InsertDelete)->UseManualTime();

}  // namespace
}  // namespace szlg::bench
