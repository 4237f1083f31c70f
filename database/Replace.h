#pragma once

#include "VerseTable.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace szlg {

// "Zamień": a Windows-1250 text looked for whatever the case of its letters (Polish ones too),
// as the find looks for it, and put in its place, in the verse texts, the rhymes or both.
struct TZamiana {
    std::string szukany;  // not empty
    std::string nowy;
    bool wWersie = true;
    bool wRymie = false;
};

// Why a verse does not take a replacement: the room that the verse fields give (a field's own
// width, and the two together in a saved line), or a "|" that would split the rhyme.
struct TOdmowaZamiany {
    enum class Powod { ZaDlugiWers, ZaDlugiRym, ZaDlugieRymIWers, KreskaWRymie };
    Powod powod;
    std::size_t dlugosc = 0;  // what the replacement would make
    std::size_t miejsce = 0;  // what the field holds
};

// Every occurrence replaced, left to right; the text itself when it holds none.
std::string ZamienWTekscie(std::string_view tekst, std::string_view szukany, std::string_view nowy);

// The verse with the text replaced in its chosen fields, or why it does not take it. A text
// that the file gave longer than the room may stay so, as long as it grows no longer.
std::variant<TWersBazy, TOdmowaZamiany> ZamienWWersie(const TWidokWersu& wers, const TZamiana& zamiana);

// What replacing in every verse would do: the verses changed and those that refuse, by slot.
struct TPlanZamiany {
    std::vector<std::pair<int, TWersBazy>> zmiany;
    std::vector<std::pair<int, TOdmowaZamiany>> odmowy;
};
TPlanZamiany ZaplanujZamiane(const TTabelaWersow& baza, const TZamiana& zamiana);

}  // namespace szlg
