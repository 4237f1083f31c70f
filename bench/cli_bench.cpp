#include "BenchFiles.h"
#include "Median.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace szlg::bench {
namespace {

// szlg as a user runs it: a process of its own, started and waited for.
bool runSzlg(std::vector<std::string> args)
{
    args.insert(args.begin(), SZLG_PROGRAM);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    // What check finds is no part of the benchmark's report.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&child, SZLG_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A database of 15 MiB: the full one with each header line some 300 KB long, as a file that
// a script filled with comments could be.
std::string largeDatabaseBytes()
{
    std::string bytes;
    const std::string piece = "# komentarz do bazy: Za\277\363\263\346 g\352\234l\271 ja\237\361, ";
    const std::size_t headerSize = (15u << 20) / 50;
    for (int i = 0; i < 50; ++i) {
        std::string header;
        while (header.size() + piece.size() < headerSize)
            header += piece;
        bytes += header + "\r\n";
    }
    const std::string full = fullDatabaseBytes();
    return bytes + full.substr(full.find("\r\n16|") + 2);
}

// The database of the size asked for (0: full, 15: 15 MiB), as .szlg, CSV and JSON.
const std::string& database(int mebibytes, const std::string& form)
{
    static std::map<std::pair<int, std::string>, std::string> paths;
    const auto key = std::pair(mebibytes, form);
    if (const auto known = paths.find(key); known != paths.end())
        return known->second;
    const std::string base = benchFolder() + "/cli-" + std::to_string(mebibytes);
    if (!paths.count({mebibytes, "szlg"})) {
        const std::string bytes = mebibytes == 0 ? fullDatabaseBytes() : largeDatabaseBytes();
        std::ofstream(base + ".szlg", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        paths[{mebibytes, "szlg"}] = base + ".szlg";
    }
    if (form != "szlg") {
        const std::string path = base + "." + form;
        runSzlg({"export", paths[{mebibytes, "szlg"}], "--" + form, "-o", path});
        paths[key] = path;
    }
    return paths[key];
}

double seconds(const std::vector<std::string>& args, bool& ok)
{
    const auto start = std::chrono::steady_clock::now();
    ok = runSzlg(args) && ok;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What opening the database in the editor and saving it at once writes.
void Resave(benchmark::State& state)
{
    const std::string& in = database(static_cast<int>(state.range(0)), "szlg");
    bool ok = true;
    for (auto _ : state)
        seconds({"resave", in, benchFolder() + "/resaved.szlg"}, ok);
    if (!ok)
        state.SkipWithError("szlg failed");
}
BENCHMARK(Resave)->Arg(0)->Arg(15)->UseRealTime();

// The same database exported and imported back, the same bytes written. Each iteration times a
// resave of it right after: vsResave is the median of the pairs' ratios.
void import(benchmark::State& state, const std::string& form)
{
    const int size = static_cast<int>(state.range(0));
    const std::string& in = database(size, form);
    const std::string& original = database(size, "szlg");
    std::vector<double> ratios;
    bool ok = true;
    for (auto _ : state) {
        const double imported = seconds({"import", in, benchFolder() + "/imported.szlg"}, ok);
        state.PauseTiming();
        ratios.push_back(imported / seconds({"resave", original, benchFolder() + "/resaved.szlg"}, ok));
        state.ResumeTiming();
    }
    if (!ok)
        state.SkipWithError("szlg failed");
    state.counters["vsResave"] = median(ratios);
}

void ImportCsv(benchmark::State& state)
{
    import(state, "csv");
}
BENCHMARK(ImportCsv)->Arg(0)->Arg(15)->UseRealTime();

void ImportJson(benchmark::State& state)
{
    import(state, "json");
}
BENCHMARK(ImportJson)->Arg(0)->Arg(15)->UseRealTime();

// szlg check --spelling of the full database, the Polish dictionary loaded as part of it, each
// timed beside a plain check: vsCheck is the median of the pairs' ratios.
void CheckSpelling(benchmark::State& state)
{
    const std::string& in = database(0, "szlg");
    std::vector<double> ratios;
    bool ok = true;
    for (auto _ : state) {
        const double spelling = seconds({"check", "--spelling", in}, ok);
        state.PauseTiming();
        ratios.push_back(spelling / seconds({"check", in}, ok));
        state.ResumeTiming();
    }
    if (!ok)
        state.SkipWithError("szlg check failed or found something (is hunspell-pl installed?)");
    state.counters["vsCheck"] = median(ratios);
}
BENCHMARK(CheckSpelling)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace szlg::bench
