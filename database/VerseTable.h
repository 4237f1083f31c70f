#pragma once

#include "ShortString.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace szlg {

inline constexpr int LiczbaSlotow = 5000;           // slots of the verse table, 1-based
inline constexpr int MaksLiczbaWersow = LiczbaSlotow - 1;  // the slot after the last verse is used too
inline constexpr int MaksLiczbaNaglowkow = 50;
inline constexpr std::size_t MaksRozmiarPliku = 16u * 1024u * 1024u;  // bytes
inline constexpr std::size_t DlugoscRymu = 10;
inline constexpr std::size_t DlugoscWersu = 100;

// Genre bits of the mask in TWersBazy::Kod.
inline constexpr std::uint8_t GatunekDiscoPolo = 16;
inline constexpr std::uint8_t GatunekBoysBand = 8;
inline constexpr std::uint8_t GatunekDanceSexy = 4;
inline constexpr std::uint8_t GatunekCountryWestern = 2;
inline constexpr std::uint8_t GatunekBiesiadna = 1;
inline constexpr std::uint8_t WszystkieGatunki = 31;

// Audience values of TWersBazy::Odbiorca.
inline constexpr std::uint8_t OdbiorcaOboje = 0;
inline constexpr std::uint8_t OdbiorcaMezczyzna = 1;
inline constexpr std::uint8_t OdbiorcaKobieta = 2;

// The genre mask that the five genre boxes can show for a record: 31 and above show all five.
constexpr std::uint8_t MaskaPokazana(std::uint8_t kod) { return kod >= WszystkieGatunki ? WszystkieGatunki : kod; }

struct TWersBazy {
    std::uint8_t Kod = 0;       // genre mask; a load may leave values above 31
    ShortString<DlugoscRymu> Rym;
    ShortString<DlugoscWersu> Wers;
    std::uint8_t Odbiorca = 0;  // audience

    friend bool operator==(const TWersBazy&, const TWersBazy&) = default;
};

// The 5000 record slots, numbered from 1 as everywhere in the program. They take memory only
// once a record is written: until then every record reads as empty, so a window that has not
// loaded anything yet does not carry 570 KB of empty slots.
class SlotyBazy {
public:
    TWersBazy& operator[](int slot)
    {
        if (!slots_)
            slots_ = std::make_unique_for_overwrite<Slots>();
        return (*slots_)[static_cast<std::size_t>(slot - 1)];
    }

    const TWersBazy& operator[](int slot) const
    {
        static const TWersBazy pusty{};
        return slots_ ? (*slots_)[static_cast<std::size_t>(slot - 1)] : pusty;
    }

    // Every record empty again.
    void wyczysc()
    {
        if (slots_)
            slots_->fill(TWersBazy{});
    }

    void swap(SlotyBazy& other) noexcept { slots_.swap(other.slots_); }

private:
    using Slots = std::array<TWersBazy, LiczbaSlotow>;
    std::unique_ptr<Slots> slots_;
};

// What a load produces: the verses in slots, the empty slot and placeholders behind them,
// and the header lines whole, in file order.
struct WczytanaBaza {
    SlotyBazy Baza;
    int LiczbaWersow = 1;
    std::vector<std::string> Naglowki;
};

// The editor's one store: the open database and the editing state around it.
struct TBazaWersow {
    SlotyBazy Baza;
    int LiczbaWersow = 0;               // verses + 1; 0 while nothing has been loaded
    std::vector<std::string> Naglowki;  // the last load's header lines, whole
    int Pozycja = 1;
    bool Zmieniona = false;
    std::uint8_t PoprzedniOdbiorca = 0;
    std::uint8_t PoprzedniKod = 0;
    std::string NazwaPliku;
    std::string Flagi;

    // Header lines plus one, as the slot-numbered loops count them.
    int LiczbaNaglowkow() const { return static_cast<int>(Naglowki.size()) + 1; }

    int LiczbaZaladowanychWersow() const { return LiczbaWersow > 0 ? LiczbaWersow - 1 : 0; }

    // Empties every record, back to position 1 and a clean table; counts, headers and the file
    // binding stay.
    void WyczyscBaze();

    // Takes over a completely loaded database: its records, counts and header lines; position 1,
    // clean. The file binding is the caller's to set.
    void Przejmij(WczytanaBaza&& wczytana);
};

}  // namespace szlg
