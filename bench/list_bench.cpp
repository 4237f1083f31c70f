#include "BenchApplication.h"
#include "BenchFiles.h"
#include "Median.h"

#include "Editor.h"
#include "ScriptedDialogs.h"
#include "SpellingDictionary.h"
#include "VerseListModel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QShortcut>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>

namespace szlg::bench {
namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// The main window with the full database open, and its list of verses.
class ListWindow {
public:
    ListWindow()
    {
        ensureApplication();
        const std::string path = benchFolder() + "/list.szlg";
        const std::string bytes = fullDatabaseBytes();
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        form_ = std::make_unique<TForm1>(std::make_unique<ScriptedDialogs>());
        form_->show();
        form_->otworz(QFile::decodeName(path.c_str()));
        for (QShortcut* s : form_->findChildren<QShortcut*>())
            if (s->key() == QKeySequence(Qt::CTRL | Qt::Key_L))
                openList_ = s;
    }

    bool loaded() const { return form_->baza().Baza.liczbaWersow() == MaksLiczbaWersow; }
    // Ctrl+L, the list made anew, and its first paint.
    QWidget& open()
    {
        delete list();
        emit openList_->activated();
        QWidget& shown = *list();
        shown.repaint();
        return shown;
    }
    QWidget* list() const { return form_->findChild<QWidget*>(QStringLiteral("ListaWersow")); }
    QLineEdit& filter() const { return *list()->findChild<QLineEdit*>(QStringLiteral("FiltrEdit")); }
    QTableView& view() const { return *list()->findChild<QTableView*>(QStringLiteral("TabelaWersow")); }
    // One Next in the main window, the floor that each list benchmark is a ratio to.
    double nextClick()
    {
        const Clock::time_point start = Clock::now();
        if (form_->stan().Pozycja >= MaksLiczbaWersow)
            form_->przejdzDo(1);
        else
            form_->przejdzDo(form_->stan().Pozycja + 1);
        return seconds(start, Clock::now());
    }

private:
    std::unique_ptr<TForm1> form_;
    QShortcut* openList_ = nullptr;
};

// Each iteration times the work and one Next right after it: vsNextClick is the median of the
// pairs' ratios, ms the median of the work's times, against the 16 ms of a frame.
template <typename Work>
void timedBeside(benchmark::State& state, ListWindow& window, Work work)
{
    std::vector<double> ratios;
    std::vector<double> times;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        work();
        const double took = seconds(start, Clock::now());
        state.SetIterationTime(took);
        times.push_back(took);
        ratios.push_back(took / window.nextClick());
    }
    state.counters["vsNextClick"] = median(ratios);
    state.counters["ms"] = median(times) * 1e3;
}

void ListOpen(benchmark::State& state)
{
    ListWindow window;
    if (!window.loaded())
        state.SkipWithError("the database was not loaded");
    timedBeside(state, window, [&] { window.open(); });
}
BENCHMARK(ListOpen)->UseManualTime()->Unit(benchmark::kMillisecond);

// One keystroke in the filter: a letter typed, then taken back, each a keystroke timed.
void ListFilter(benchmark::State& state)
{
    ListWindow window;
    if (!window.loaded())
        state.SkipWithError("the database was not loaded");
    QWidget& list = window.open();
    QLineEdit& filter = window.filter();
    filter.setText(QStringLiteral("kot"));
    bool typed = false;
    timedBeside(state, window, [&] {
        if (typed)
            filter.backspace();
        else
            filter.insert(QStringLiteral("a"));
        typed = !typed;
        list.repaint();
    });
}
BENCHMARK(ListFilter)->UseManualTime()->Unit(benchmark::kMillisecond);

// A sort by the verse text or the rhyme, in Polish order, of the whole list; firstMs is the
// first sort of a list just opened, which makes the texts' collation keys.
void ListSort(benchmark::State& state)
{
    ListWindow window;
    if (!window.loaded())
        state.SkipWithError("the database was not loaded");
    QWidget& list = window.open();
    QTableView& view = window.view();
    const Clock::time_point first = Clock::now();
    view.sortByColumn(TModelListy::Wers, Qt::AscendingOrder);
    list.repaint();
    state.counters["firstMs"] = seconds(first, Clock::now()) * 1e3;
    int turn = 0;
    timedBeside(state, window, [&] {
        const int column = turn % 2 ? TModelListy::Rym : TModelListy::Wers;
        view.sortByColumn(column, turn % 4 < 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
        ++turn;
        list.repaint();
    });
}
BENCHMARK(ListSort)->UseManualTime()->Unit(benchmark::kMillisecond);

// The filter of unknown words ticked over the whole list, with the system's Polish dictionary;
// firstMs is the first tick, the one that asks the dictionary about the words it has not met
// (the bench base repeats a few; 25 000 distinct words took 14 ms once, by hand).
void ListUnknownWords(benchmark::State& state)
{
    ListWindow window;
    const TSlownikProgramu& dictionary = TSlownikProgramu::programu();
    while (!dictionary.wczytany())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!window.loaded() || !dictionary.slownik())
        state.SkipWithError("no database or no Polish dictionary (hunspell-pl)");
    QWidget& list = window.open();
    auto& unknown = *list.findChild<QCheckBox*>(QStringLiteral("NieznaneBox"));
    const Clock::time_point first = Clock::now();
    unknown.setChecked(true);
    list.repaint();
    state.counters["firstMs"] = seconds(first, Clock::now()) * 1e3;
    timedBeside(state, window, [&] {
        unknown.setChecked(false);
        unknown.setChecked(true);
        list.repaint();
    });
}
BENCHMARK(ListUnknownWords)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace szlg::bench
