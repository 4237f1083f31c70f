#include "BenchApplication.h"
#include "BenchFiles.h"
#include "Median.h"
#include "MemoryPeak.h"
#include "PairedWithFloor.h"

#include "Editor.h"
#include "Save.h"
#include "ScriptedDialogs.h"
#include "SpellingDictionary.h"
#include "VerseSpelling.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QUndoStack>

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
    // Moves to the verse in the middle, where a change moves the most verses.
    void showMiddle()
    {
        for (int p = 1; p < MaksLiczbaWersow / 2; ++p)
            button("ForwardButton").click();
    }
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
    window.showMiddle();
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

// A letter typed at the end of the verse field with the Polish dictionary on: the word it makes
// is new each time, so the dictionary is asked about it, and the marks are laid anew. Each
// iteration times one Next after it; vsNextClick is the median of the pairs' ratios.
void SpellingKeystroke(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    OpenWindow window;
    TSlownikProgramu& slownik = TSlownikProgramu::programu();
    while (!slownik.wczytany())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!window.loaded() || !slownik.slownik())
        return state.SkipWithError("no database, or no Polish dictionary (hunspell-pl)");
    QLineEdit& verse = *window.form().findChild<QLineEdit*>(QStringLiteral("Edit1"));
    QPushButton& next = window.button("ForwardButton");
    QPushButton& first = window.button("PierwszyButton");
    const auto& marks = verse.findChild<TPisowniaWersu*>()->znaczniki();
    std::vector<double> ratios;
    std::vector<double> each;
    int typed = 0;
    for (auto _ : state) {
        if (typed++ % 8 == 0) {
            if (!next.isEnabled())
                first.click();
            verse.setText(QStringLiteral("Kochm ci\u0119 noc\u0105 i dniem k"));
            verse.end(false);
        }
        const QChar letter(u'a' + typed % 26);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A + typed % 26, Qt::NoModifier, letter);
        const Clock::time_point start = Clock::now();
        QCoreApplication::sendEvent(&verse, &press);
        const Clock::time_point keyed = Clock::now();
        next.click();
        const Clock::time_point moved = Clock::now();
        first.click();
        const double key = std::chrono::duration<double>(keyed - start).count();
        each.push_back(key);
        ratios.push_back(key / std::chrono::duration<double>(moved - keyed).count());
        state.SetIterationTime(key);
        if (marks.empty())
            state.SkipWithError("the unknown words were not marked");
    }
    state.counters["vsNextClick"] = median(ratios);
    state.counters["us_each"] = median(each) * 1e6;
}
BENCHMARK(SpellingKeystroke)->UseManualTime();

// A verse deleted in the middle of a full database, then the delete undone and redone, each
// shown as a move shows its verse, beside one Next in the same iteration. vsNextClick is the
// median of the ratios of one of the two (their mean) to that Next, us_undo and us_redo their
// median times.
void UndoRedoDelete(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    OpenWindow window;
    if (!window.loaded())
        state.SkipWithError("the database was not loaded");
    QShortcut& undo = window.shortcut(Qt::CTRL | Qt::Key_Z);
    QShortcut& redo = window.shortcut(Qt::CTRL | Qt::Key_Y);
    QPushButton& next = window.button("ForwardButton");
    QPushButton& back = window.button("BackButton");
    window.showMiddle();
    window.dialogs().answerMessage(MessageResult::Yes);
    emit window.shortcut(Qt::CTRL | Qt::Key_Minus).activated();
    window.button("BitBtn1").setFocus();  // Ctrl+Z outside the fields takes back the table's steps
    std::vector<double> ratios;
    std::vector<double> undone;
    std::vector<double> redone;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        emit undo.activated();
        const Clock::time_point undoneAt = Clock::now();
        emit redo.activated();
        const Clock::time_point again = Clock::now();
        next.click();
        const Clock::time_point moved = Clock::now();
        back.click();
        const double u = std::chrono::duration<double>(undoneAt - start).count();
        const double r = std::chrono::duration<double>(again - undoneAt).count();
        undone.push_back(u);
        redone.push_back(r);
        ratios.push_back((u + r) / 2 / std::chrono::duration<double>(moved - again).count());
        state.SetIterationTime((u + r) / 2);
        if (window.form().baza().Baza.liczbaWersow() != MaksLiczbaWersow - 1 || !window.form().historia().canUndo())
            state.SkipWithError("the delete was not undone and redone");
    }
    state.counters["vsNextClick"] = median(ratios);
    state.counters["us_undo"] = median(undone) * 1e6;
    state.counters["us_redo"] = median(redone) * 1e6;
}
BENCHMARK(UndoRedoDelete)->UseManualTime();

// The heap that a full history holds: 10,000 commits of a genre box on a full database, each
// a step, against the heap right after the load.
void HistoryMemory(benchmark::State& state)
{
    for (auto _ : state) {
        OpenWindow window;
        if (!window.loaded())
            state.SkipWithError("the database was not loaded");
        QPushButton& next = window.button("ForwardButton");
        QPushButton& back = window.button("BackButton");
        auto* box = window.form().findChild<QAbstractButton*>(QStringLiteral("CheckBox5"));
        MemoryPeak peak;
        constexpr int Steps = 10'000;
        for (int i = 0; i < Steps; ++i) {
            box->click();
            (i % 2 ? back : next).click();
        }
        peak.sample();
        if (window.form().historia().count() != Steps)
            state.SkipWithError("not every commit was a step");
        state.counters["MiB"] = static_cast<double>(peak.heapBytes()) / (1024.0 * 1024.0);
        state.counters["bytesPerStep"] = static_cast<double>(peak.heapBytes()) / Steps;
    }
}
BENCHMARK(HistoryMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace szlg::bench
