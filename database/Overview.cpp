/*
 * Keeps, for every verse, the number of its rhyme partners, its duplicate group and its share in
 * the coverage of genres and audiences. A verse lives under an id that stays put while slots move:
 * idSlotu_ leads from slot to id, and each Wers knows its slot in return. The constructor counts
 * everything once; later changes go through odejmij and dodaj, which touch the counts of the
 * verses in the same rhyme group. Queries read those counts or walk a group and turn its ids back
 * into slots. Each change has to be reported in the order the table made it, or the slots no
 * longer agree.
 */
#include "Overview.h"

#include "Matching.h"

#include <algorithm>
#include <cassert>

namespace szlg {

namespace {

// A rhyme group of at most this many verses is counted pair by pair; a larger one through its
// counts of each genre mask, which cost the same however many verses share the rhyme.
constexpr std::size_t MalaGrupa = 8;

// One cell for each mask from 0 to 31.
constexpr std::size_t LiczbaMasek = WszystkieGatunki + 1;

}  // namespace

TPrzegladBazy::TPrzegladBazy(const TTabelaWersow& baza)
{
    const int n = baza.liczbaWersow();
    idSlotu_.resize(static_cast<std::size_t>(n));
    wersy_.resize(static_cast<std::size_t>(n));
    rymy_.rezerwuj(static_cast<std::size_t>(n));
    teksty_.rezerwuj(static_cast<std::size_t>(n));
    for (int slot = 1; slot <= n; ++slot) {
        const TWidokWersu w = baza[slot];
        const int i = slot - 1;
        idSlotu_[static_cast<std::size_t>(i)] = i;
        Wers& wers = wersy_[static_cast<std::size_t>(i)];
        wers = {w.Kod, w.Odbiorca, 0, slot};
        rymy_.dolacz(i, KluczRymu(w.Rym));
        teksty_.dolacz(i, KluczWersu(w.Wers));
        policzPokrycie(wers, 1);
    }
    policzPartnerowOdNowa();
}

// A verse alone with its rhyme keeps the 0 partners that the constructor gave it.
void TPrzegladBazy::policzPartnerowOdNowa()
{
    std::vector<int> grupa;
    rymy_.dlaGrup(2, [&](int pierwszy) {
        grupa.clear();
        for (int i = pierwszy; i >= 0; i = rymy_.nastepny(i))
            grupa.push_back(i);
        if (grupa.size() <= MalaGrupa)
            policzParami(grupa);
        else
            policzPrzezMaski(grupa);
    });
}

// Adds to the counts, so they must start at 0. Each pair is met once, and both its verses gain a
// partner.
void TPrzegladBazy::policzParami(const std::vector<int>& grupa)
{
    for (std::size_t a = 0; a < grupa.size(); ++a) {
        Wers& pierwszy = wersy_[static_cast<std::size_t>(grupa[a])];
        for (std::size_t b = a + 1; b < grupa.size(); ++b) {
            Wers& drugi = wersy_[static_cast<std::size_t>(grupa[b])];
            if (MogaSieRymowac(pierwszy.kod, pierwszy.odbiorca, drugi.kod, drugi.odbiorca)) {
                ++pierwszy.partnerzy;
                ++drugi.partnerzy;
            }
        }
    }
}

// For each audience, the verses whose genres lie within each set of genres (sums over subsets):
// the verses that share no genre with a mask are those within its complement.
void TPrzegladBazy::policzPrzezMaski(const std::vector<int>& grupa)
{
    std::array<std::array<int, LiczbaMasek>, 3> wZbiorze{};
    std::array<int, 3> razem{};
    for (const int i : grupa) {
        const Wers& w = wersy_[static_cast<std::size_t>(i)];
        assert(w.odbiorca <= OdbiorcaKobieta);  // a load and the window give no other audience
        // Bits above the five genres are dropped, as in MajaWspolnyGatunek, which also keeps the
        // index below LiczbaMasek.
        ++wZbiorze[w.odbiorca][w.kod & WszystkieGatunki];
        ++razem[w.odbiorca];
    }
    // Each pass adds the sets that lack one bit. With one verse each of masks 1, 2 and 3, cell 3
    // starts at 1, gains cell 2 for bit 1 and cell 1 for bit 2, and ends at 3.
    for (auto& odbiorcy : wZbiorze)
        for (std::size_t bit = 1; bit < LiczbaMasek; bit <<= 1)
            for (std::size_t zbior = 0; zbior < LiczbaMasek; ++zbior)
                if (zbior & bit)
                    odbiorcy[zbior] += odbiorcy[zbior ^ bit];
    for (const int i : grupa) {
        Wers& w = wersy_[static_cast<std::size_t>(i)];
        // For mask 24 this is 7: a verse whose genres lie within 7 shares none with it.
        const std::size_t obce = ~w.kod & WszystkieGatunki;
        // A verse with a genre is counted in the sum below and must be taken out. One without any
        // has 31 as its complement, so its sum is 0 already.
        int suma = MogaSieRymowac(w.kod, w.odbiorca, w.kod, w.odbiorca) ? -1 : 0;  // not its own partner
        for (std::uint8_t o = 0; o < razem.size(); ++o)
            if (TenSamSpiewak(w.odbiorca, o))
                suma += razem[o] - wZbiorze[o][obce];
        w.partnerzy = suma;
    }
}

// Compares keys, not texts, so a change of letter case or of extra spaces costs no recount.
void TPrzegladBazy::zmieniony(int slot, const TWidokWersu& wers)
{
    const int i = id(slot);
    const Wers& w = wersy_[static_cast<std::size_t>(i)];
    if (w.kod == wers.Kod && w.odbiorca == wers.Odbiorca && rymy_.klucz(i) == KluczRymu(wers.Rym)
        && teksty_.klucz(i) == KluczWersu(wers.Wers))
        return;
    // Must come before dodaj, while the entry still holds the old mask and audience that its
    // partners were counted by.
    odejmij(i);
    dodaj(i, wers);
}

void TPrzegladBazy::wstawiony(int slot, const TWidokWersu& wers)
{
    assert(slot >= 1 && slot <= liczbaWersow() + 1);
    const int i = nowyId();
    idSlotu_.insert(idSlotu_.begin() + (slot - 1), i);
    // Also gives the new verse its slot, which dodaj does not set; a reused id still carries an
    // old one.
    ponumerujOd(slot);
    dodaj(i, wers);
}

void TPrzegladBazy::usuniety(int slot)
{
    const int i = id(slot);
    odejmij(i);
    idSlotu_.erase(idSlotu_.begin() + (slot - 1));
    ponumerujOd(slot);
    // Given back only after the verse has left its groups, since the next insertion may take the
    // id at once.
    wolne_.push_back(i);
}

// Takes a freed id before making a new one, so wersy_ grows no larger than the most verses held at
// once.
int TPrzegladBazy::nowyId()
{
    if (wolne_.empty()) {
        wersy_.emplace_back();
        return static_cast<int>(wersy_.size() - 1);
    }
    const int i = wolne_.back();
    wolne_.pop_back();
    return i;
}

void TPrzegladBazy::ponumerujOd(int slot)
{
    for (int s = slot; s <= liczbaWersow(); ++s)
        wersy_[static_cast<std::size_t>(id(s))].slot = s;
}

// Expects an id that is in no group. Its count is built from 0 while each partner found gains one.
void TPrzegladBazy::dodaj(int i, const TWidokWersu& wers)
{
    Wers& w = wersy_[static_cast<std::size_t>(i)];
    w.kod = wers.Kod;
    w.odbiorca = wers.Odbiorca;
    w.partnerzy = 0;
    rymy_.dolacz(i, KluczRymu(wers.Rym));
    rymy_.dlaInnych(i, [&](int inny) {
        Wers& drugi = wersy_[static_cast<std::size_t>(inny)];
        if (MogaSieRymowac(w.kod, w.odbiorca, drugi.kod, drugi.odbiorca)) {
            ++drugi.partnerzy;
            ++w.partnerzy;
        }
    });
    teksty_.dolacz(i, KluczWersu(wers.Wers));
    policzPokrycie(w, 1);
}

// Undoes dodaj. The rhyme group is walked before the id leaves it, as the partners could not be
// reached afterwards.
void TPrzegladBazy::odejmij(int i)
{
    Wers& w = wersy_[static_cast<std::size_t>(i)];
    rymy_.dlaInnych(i, [&](int inny) {
        Wers& drugi = wersy_[static_cast<std::size_t>(inny)];
        if (MogaSieRymowac(w.kod, w.odbiorca, drugi.kod, drugi.odbiorca))
            --drugi.partnerzy;
    });
    rymy_.odlacz(i);
    teksty_.odlacz(i);
    policzPokrycie(w, -1);
    w.partnerzy = 0;
}

// Called with 1 to add a verse and -1 to take it away. A verse of mask 24 counts under both
// DiscoPolo and BoysBand.
void TPrzegladBazy::policzPokrycie(const Wers& w, int o)
{
    // An audience without a column is passed over both ways, so the counts stay balanced.
    if (w.odbiorca >= pokrycie_[0].size())
        return;
    for (std::size_t g = 0; g < Gatunki.size(); ++g)
        if (w.kod & Gatunki[g].bit)
            pokrycie_[g][w.odbiorca] += o;
}

std::vector<int> TPrzegladBazy::partnerzy(int slot) const
{
    const int i = id(slot);
    const Wers& w = wersy_[static_cast<std::size_t>(i)];
    std::vector<int> sloty;
    rymy_.dlaInnych(i, [&](int inny) {
        const Wers& drugi = wersy_[static_cast<std::size_t>(inny)];
        if (MogaSieRymowac(w.kod, w.odbiorca, drugi.kod, drugi.odbiorca))
            sloty.push_back(drugi.slot);
    });
    // The group is linked by id, which says nothing about the order of slots.
    std::ranges::sort(sloty);
    return sloty;
}

std::vector<int> TPrzegladBazy::slotyGrupy(const TGrupyRowne& grupy, int i) const
{
    std::vector<int> sloty{wersy_[static_cast<std::size_t>(i)].slot};
    grupy.dlaInnych(i, [&](int inny) { sloty.push_back(wersy_[static_cast<std::size_t>(inny)].slot); });
    std::ranges::sort(sloty);
    return sloty;
}

std::vector<int> TPrzegladBazy::powtorzenia(int slot) const
{
    return powtorzony(slot) ? slotyGrupy(teksty_, id(slot)) : std::vector<int>();
}

std::vector<int> TPrzegladBazy::sieroty() const
{
    std::vector<int> sloty;
    for (int slot = 1; slot <= liczbaWersow(); ++slot)
        if (liczbaPartnerow(slot) == 0)
            sloty.push_back(slot);
    return sloty;
}

std::vector<std::vector<int>> TPrzegladBazy::grupyPowtorzen() const
{
    std::vector<std::vector<int>> grupy;
    teksty_.dlaGrup(2, [&](int pierwszy) { grupy.push_back(slotyGrupy(teksty_, pierwszy)); });
    // Each group is sorted and holds at least its own first verse, so front() exists and is its
    // lowest slot.
    std::ranges::sort(grupy, {}, [](const std::vector<int>& g) { return g.front(); });
    return grupy;
}

// Counted in a vector first: a map's node for each of 5000 verses would cost more than the rest.
std::map<int, int> TPrzegladBazy::rozkladPartnerow() const
{
    // Indexed by number of partners: counts 0, 2, 2, 2 give {1, 0, 3}, and the map then holds 0
    // with 1 and 2 with 3.
    std::vector<int> ile;
    for (int slot = 1; slot <= liczbaWersow(); ++slot) {
        const auto partnerzy = static_cast<std::size_t>(liczbaPartnerow(slot));
        if (partnerzy >= ile.size())
            ile.resize(partnerzy + 1);
        ++ile[partnerzy];
    }
    std::map<int, int> rozklad;
    for (std::size_t partnerzy = 0; partnerzy < ile.size(); ++partnerzy)
        if (ile[partnerzy] > 0)
            rozklad.emplace(static_cast<int>(partnerzy), ile[partnerzy]);
    return rozklad;
}

}  // namespace szlg
