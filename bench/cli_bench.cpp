#include "BenchFiles.h"
#include "Median.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace szlg::bench {
namespace {

// A program as a user runs it: a process of its own, started and waited for, its standard
// output and error dropped; whether it ended with the status expected.
bool runProgram(const std::string& program, std::vector<std::string> args, int expected = 0)
{
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const bool started = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return started && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == expected;
}

bool runSzlg(std::vector<std::string> args, int expected = 0)
{
    return runProgram(SZLG_PROGRAM, std::move(args), expected);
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

double seconds(const std::vector<std::string>& args, bool& ok, int expected = 0)
{
    const auto start = std::chrono::steady_clock::now();
    ok = runSzlg(args, expected) && ok;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double programSeconds(const std::string& program, const std::vector<std::string>& args, bool& ok, int expected)
{
    const auto start = std::chrono::steady_clock::now();
    ok = runProgram(program, args, expected) && ok;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times each run of measured and a run of floor right after it: the median of the pairs'
// ratios goes to the counter named, so that the machine's drift moves neither. prepare runs
// untimed before each pair.
void timedInPairs(
    benchmark::State& state, const char* counter, const std::function<double(bool&)>& measured,
    const std::function<double(bool&)>& floor, const std::function<void()>& prepare = [] {})
{
    std::vector<double> ratios;
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        const double time = measured(ok);
        state.PauseTiming();
        ratios.push_back(time / floor(ok));
        state.ResumeTiming();
    }
    if (!ok)
        state.SkipWithError("a program failed");
    state.counters[counter] = median(ratios);
}

double resaveSeconds(const std::string& database, bool& ok)
{
    return seconds({"resave", database, benchFolder() + "/resaved.szlg"}, ok);
}

// The full database with `edits` of its verses changed, spread evenly from the first to the
// last, as a .szlg file, its dump beside it as .json.
std::string edited(int edits)
{
    const std::string path = benchFolder() + "/edited-" + std::to_string(edits) + ".szlg";
    if (std::filesystem::exists(path))
        return path;
    std::string bytes = fullDatabaseBytes();
    std::vector<std::size_t> verseLines;
    for (std::size_t at = bytes.find("\r\n16|"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
        if (at + 2 < bytes.size())
            verseLines.push_back(at + 2);
    for (int k = 0; k < edits; ++k) {
        const std::size_t line = verseLines[(verseLines.size() - 1) * static_cast<std::size_t>(k)
                                            / static_cast<std::size_t>(std::max(edits - 1, 1))];
        bytes[bytes.find('|', bytes.find('|', line) + 1) + 1] = 'Q';
    }
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string dumped(const std::string& database)
{
    const std::string json = database + ".dump.json";
    if (!std::filesystem::exists(json))
        runProgram("sh", {"-c", "\"$0\" dump \"$1\" > \"$2\"", SZLG_PROGRAM, database, json});
    return json;
}

// What opening the database in the editor and saving it at once writes.
void Resave(benchmark::State& state)
{
    const std::string& in = database(static_cast<int>(state.range(0)), "szlg");
    bool ok = true;
    for (auto _ : state)
        resaveSeconds(in, ok);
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
    timedInPairs(
        state, "vsResave",
        [&](bool& ok) {
            return seconds({"import", in, benchFolder() + "/imported.szlg"}, ok);
        },
        [&](bool& ok) { return resaveSeconds(original, ok); });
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

// szlg check --spelling of the full database, the Polish dictionary read as part of it, each
// timed beside a plain check: vsCheck is the median of the pairs' ratios.
void CheckSpelling(benchmark::State& state)
{
    const std::string& in = database(0, "szlg");
    // A cache folder of its own: the first run builds the dictionary's stem table and keeps it
    // there (firstMs), the others take it.
    const std::string cache = benchFolder() + "/cache";
    std::filesystem::remove_all(cache);
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    bool ok = true;
    state.counters["firstMs"] = seconds({"check", "--spelling", in}, ok) * 1000;
    std::vector<double> ratios;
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

// What a change costs to see: szlg diff of the full database and one with its verses edited
// in as many places, spread from the first to the last, beside GNU diff of their dumps, timed in
// pairs: vsGnuDiff.
void DiffScattered(benchmark::State& state)
{
    const std::string& original = database(0, "szlg");
    const std::string changed = edited(static_cast<int>(state.range(0)));
    const std::string originalDump = dumped(original);
    const std::string changedDump = dumped(changed);
    timedInPairs(
        state, "vsGnuDiff",
        [&](bool& ok) {
            return seconds({"diff", original, changed}, ok, 1);
        },
        [&](bool& ok) {
            return programSeconds("diff", {originalDump, changedDump}, ok, 1);
        });
}
BENCHMARK(DiffScattered)->Arg(2)->Arg(100)->UseRealTime();

// szlg import of the full database's CSV with 100 verses edited, spread over it, over the
// database: the summary compares them, and the damage check looks at each edit. vsResave as above.
void ImportEdited(benchmark::State& state)
{
    const std::string& original = database(0, "szlg");
    const std::string csv = benchFolder() + "/edited.csv";
    if (!std::filesystem::exists(csv))
        runSzlg({"export", edited(100), "--csv", "-o", csv});
    const std::string target = benchFolder() + "/target.szlg";
    timedInPairs(
        state, "vsResave",
        [&](bool& ok) {
            return seconds({"import", csv, target}, ok);
        },
        [&](bool& ok) { return resaveSeconds(original, ok); },
        [&] { std::filesystem::copy_file(original, target, std::filesystem::copy_options::overwrite_existing); });
}
BENCHMARK(ImportEdited)->UseRealTime();

// szlg export of the database as CSV, beside a resave of it. vsResave as above.
void ExportCsv(benchmark::State& state)
{
    const std::string& original = database(static_cast<int>(state.range(0)), "szlg");
    timedInPairs(
        state, "vsResave",
        [&](bool& ok) {
            return seconds({"export", original, "--csv", "-o", benchFolder() + "/exported.csv"}, ok);
        },
        [&](bool& ok) { return resaveSeconds(original, ok); });
}
BENCHMARK(ExportCsv)->Arg(0)->Arg(15)->UseRealTime();

}  // namespace
}  // namespace szlg::bench
