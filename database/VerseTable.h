#pragma once

#include "ShortString.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace szlg {

inline constexpr int LiczbaSlotow = 5000;                  // slots of the verse table, 1-based
inline constexpr int MaksLiczbaWersow = LiczbaSlotow - 1;  // the slot after the last verse is used too
inline constexpr int MaksLiczbaNaglowkow = 50;
inline constexpr std::size_t MaksRozmiarPliku = 16u * 1024u * 1024u;  // bytes
inline constexpr std::size_t DlugoscRymu = 10;
inline constexpr std::size_t DlugoscWersu = 100;

// Audience values of TWersBazy::Odbiorca.
inline constexpr std::uint8_t OdbiorcaOboje = 0;
inline constexpr std::uint8_t OdbiorcaMezczyzna = 1;
inline constexpr std::uint8_t OdbiorcaKobieta = 2;

// One verse, as a value.
struct TWersBazy {
    std::uint8_t Kod = 0;  // genre mask; a load may leave values above 31
    ShortString<DlugoscRymu> Rym;
    ShortString<DlugoscWersu> Wers;
    std::uint8_t Odbiorca = 0;  // audience

    friend bool operator==(const TWersBazy&, const TWersBazy&) = default;
};

// A verse as the table holds it, without copying its texts. The views last until the table
// changes.
struct TWidokWersu {
    std::uint8_t Kod;
    std::string_view Rym;
    std::string_view Wers;
    std::uint8_t Odbiorca;

    operator TWersBazy() const { return {Kod, Rym, Wers, Odbiorca}; }  // NOLINT: a copy of the same verse
    friend bool operator==(const TWidokWersu&, const TWidokWersu&) = default;
};

// The verse slots, numbered from 1. Slots 1 to N hold the verses, slot N + 1 is the empty slot
// (all genres, no texts) and the slots above it read as "^^^" placeholders; only the verses
// are stored, in 20 bytes each: the verse text stays where it stands in the file's bytes,
// which the table keeps, and a verse edited later is kept apart.
class TTabelaWersow {
public:
    TTabelaWersow() = default;
    // A table over a file's bytes, to be filled with dodaj() from views into them.
    explicit TTabelaWersow(std::string bajty, std::size_t przewidzianeWersy = 0);

    int liczbaWersow() const { return static_cast<int>(sloty_.size()); }

    // Any slot from 1 to 5000.
    TWidokWersu operator[](int slot) const;

    // Adds a verse behind the last one; its text is a view into the table's own bytes.
    void dodaj(std::uint8_t kod, std::string_view rym, std::string_view wersWBajtach, std::uint8_t odbiorca);

    // Replaces the verse in slot 1 to N.
    void ustaw(int slot, const TWersBazy& rekord);

    const std::string& bajty() const { return bajty_; }

private:
    struct Slot {
        std::uint32_t wers;  // where the verse text starts: in bajty_, or in edytowane_ with kEdytowany
        std::uint8_t dlugoscWersu;
        std::uint8_t kod;
        std::uint8_t odbiorca;
        std::uint8_t dlugoscRymu;
        char rym[DlugoscRymu];
    };
    static constexpr std::uint32_t kEdytowany = 1u << 31;

    std::string_view tekst(const Slot& slot) const;

    std::string bajty_;       // the loaded file
    std::string edytowane_;   // texts of verses replaced since
    std::vector<Slot> sloty_;
};

// The document: what a load makes of a file and a save writes back.
struct TBazaWersow {
    TTabelaWersow Baza;
    std::vector<std::string> Naglowki;  // header lines, whole, in file order
    bool wczytana = false;              // false for the table that the window starts with

    // Verses + 1: the empty slot; 0 while nothing has been loaded.
    int LiczbaWersow() const { return wczytana ? Baza.liczbaWersow() + 1 : 0; }
    // Header lines + 1, as the slot-numbered loops count them.
    int LiczbaNaglowkow() const { return static_cast<int>(Naglowki.size()) + 1; }
    int LiczbaZaladowanychWersow() const { return Baza.liczbaWersow(); }
};

// A document from header lines and at most MaksLiczbaWersow verses rather than from a file: the
// verse texts go into one buffer that the table keeps, as it keeps a loaded file's bytes.
TBazaWersow ZbudujBaze(std::vector<std::string> naglowki, const std::vector<TWersBazy>& wersy);

}  // namespace szlg
