#pragma once

#include "LetterCase.h"
#include "MappedFile.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace szlg {

// The stems of a Hunspell word file, each with its affix flags, looked up by their bytes. Kept
// in one block of bytes that is also its form on disk, so that a kept table is used where it
// lies: building it from the word file costs tens of milliseconds, seeing a kept one nothing
// but the pages that a lookup touches. Every look into a kept block is checked against its
// size, so a damaged one gives wrong answers at worst, never a read outside it.
class TTematy {
public:
    struct Temat {
        std::string_view flagi;
        // A capitalised form that Hunspell adds of a word in capitals or mixed case ("NATO" gives
        // "Nato"), to be found only in a word written all in capitals.
        bool tylkoWersaliki;
    };

    // Nothing for a line that Hunspell would read as more than a word and its flags.
    static std::optional<TTematy> zPlikuSlow(std::string_view dic, const TWielkoscLiter& wielkosc);
    // A kept block whose table follows `poczatek` (what it was kept with); nothing when it does
    // not start so, or when the table's head is not of this version or its parts do not fit its size.
    static std::optional<TTematy> zBloku(std::variant<std::string, MappedFile> blok, std::string_view poczatek);
    std::string_view bajty() const;

    // Calls `f` with each stem spelt as `slowo` (homonyms have a line each).
    template <typename F>
    void kazdy(std::string_view slowo, F&& f) const;

private:
    struct Wpis {
        std::uint32_t poczatek;  // the word's first byte in the words, its flags right after it
        std::uint8_t dlugosc;
        std::uint8_t dlugoscFlag;
        std::uint8_t tylkoWersaliki;
        std::uint8_t zapas;
    };
    struct Naglowek {
        char znak[8];
        std::uint32_t wpisy;
        std::uint32_t bityMiejsc;
        std::uint32_t bajtySlow;
        std::uint32_t zapas;
    };
    // Where the parts of the block start, once its head is checked.
    struct Uklad {
        Naglowek n;
        const char* wpisy;
        const char* miejsca;
        const char* slowa;
    };

    TTematy(std::variant<std::string, MappedFile> blok, std::size_t od) : blok_(std::move(blok)), od_(od) {}
    std::string_view caly() const;  // the block with what it starts with
    Uklad uklad() const;

    template <typename T>
    static T czytaj(const char* miejsce)
    {
        T wartosc;  // copied out, since the bytes hold no objects
        std::memcpy(&wartosc, miejsce, sizeof(T));
        return wartosc;
    }

    static std::uint64_t skrot(std::string_view slowo);

    std::variant<std::string, MappedFile> blok_;
    std::size_t od_;
};

template <typename F>
void TTematy::kazdy(std::string_view slowo, F&& f) const
{
    const Uklad u = uklad();
    const std::uint32_t liczbaMiejsc = std::uint32_t{1} << u.n.bityMiejsc;
    std::uint32_t m = static_cast<std::uint32_t>(skrot(slowo)) & (liczbaMiejsc - 1);
    for (std::uint32_t proby = 0; proby < liczbaMiejsc; ++proby, m = (m + 1) & (liczbaMiejsc - 1)) {
        const auto numer = czytaj<std::uint32_t>(u.miejsca + std::size_t{m} * sizeof(std::uint32_t));
        if (numer == 0 || numer > u.n.wpisy)
            return;
        const auto w = czytaj<Wpis>(u.wpisy + std::size_t{numer - 1} * sizeof(Wpis));
        if (std::uint64_t{w.poczatek} + w.dlugosc + w.dlugoscFlag > u.n.bajtySlow)
            return;
        if (std::string_view(u.slowa + w.poczatek, w.dlugosc) == slowo)
            f(Temat{std::string_view(u.slowa + w.poczatek + w.dlugosc, w.dlugoscFlag), w.tylkoWersaliki != 0});
    }
}

}  // namespace szlg
