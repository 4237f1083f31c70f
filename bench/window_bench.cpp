#include "BenchApplication.h"
#include "BenchFiles.h"

#include "Editor.h"
#include "ScriptedDialogs.h"

#include <QFile>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <fstream>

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

}  // namespace
}  // namespace szlg::bench
