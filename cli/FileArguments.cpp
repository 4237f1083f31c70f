#include "FileArguments.h"

#include "AtomicFile.h"
#include "PathText.h"
#include "Reasons.h"
#include "Save.h"

#include <filesystem>
#include <istream>
#include <ostream>

namespace szlg::cli {

namespace {

void reportRefusal(std::ostream& err, std::string_view name, const BladZapisu& blad)
{
    reportFileError(err, name, describe(blad));
}

}  // namespace

std::string inputName(std::string_view arg)
{
    return arg == StandardStream ? "standard input" : std::string(arg);
}

std::string outputName(std::string_view arg)
{
    return arg == StandardStream ? "standard output" : std::string(arg);
}

std::variant<std::string, BladWczytania> readInput(std::string_view arg, std::size_t limit, Streams& io)
{
    if (arg != StandardStream) {
        auto wynik = CzytajPlik(pathArgument(arg), limit);
        if (auto* blad = std::get_if<BladWczytania>(&wynik))
            return *blad;
        return std::move(std::get<FileContents>(wynik).bytes);
    }
    std::string bytes;
    char block[64 * 1024];
    // The last, short block makes read fail but still leaves its bytes counted in gcount. Of
    // 100000 bytes the first read takes 65536, the second fails with 34464 that are kept, and the
    // third gets 0 and ends the loop.
    while (io.in.read(block, sizeof block) || io.in.gcount() > 0) {
        // Checked before appending, so bytes does not outgrow the limit; input of exactly limit
        // bytes is accepted.
        if (bytes.size() + static_cast<std::size_t>(io.in.gcount()) > limit)
            return BladWczytania{BladWczytania::Rodzaj::ZaDuzyPlik, {}, limit};
        bytes.append(block, static_cast<std::size_t>(io.in.gcount()));
    }
    // The ordinary end of input sets the fail state too, so only bad() tells a read error from it.
    if (io.in.bad())
        return BladWczytania{BladWczytania::Rodzaj::Plik,
                             fileProblem(FileError::Step::Read, FileError::Reason::IoError)};
    return bytes;
}

bool sameFile(std::string_view a, std::string_view b)
{
    if (a == StandardStream || b == StandardStream)
        return false;
    std::error_code error;
    return std::filesystem::equivalent(pathArgument(a), pathArgument(b), error) && !error;
}

std::optional<TBazaWersow> loadDatabase(std::string_view arg, Streams& io)
{
    // This path reports its own errors; those of standard input are reported below.
    if (arg != StandardStream)
        return loadOrReport(pathArgument(arg), io.err);
    auto bytes = readInput(arg, MaksRozmiarPliku, io);
    if (const auto* blad = std::get_if<BladWczytania>(&bytes)) {
        reportFileError(io.err, inputName(arg), describe(*blad));
        return std::nullopt;
    }
    auto wynik = DekodujBaze(std::move(std::get<std::string>(bytes)));
    if (const auto* blad = std::get_if<BladWczytania>(&wynik)) {
        reportFileError(io.err, inputName(arg), describe(*blad));
        return std::nullopt;
    }
    return std::move(std::get<TBazaWersow>(wynik));
}

bool writeOutput(std::string_view arg, std::string_view bytes, Streams& io)
{
    if (arg == StandardStream) {
        io.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return true;
    }
    AtomicFile file(pathArgument(arg));
    auto error = file.open();
    // After a failed open nothing is written or committed, and the error from open is the one
    // reported.
    if (!error) {
        file.write(bytes);
        error = file.commit();
    }
    if (error)
        reportFileError(io.err, arg, describe(*error));
    return !error;
}

// Standard output gets the bytes that a file would, after the same checks.
bool saveDatabase(const TBazaWersow& baza, std::string_view arg, Streams& io, const std::optional<FileIdentity>& known)
{
    if (arg != StandardStream) {
        const auto blad = ZapiszBaze(baza, pathArgument(arg), {.znanyPlik = known});
        if (blad)
            reportRefusal(io.err, arg, *blad);
        return !blad;
    }
    TZapis zapis = ZapisBazy(baza);
    if (!zapis.nieDoZapisu.empty()) {
        reportRefusal(io.err, outputName(arg), {BladZapisu::Rodzaj::WersyNieDoZapisu, std::move(zapis.nieDoZapisu)});
        return false;
    }
    if (zapis.bajty.size() > MaksRozmiarPliku) {
        reportRefusal(io.err, outputName(arg), {BladZapisu::Rodzaj::ZaDuzyPlik, {}});
        return false;
    }
    return writeOutput(arg, zapis.bajty, io);
}

}  // namespace szlg::cli
