#pragma once

#include "EqualGroups.h"
#include "Genres.h"
#include "VerseTable.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace szlg {

// Coverage: the number of verses of each genre (in the order of Gatunki) for each audience (by
// its value: both, man, woman). A verse of several genres counts under each of them.
using TPokrycie = std::array<std::array<int, 3>, Gatunki.size()>;

// The base at a glance: each verse's rhyme partners and duplicates, and the coverage of genres
// and audiences. Built once from a table, then told of every change to it, one slot at a time:
// a change costs the verses that share its old and new rhyme and text, not the whole table.
class TPrzegladBazy {
public:
    TPrzegladBazy() = default;
    explicit TPrzegladBazy(const TTabelaWersow& baza);

    // After the table changed the verse in a slot, with the verse as it is now.
    void zmieniony(int slot, const TWidokWersu& wers);
    // After the table took a verse into a slot, moving the later ones up.
    void wstawiony(int slot, const TWidokWersu& wers);
    // After the table removed the verse in a slot, moving the later ones down.
    void usuniety(int slot);

    int liczbaWersow() const { return static_cast<int>(idSlotu_.size()); }
    int liczbaPartnerow(int slot) const { return wersy_[id(slot)].partnerzy; }
    // The slots of its rhyme partners, rising.
    std::vector<int> partnerzy(int slot) const;
    bool powtorzony(int slot) const { return teksty_.rozmiar(id(slot)) > 1; }
    // The slots of its duplicate group, itself included, rising; empty when it has none.
    std::vector<int> powtorzenia(int slot) const;

    const TPokrycie& pokrycie() const { return pokrycie_; }
    // The slots of the verses without a partner, rising.
    std::vector<int> sieroty() const;
    // Every duplicate group, each rising, the groups by their first slot.
    std::vector<std::vector<int>> grupyPowtorzen() const;
    // How many verses have each number of partners.
    std::map<int, int> rozkladPartnerow() const;

private:
    struct Wers {
        std::uint8_t kod = 0;
        std::uint8_t odbiorca = 0;
        int partnerzy = 0;
        int slot = 0;
    };

    int id(int slot) const { return idSlotu_[static_cast<std::size_t>(slot - 1)]; }
    int nowyId();
    void policzPartnerowOdNowa();
    void policzParami(const std::vector<int>& grupa);
    void policzPrzezMaski(const std::vector<int>& grupa);
    void dodaj(int id, const TWidokWersu& wers);
    void odejmij(int id);
    void policzPokrycie(const Wers& w, int o);
    void ponumerujOd(int slot);
    std::vector<int> slotyGrupy(const TGrupyRowne& grupy, int id) const;

    std::vector<int> idSlotu_;  // by slot - 1
    std::vector<Wers> wersy_;   // by id
    std::vector<int> wolne_;    // ids of removed verses, to be taken again
    TGrupyRowne rymy_;
    TGrupyRowne teksty_;
    TPokrycie pokrycie_{};
};

}  // namespace szlg
