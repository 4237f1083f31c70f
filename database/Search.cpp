/*
 * Finds the next verse that holds a given text, whatever the case of its letters. TSzukanie folds
 * the pattern once, when it is built, and folds the searched text letter by letter while
 * comparing. ZnajdzWers steps through the table and asks pasuje about each verse until one
 * matches.
 */
#include "Search.h"

#include "Cp1250Case.h"

#include <algorithm>
#include <cassert>

namespace szlg {

namespace {

unsigned char small(char c)
{
    return smallLetterCp1250(static_cast<unsigned char>(c));
}

}  // namespace

TSzukanie::TSzukanie(std::string_view tekst, bool wWersie, bool wRymie) : wWersie_(wWersie), wRymie_(wRymie)
{
    wzorzec_.reserve(tekst.size());
    for (const char c : tekst)
        wzorzec_ += static_cast<char>(small(c));
}

bool TSzukanie::zawiera(std::string_view tekst) const
{
    const auto sameLetter = [](char inText, char inPattern) {
        return small(inText) == static_cast<unsigned char>(inPattern);
    };
    // An empty pattern is found in any text, but pasuje still needs at least one of the two fields
    // chosen.
    return wzorzec_.empty()
           || std::search(tekst.begin(), tekst.end(), wzorzec_.begin(), wzorzec_.end(), sameLetter) != tekst.end();
}

bool TSzukanie::pasuje(const TWidokWersu& wers) const
{
    return (wWersie_ && zawiera(wers.Wers)) || (wRymie_ && zawiera(wers.Rym));
}

std::optional<TZnaleziony> ZnajdzWers(const TTabelaWersow& baza, int od, Kierunek kierunek, const TSzukanie& szukanie)
{
    const int wersy = baza.liczbaWersow();
    assert(od >= 1 && od <= wersy);
    const int krok = kierunek == Kierunek::Dalej ? 1 : -1;
    bool wokol = false;
    int slot = od;
    // With 5 verses, od = 4 and Dalej, the slots tried are 5, 1, 2, 3, 4: od comes last, and a hit
    // from slot 1 on has wokol set.
    for (int i = 0; i < wersy; ++i) {
        slot += krok;
        if (slot < 1 || slot > wersy) {
            slot = krok > 0 ? 1 : wersy;
            wokol = true;
        }
        if (szukanie.pasuje(baza[slot]))
            return TZnaleziony{slot, wokol};
    }
    return std::nullopt;
}

}  // namespace szlg
