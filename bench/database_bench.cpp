#include "BenchFiles.h"

#include "Format.h"
#include "Load.h"
#include "Save.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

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

void Load(benchmark::State& state)
{
    const std::string path = databaseFile();
    for (auto _ : state) {
        auto wynik = CzytajBaze(path);
        benchmark::DoNotOptimize(wynik);
    }
}
BENCHMARK(Load);

// The least a load needs: read the same file and cut it into lines.
void LoadFloor(benchmark::State& state)
{
    const std::string path = databaseFile();
    for (auto _ : state) {
        auto bytes = CzytajPlik(path);
        std::size_t lines = 0;
        CiecieLinii linie(std::get<FileContents>(bytes).bytes);
        while (auto linia = linie.nastepna())
            lines += linia->tekst.size() > 0;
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
