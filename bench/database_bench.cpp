#include "BenchFiles.h"
#include "PairedWithFloor.h"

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

// Timed in pairs with its floor (PairedWithFloor.h).
void Load(benchmark::State& state)
{
    const std::string path = databaseFile();
    PairedWithFloor pairs;
    const auto load = [&] {
        auto wynik = CzytajBaze(path);
        benchmark::DoNotOptimize(wynik);
        return std::holds_alternative<WczytanaBaza>(wynik);
    };  // the table freed, as the floor's buffer is, before the floor runs
    const auto floor = [&] {
        auto lines = readAndCut(path);
        benchmark::DoNotOptimize(lines);
        return lines.has_value();
    };
    for (auto _ : state) {
        if (!pairs.time(state, load, floor)) {
            state.SkipWithError("the file could not be read");
            break;
        }
    }
    pairs.report(state);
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

// The least a safe save needs: write the same bytes to a temporary file, flush it to disk,
// close it, rename it over the target and flush the folder, which makes the rename last.
class SaveFloorFile {
public:
    explicit SaveFloorFile(std::string bytes)
        : bytes_(std::move(bytes)), folder_(::open(benchFolder().c_str(), O_RDONLY | O_DIRECTORY))
    {
    }
    ~SaveFloorFile() { ::close(folder_); }
    SaveFloorFile(const SaveFloorFile&) = delete;
    SaveFloorFile& operator=(const SaveFloorFile&) = delete;

    bool save() const
    {
        const int fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        bool ok = fd >= 0 && ::write(fd, bytes_.data(), bytes_.size()) == static_cast<ssize_t>(bytes_.size());
        ok = ok && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        ok = ok && std::rename(temporary_.c_str(), target_.c_str()) == 0;
        return ok && ::fsync(folder_) == 0;
    }

private:
    std::string bytes_;
    std::string target_ = benchFolder() + "/floor.szlg";
    std::string temporary_ = target_ + ".tmp";
    int folder_;
};

// Timed in pairs with its floor: both are dominated by the flushes, whose time moves with the
// disk from one moment to the next.
void Save(benchmark::State& state)
{
    const TBazaWersow baza = loadedTable();
    const std::string target = benchFolder() + "/save.szlg";
    const SaveFloorFile floor(ZapisBazy(baza).bajty);
    PairedWithFloor pairs;
    for (auto _ : state) {
        if (!pairs.time(
                state, [&] { return !ZapiszBaze(baza, target); }, [&] { return floor.save(); })) {
            state.SkipWithError("save failed");
            break;
        }
    }
    pairs.report(state);
}
BENCHMARK(Save)->UseManualTime();

void SaveFloor(benchmark::State& state)
{
    const SaveFloorFile floor(ZapisBazy(loadedTable()).bajty);
    for (auto _ : state) {
        if (!floor.save()) {
            state.SkipWithError("write failed");
            break;
        }
    }
}
BENCHMARK(SaveFloor)->UseRealTime();

}  // namespace
}  // namespace szlg::bench
