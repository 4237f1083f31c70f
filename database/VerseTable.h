#pragma once

#include "Genres.h"
#include "ShortString.h"

#include <cassert>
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
// (all genres, no texts) and the slots above it read as "^^^" placeholders. Only the verses are
// stored, in 8 bytes each, with their texts where a line "NN|rym|wers" puts them: the rhyme
// just before the verse, one byte apart. Most verses find them so in the file's bytes, which
// the table keeps; a derived or cut rhyme and an edited verse are written that way into a
// store of the table's own.
class TTabelaWersow {
public:
    TTabelaWersow() = default;
    // A table over a file's bytes, to be filled with dodaj() from views into them.
    explicit TTabelaWersow(std::string bajty, std::size_t przewidzianeWersy = 0);

    // The number of verses, N: the one count of them that the code keeps.
    int liczbaWersow() const { return static_cast<int>(sloty_.size()); }

    // Any slot from 1 to 5000.
    TWidokWersu operator[](int slot) const
    {
        assert(slot >= 1 && slot <= LiczbaSlotow);
        const int wersy = liczbaWersow();
        if (slot > wersy + 1)
            return {WszystkieGatunki, {}, "^^^", OdbiorcaOboje};
        if (slot == wersy + 1)
            return {WszystkieGatunki, {}, {}, OdbiorcaOboje};
        const Slot& s = sloty_[static_cast<std::size_t>(slot - 1)];
        const char* wers = ((s.wers & Wlasny) ? wlasne_.data() : bajty_.data()) + (s.wers & ~Wlasny);
        const std::string_view rym =
            s.dlugoscRymu ? std::string_view(wers - 1 - s.dlugoscRymu, s.dlugoscRymu) : std::string_view();
        return {s.kod, rym, {wers, s.dlugoscWersu}, s.odbiorca};
    }

    // Adds a verse behind the last one; its text is a view into the table's own bytes.
    void dodaj(std::uint8_t kod, std::string_view rym, std::string_view wersWBajtach, std::uint8_t odbiorca)
    {
        assert(wersWBajtach.data() >= bajty_.data()
               && wersWBajtach.data() + wersWBajtach.size() <= bajty_.data() + bajty_.size());
        const std::string_view wers = wersWBajtach.substr(0, DlugoscWersu);
        if (rym.empty() || (rym.size() <= DlugoscRymu && rym.data() + rym.size() + 1 == wers.data()))
            sloty_.push_back({static_cast<std::uint32_t>(wers.data() - bajty_.data()),
                              static_cast<std::uint8_t>(wers.size()), static_cast<std::uint8_t>(rym.size()), kod,
                              odbiorca});
        else [[unlikely]]  // of a loaded file's verses, only those with a rhyme over 10 characters
            dodajWlasne(kod, rym.substr(0, DlugoscRymu), wers, odbiorca);
    }

    // Replaces the verse in slot 1 to N.
    void ustaw(int slot, const TWersBazy& rekord);
    // Puts a verse into slot 1 to N + 1; the verses from that slot on move one slot up.
    void wstaw(int slot, const TWersBazy& rekord);
    // Removes the verse in slot 1 to N; the verses above it move one slot down.
    void usun(int slot);

    const std::string& bajty() const { return bajty_; }
    // The bytes of the table's own store, live and dead: what edits cost beyond the file.
    std::size_t bajtyWlasne() const { return wlasne_.capacity(); }

private:
    struct Slot {
        std::uint32_t wers;  // where the verse text starts: in bajty_, or in wlasne_ with Wlasny
        std::uint8_t dlugoscWersu;
        std::uint8_t dlugoscRymu;
        std::uint8_t kod;
        std::uint8_t odbiorca;
    };
    static constexpr std::uint32_t Wlasny = 1u << 31;

    Slot wlasne(std::string_view rym, std::string_view wers);
    void dodajWlasne(std::uint8_t kod, std::string_view rym, std::string_view wers, std::uint8_t odbiorca);
    void porzuc(const Slot& s);
    void scalWlasne();

    std::string bajty_;       // the loaded file
    std::string wlasne_;      // rhymes and verses that the file's bytes do not hold so
    std::size_t martwe_ = 0;  // bytes of wlasne_ that no slot points into any more
    std::vector<Slot> sloty_;
};

// The document: what a load makes of a file and a save writes back.
struct TBazaWersow {
    TTabelaWersow Baza;
    std::vector<std::string> Naglowki;  // header lines, whole, in file order
    bool wczytana = false;              // false for the table that the window starts with

    // One past the last verse's slot, N + 1; 0 while nothing has been loaded.
    int LiczbaWersow() const { return wczytana ? Baza.liczbaWersow() + 1 : 0; }
    // The next free header slot, the number of header lines + 1; 0 while nothing has been loaded.
    int LiczbaNaglowkow() const { return wczytana ? static_cast<int>(Naglowki.size()) + 1 : 0; }
    // Header slot 1 to LiczbaNaglowkow - 1.
    const std::string& naglowek(int slot) const { return Naglowki.at(static_cast<std::size_t>(slot - 1)); }
};

// A loaded document with no header line and no verse, bound to no file yet.
TBazaWersow NowaBaza();

// A document from header lines and at most MaksLiczbaWersow verses rather than from a file: the
// verse texts go into one buffer that the table keeps, as it keeps a loaded file's bytes.
TBazaWersow ZbudujBaze(std::vector<std::string> naglowki, const std::vector<TWersBazy>& wersy);

}  // namespace szlg
