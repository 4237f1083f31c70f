#include "BenchFiles.h"

#include <benchmark/benchmark.h>

#include <fstream>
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
    if (posix_spawn(&child, SZLG_PROGRAM, nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const std::string& fullDatabase()
{
    static const std::string path = [] {
        const std::string p = benchFolder() + "/cli-full.szlg";
        const std::string bytes = fullDatabaseBytes();
        std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return p;
    }();
    return path;
}

void run(benchmark::State& state, const std::vector<std::string>& args)
{
    for (auto _ : state)
        if (!runSzlg(args))
            state.SkipWithError("szlg failed");
}

// What opening a full database in the editor and saving it at once writes.
void CliResave(benchmark::State& state)
{
    run(state, {"resave", fullDatabase(), benchFolder() + "/resaved.szlg"});
}
BENCHMARK(CliResave)->UseRealTime();

// The same database exported as CSV and imported back: the same bytes written.
void CliImport(benchmark::State& state)
{
    const std::string csv = benchFolder() + "/full.csv";
    if (!runSzlg({"export", fullDatabase(), "--csv", "-o", csv})) {
        state.SkipWithError("szlg export failed");
        return;
    }
    run(state, {"import", csv, benchFolder() + "/imported.szlg"});
}
BENCHMARK(CliImport)->UseRealTime();

}  // namespace
}  // namespace szlg::bench
