#pragma once

#include "VerseTable.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace szlg {

// What makes two verses rhyme partners and two verses the same verse: the one home of these
// rules, which the window's list and `szlg stats` share.

// The text in small letters, Polish ones too, byte for byte: as the find compares texts.
std::string MaleLitery(std::string_view tekst);

// A rhyme as partners compare it: in small letters, Polish ones too, as the find compares.
// Empty for an empty rhyme, which rhymes with nothing.
std::string KluczRymu(std::string_view rym);

// A verse text as duplicates compare it: in small letters, without leading and trailing spaces,
// every run of spaces within as one. Empty for a verse of spaces only, which duplicates nothing.
std::string KluczWersu(std::string_view wers);

// Whether the two masks share at least one of the five genres.
constexpr bool MajaWspolnyGatunek(std::uint8_t kodA, std::uint8_t kodB)
{
    return (kodA & kodB & WszystkieGatunki) != 0;
}

// Whether one singer can sing both: the same audience, or either of them for both.
constexpr bool TenSamSpiewak(std::uint8_t odbiorcaA, std::uint8_t odbiorcaB)
{
    return odbiorcaA == odbiorcaB || odbiorcaA == OdbiorcaOboje || odbiorcaB == OdbiorcaOboje;
}

// Whether verses of these genres and audiences may pair when their rhymes are the same.
constexpr bool MogaSieRymowac(std::uint8_t kodA, std::uint8_t odbiorcaA, std::uint8_t kodB, std::uint8_t odbiorcaB)
{
    return MajaWspolnyGatunek(kodA, kodB) && TenSamSpiewak(odbiorcaA, odbiorcaB);
}

// Whether two verses are rhyme partners: their rhymes the same and not empty, whatever the
// case of their letters, a genre in common, and one singer for both.
bool SaPartnerami(const TWidokWersu& a, const TWidokWersu& b);

}  // namespace szlg
