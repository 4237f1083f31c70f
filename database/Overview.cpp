#include "Overview.h"

#include "Matching.h"

#include <algorithm>
#include <cassert>

namespace szlg {

namespace {

// Verses alike for partnering: the same five genres and the same audience.
constexpr int LiczbaKlas = 32 * 3;

// A load and the window give audiences 0 to 2 only.
int klasa(std::uint8_t kod, std::uint8_t odbiorca)
{
    assert(odbiorca <= OdbiorcaKobieta);
    return (kod & WszystkieGatunki) * 3 + odbiorca;
}

constexpr std::array<std::array<bool, LiczbaKlas>, LiczbaKlas> zgodneKlasy()
{
    std::array<std::array<bool, LiczbaKlas>, LiczbaKlas> zgodne{};
    for (int a = 0; a < LiczbaKlas; ++a)
        for (int b = 0; b < LiczbaKlas; ++b)
            zgodne[a][b] = MogaSieRymowac(static_cast<std::uint8_t>(a / 3), static_cast<std::uint8_t>(a % 3),
                                          static_cast<std::uint8_t>(b / 3), static_cast<std::uint8_t>(b % 3));
    return zgodne;
}

constexpr auto ZgodneKlasy = zgodneKlasy();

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

// Group by group, through the number of its verses of each genre mask and audience, so that a
// group of many verses alike costs no more than a few.
void TPrzegladBazy::policzPartnerowOdNowa()
{
    std::array<int, LiczbaKlas> ile{};
    std::vector<int> klasy;
    rymy_.dlaGrup(2, [&](int pierwszy) {
        klasy.clear();
        for (int i = pierwszy; i >= 0; i = rymy_.nastepny(i)) {
            const Wers& w = wersy_[static_cast<std::size_t>(i)];
            const int k = klasa(w.kod, w.odbiorca);
            if (ile[static_cast<std::size_t>(k)]++ == 0)
                klasy.push_back(k);
        }
        std::array<int, LiczbaKlas> partnerzy{};
        for (const int a : klasy) {
            int suma = ZgodneKlasy[a][a] ? -1 : 0;  // not its own partner
            for (const int b : klasy)
                if (ZgodneKlasy[a][b])
                    suma += ile[static_cast<std::size_t>(b)];
            partnerzy[static_cast<std::size_t>(a)] = suma;
        }
        for (int i = pierwszy; i >= 0; i = rymy_.nastepny(i)) {
            Wers& w = wersy_[static_cast<std::size_t>(i)];
            w.partnerzy = partnerzy[static_cast<std::size_t>(klasa(w.kod, w.odbiorca))];
        }
        for (const int k : klasy)
            ile[static_cast<std::size_t>(k)] = 0;
    });
}

void TPrzegladBazy::zmieniony(int slot, const TWidokWersu& wers)
{
    const int i = id(slot);
    const Wers& w = wersy_[static_cast<std::size_t>(i)];
    if (w.kod == wers.Kod && w.odbiorca == wers.Odbiorca && rymy_.klucz(i) == KluczRymu(wers.Rym)
        && teksty_.klucz(i) == KluczWersu(wers.Wers))
        return;
    odejmij(i);
    dodaj(i, wers);
}

void TPrzegladBazy::wstawiony(int slot, const TWidokWersu& wers)
{
    assert(slot >= 1 && slot <= liczbaWersow() + 1);
    const int i = nowyId();
    idSlotu_.insert(idSlotu_.begin() + (slot - 1), i);
    ponumerujOd(slot);
    dodaj(i, wers);
}

void TPrzegladBazy::usuniety(int slot)
{
    const int i = id(slot);
    odejmij(i);
    idSlotu_.erase(idSlotu_.begin() + (slot - 1));
    ponumerujOd(slot);
    wolne_.push_back(i);
}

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

void TPrzegladBazy::policzPokrycie(const Wers& w, int o)
{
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
    std::ranges::sort(grupy, {}, [](const std::vector<int>& g) { return g.front(); });
    return grupy;
}

std::map<int, int> TPrzegladBazy::rozkladPartnerow() const
{
    std::map<int, int> rozklad;
    for (int slot = 1; slot <= liczbaWersow(); ++slot)
        ++rozklad[liczbaPartnerow(slot)];
    return rozklad;
}

}  // namespace szlg
