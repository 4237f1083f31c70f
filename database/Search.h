#pragma once

#include "VerseTable.h"

#include <optional>
#include <string>
#include <string_view>

namespace szlg {

// What the user looks for: a Windows-1250 text inside the verse, the rhyme or either, whatever
// the case of its letters.
class TSzukanie {
public:
    TSzukanie(std::string_view tekst, bool wWersie, bool wRymie);

    bool pasuje(const TWidokWersu& wers) const;

private:
    bool zawiera(std::string_view tekst) const;

    std::string wzorzec_;  // in small letters
    bool wWersie_;
    bool wRymie_;
};

enum class Kierunek { Dalej, Wstecz };

struct TZnaleziony {
    int slot;
    bool wokol;  // the search went past the last verse (going back: the first) to get there
};

// The first verse after `od` (going back: before it) that matches, going on from the other end
// of the table and round to `od` itself; nothing when no verse matches. `od` is a verse's slot.
std::optional<TZnaleziony> ZnajdzWers(const TTabelaWersow& baza, int od, Kierunek kierunek, const TSzukanie& szukanie);

}  // namespace szlg
