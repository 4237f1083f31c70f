#pragma once

#include "FileError.h"
#include "FileIdentity.h"
#include "FileRead.h"
#include "VerseTable.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace szlg {

// Why a database was not loaded. The caller phrases it for its own user.
struct BladWczytania {
    enum class Rodzaj {
        Plik,             // the file could not be read (plik says why)
        ZaDuzyPlik,       // over the size limit (liczba: the limit, in bytes)
        ZaDuzoWersow,     // more than MaksLiczbaWersow verse lines (liczba: how many)
        ZaDuzoNaglowkow,  // more than MaksLiczbaNaglowkow header lines (liczba: how many)
    };
    Rodzaj rodzaj;
    FileError plik{};
    std::size_t liczba = 0;
};

// A database as loaded, and the file it came from as it was when read.
struct WczytanaBaza {
    TBazaWersow baza;
    FileIdentity plik;
};

struct OpcjeDekodowania {
    bool lfKonczyLinie = false;  // a lone LF ends a line too, as in a file written with LF line ends
};

// Decodes a whole file's bytes into a new table, which keeps them, or says why they do not fit.
std::variant<TBazaWersow, BladWczytania> DekodujBaze(std::string bytes, OpcjeDekodowania opcje = {});

// The loaded table's file read with a lone LF ending a line too, when that gives more verses:
// a file written with LF line ends reads as one header line, or as a few over-long verses.
std::optional<TBazaWersow> DekodujTakzeNaLF(const TBazaWersow& wczytana);

// Reads a database file whole, refusing one over maks bytes, as a BladWczytania.
std::variant<FileContents, BladWczytania> CzytajPlik(const std::filesystem::path& sciezka,
                                                     std::size_t maks = MaksRozmiarPliku, const RawRead& rawRead = {});

// The data part of opening a database: read, check the limits, decode. The current table is
// not touched: a caller that gets a WczytanaBaza puts it in the place of its own.
std::variant<WczytanaBaza, BladWczytania> CzytajBaze(const std::filesystem::path& sciezka, const RawRead& rawRead = {});

}  // namespace szlg
