#include "BenchApplication.h"
#include "BenchFiles.h"
#include "Median.h"

#include "Editor.h"
#include "ScriptedDialogs.h"

#include <QFile>
#include <QPushButton>
#include <QShortcut>

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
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
    const TForm1& form() const { return *form_; }
    bool loaded() const { return form_->baza().Baza.liczbaWersow() == MaksLiczbaWersow; }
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
