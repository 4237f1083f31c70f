#include "BenchFiles.h"
#include "Median.h"

#include "Format.h"
#include "Load.h"
#include "Save.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace szlg::bench {
namespace {

std::string databaseFile()
{
    static const std::string path = [] {
        const std::string p = benchFolder() + "/full.szlg";
        const std::string bytes = fullDatabaseBytes();
        std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return p;
    }();
    return path;
}

TBazaWersow loadedTable()
{
    return std::move(std::get<WczytanaBaza>(CzytajBaze(databaseFile())).baza);
}

// The least a load needs, reading as the loader reads: open the file, take its size with one
// fstat, read it with one read into a buffer of that size, close it; then cut it into lines.
// The number of lines, or nothing when the file could not be read.
std::optional<std::size_t> readAndCut(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    const bool read = ::read(fd, bytes.data(), bytes.size()) == st.st_size;
    ::close(fd);
    if (!read)
        return std::nullopt;
    std::size_t lines = 0;
    CiecieLinii linie(bytes);
    while (auto linia = linie.nastepna())
        lines += linia->tekst.size() > 0;
    return lines;
}

// Besides its own time, each iteration times the floor right after the load: vsFloor is the
// median of those pairs' ratios, which a change in the machine's load between the two
// benchmarks leaves alone, and floor_us the median of the floor's times.
void Load(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::string path = databaseFile();
    std::vector<double> ratios;
    std::vector<double> floorSeconds;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        bool read = false;
        {
            auto wynik = CzytajBaze(path);
            benchmark::DoNotOptimize(wynik);
            read = std::holds_alternative<WczytanaBaza>(wynik);
        }  // the table freed, as the floor's buffer is, before the floor runs
        const Clock::time_point loaded = Clock::now();
        auto lines = readAndCut(path);
        benchmark::DoNotOptimize(lines);
        const Clock::time_point cut = Clock::now();
        if (!read || !lines) {
            state.SkipWithError("the file could not be read");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(loaded - start).count());
        ratios.push_back(std::chrono::duration<double>(loaded - start) / (cut - loaded));
        floorSeconds.push_back(std::chrono::duration<double>(cut - loaded).count());
    }
    state.counters["floor_us"] = median(floorSeconds) * 1e6;
    state.counters["vsFloor"] = median(ratios);
}
BENCHMARK(Load)->UseManualTime();

void LoadFloor(benchmark::State& state)
{
    const std::string path = databaseFile();
    for (auto _ : state) {
        auto lines = readAndCut(path);
        if (!lines) {
            state.SkipWithError("the file could not be read");
            break;
        }
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(LoadFloor);

void Save(benchmark::State& state)
{
    const TBazaWersow baza = loadedTable();
    const std::string target = benchFolder() + "/save.szlg";
    for (auto _ : state) {
        auto blad = ZapiszBaze(baza, target);
        if (blad)
            state.SkipWithError("save failed");
    }
}
BENCHMARK(Save)->UseRealTime();

// The least a safe save needs: write the same bytes to a temporary file, flush it to disk,
// close it, rename it over the target and flush the folder, which makes the rename last.
void SaveFloor(benchmark::State& state)
{
    const std::string bytes = ZapisBazy(loadedTable()).bajty;
    const std::string target = benchFolder() + "/floor.szlg";
    const std::string temporary = target + ".tmp";
    const int folder = ::open(benchFolder().c_str(), O_RDONLY | O_DIRECTORY);
    for (auto _ : state) {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        ok = ok && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
        ok = ok && ::fsync(folder) == 0;
        if (!ok)
            state.SkipWithError("write failed");
    }
    ::close(folder);
}
BENCHMARK(SaveFloor)->UseRealTime();

}  // namespace
}  // namespace szlg::bench
