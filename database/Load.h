#pragma once

#include "VerseTable.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace szlg {

// Why a database was not loaded. The caller phrases it for its own user.
struct BladWczytania {
    enum class Rodzaj {
        NieMoznaOtworzyc,  // cannot be opened for reading (systemError says why)
        BladOdczytu,       // opened, but reading it failed
        ZaDuzyPlik,        // over the size limit (liczba: the limit, in bytes)
        ZaDuzoWersow,      // more than MaksLiczbaWersow verse lines (liczba: how many)
        ZaDuzoNaglowkow,   // more than MaksLiczbaNaglowkow header lines (liczba: how many)
    };
    Rodzaj rodzaj;
    int systemError = 0;
    std::size_t liczba = 0;
};

using WynikWczytania = std::variant<WczytanaBaza, BladWczytania>;

// Decodes a whole file's bytes into a new table, or says why it does not fit.
WynikWczytania DekodujBaze(std::string_view bytes);

// Reads a file whole, refusing one over maks bytes.
std::variant<std::string, BladWczytania> CzytajPlik(const std::string& sciezka,
                                                    std::size_t maks = MaksRozmiarPliku);

// The data part of opening a database: read, check the limits, decode. The current table is
// not touched; a caller that gets a WczytanaBaza hands it to TBazaWersow::Przejmij.
WynikWczytania CzytajBaze(const std::string& sciezka);

}  // namespace szlg
