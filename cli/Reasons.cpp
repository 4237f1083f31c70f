#include "Reasons.h"

#include <cstring>
#include <ostream>

namespace szlg::cli {

namespace {

std::string systemMessage(int error) { return error != 0 ? std::strerror(error) : "unknown error"; }

std::string describe(const FileError& error)
{
    using Step = FileError::Step;
    switch (error.step) {
    case Step::TargetIsDirectory: return "the target is a directory";
    case Step::TargetNotRegularFile: return "the target is not a regular file";
    case Step::TargetNotWritable: return "the target cannot be written: " + systemMessage(error.systemError);
    case Step::CreateTemporary:
        return "cannot create a file in the target's folder: " + systemMessage(error.systemError);
    case Step::Write: return "writing failed: " + systemMessage(error.systemError);
    case Step::Sync: return "flushing to disk failed: " + systemMessage(error.systemError);
    case Step::Close: return "closing failed: " + systemMessage(error.systemError);
    case Step::Rename: return "replacing the target failed: " + systemMessage(error.systemError);
    }
    return "unknown error";
}

}  // namespace

std::string listPositions(const std::vector<int>& positions)
{
    constexpr std::size_t kShown = 10;
    std::string list;
    for (std::size_t i = 0; i < positions.size() && i < kShown; ++i) {
        if (i > 0)
            list += ", ";
        list += std::to_string(positions[i]);
    }
    if (positions.size() > kShown)
        list += ", \u2026";
    return list;
}

std::string describe(const BladWczytania& blad)
{
    using Rodzaj = BladWczytania::Rodzaj;
    switch (blad.rodzaj) {
    case Rodzaj::NieMoznaOtworzyc: return "cannot open: " + systemMessage(blad.systemError);
    case Rodzaj::BladOdczytu: return "read error: " + systemMessage(blad.systemError);
    case Rodzaj::ZaDuzyPlik: return "the file is larger than " + std::to_string(blad.liczba >> 20) + " MiB";
    case Rodzaj::ZaDuzoWersow:
        return "the file has " + std::to_string(blad.liczba) + " verses, more than "
             + std::to_string(MaksLiczbaWersow);
    case Rodzaj::ZaDuzoNaglowkow:
        return "the file has " + std::to_string(blad.liczba) + " header lines, more than "
             + std::to_string(MaksLiczbaNaglowkow);
    }
    return "unknown error";
}

std::string describe(const BladZapisu& blad)
{
    if (blad.rodzaj == BladZapisu::Rodzaj::ZaDuzyPlik)
        return "the file would be larger than " + std::to_string(MaksRozmiarPliku >> 20)
             + " MiB, which the editor refuses to open";
    if (blad.rodzaj == BladZapisu::Rodzaj::WersyNieDoZapisu)
        return "verses at positions " + listPositions(blad.pozycje)
             + " would not read back as they are (line over 100 characters, or a line end in the text)";
    return describe(blad.plik);
}

std::optional<WczytanaBaza> loadOrReport(const std::string& path, std::ostream& err)
{
    auto wynik = CzytajBaze(path);
    if (const auto* blad = std::get_if<BladWczytania>(&wynik)) {
        err << "szlg: " << path << ": " << describe(*blad) << "\n";
        return std::nullopt;
    }
    return std::move(std::get<WczytanaBaza>(wynik));
}

}  // namespace szlg::cli
