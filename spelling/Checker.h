#pragma once

#include "AffixFile.h"
#include "LetterCase.h"
#include "StemTable.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace szlg {

enum class TOdpowiedz { Nie, Tak, NieWiadomo };

// Hunspell's check of a word, done over a stem table and plain affixes in ISO 8859-2, so that
// asking needs no Hunspell loaded: the same steps in the same order (the word as written, then
// capitalised, then in small letters; a stem as it is, then with a prefix, a suffix or both;
// then the parts between hyphens). Where Hunspell's answer turns on which of two stems it
// happens to meet first, it says NieWiadomo, and Hunspell itself is to be asked.
class TSprawdzarka {
public:
    TSprawdzarka(TAfiksy afiksy, TTematy tematy);

    TOdpowiedz zna(std::string_view slowo) const;
    // Known from now on as it is written, as Hunspell's add makes it: without affixes.
    void dodaj(std::string_view slowo);

private:
    struct Trafienia {
        bool zwykle = false;
        bool tylkoWersaliki = false;
    };
    using Indeks = std::unordered_map<std::string, std::vector<std::size_t>>;

    TOdpowiedz wSlowniku(std::string_view slowo, bool zWielkiej) const;
    Trafienia zAfiksami(std::string_view slowo) const;
    void zPrzedrostkiem(std::string_view slowo, Trafienia& t) const;
    void zPrzyrostkiem(std::string_view slowo, const TAfiks* przedrostek, Trafienia& t) const;
    TOdpowiedz wedlugPisowni(std::string& slowo, std::size_t kropki) const;
    TOdpowiedz wCzesciach(const std::string& slowo) const;

    TAfiksy afiksy_;
    TTematy tematy_;
    TWielkoscLiter wielkosc_;
    Indeks przedrostki_;  // by what they add
    Indeks przyrostki_;
    std::size_t najdluzszyPrzedrostek_ = 0;
    std::size_t najdluzszyPrzyrostek_ = 0;
    std::unordered_set<std::string> dodane_;
    std::unordered_set<std::string> dodaneTylkoWersaliki_;
};

}  // namespace szlg
