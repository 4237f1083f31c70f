#include "EqualGroups.h"

#include <cassert>

namespace szlg {

void TGrupyRowne::rezerwuj(std::size_t wersy)
{
    grupy_.reserve(wersy);
    ogniwa_.reserve(wersy);
}

void TGrupyRowne::dolacz(int id, std::string klucz)
{
    const auto i = static_cast<std::size_t>(id);
    if (i >= ogniwa_.size())
        ogniwa_.resize(i + 1);
    assert(!ogniwa_[i].grupa);
    if (klucz.empty())
        return;
    auto [miejsce, nowa] = grupy_.try_emplace(std::move(klucz));
    Grupa& g = miejsce->second;
    if (nowa)
        g.klucz = miejsce->first;
    Ogniwo& o = ogniwa_[i];
    o = {&g, g.pierwszy, -1};
    if (g.pierwszy >= 0)
        ogniwa_[static_cast<std::size_t>(g.pierwszy)].poprzedni = id;
    g.pierwszy = id;
    ++g.rozmiar;
}

void TGrupyRowne::odlacz(int id)
{
    Ogniwo& o = ogniwa_[static_cast<std::size_t>(id)];
    Grupa* g = o.grupa;
    if (!g)
        return;
    if (o.poprzedni >= 0)
        ogniwa_[static_cast<std::size_t>(o.poprzedni)].nastepny = o.nastepny;
    else
        g->pierwszy = o.nastepny;
    if (o.nastepny >= 0)
        ogniwa_[static_cast<std::size_t>(o.nastepny)].poprzedni = o.poprzedni;
    o = Ogniwo{};
    if (--g->rozmiar == 0)
        grupy_.erase(std::string(g->klucz));  // a copy: the key goes with its node
}

}  // namespace szlg
