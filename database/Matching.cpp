#include "Matching.h"

#include "Cp1250Case.h"

namespace szlg {

namespace {

char small(char c)
{
    return static_cast<char>(smallLetterCp1250(static_cast<unsigned char>(c)));
}

}  // namespace

std::string MaleLitery(std::string_view tekst)
{
    std::string male(tekst.size(), '\0');
    for (std::size_t i = 0; i < tekst.size(); ++i)
        male[i] = small(tekst[i]);
    return male;
}

std::string KluczRymu(std::string_view rym)
{
    return MaleLitery(rym);
}

// Written into a buffer of the verse's size, which the key never outgrows: a full base makes
// one key for each of its verses.
std::string KluczWersu(std::string_view wers)
{
    std::string klucz(wers.size(), '\0');
    char* const poczatek = klucz.data();
    char* koniec = poczatek;
    bool odstep = false;
    for (const char c : wers) {
        if (c == ' ') {
            odstep = koniec != poczatek;
            continue;
        }
        if (odstep)
            *koniec++ = ' ';
        odstep = false;
        *koniec++ = small(c);
    }
    klucz.resize(static_cast<std::size_t>(koniec - poczatek));
    return klucz;
}

bool SaPartnerami(const TWidokWersu& a, const TWidokWersu& b)
{
    return !a.Rym.empty() && MogaSieRymowac(a.Kod, a.Odbiorca, b.Kod, b.Odbiorca)
           && KluczRymu(a.Rym) == KluczRymu(b.Rym);
}

}  // namespace szlg
