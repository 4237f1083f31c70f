#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace szlg {

// One place of an affix's condition: the bytes it takes ("e", "[^i]", "." for any).
using TZnakiWarunku = std::bitset<256>;

// One line of an affix class: the stem loses `odcinane` at its start (a prefix) or end (a
// suffix) and gains `dodawane` there, when the stem starts or ends as `warunek` says.
struct TAfiks {
    unsigned char flaga = 0;
    bool laczy = false;  // may go with an affix of the other kind on one stem
    std::string odcinane;
    std::string dodawane;
    std::vector<TZnakiWarunku> warunek;
};

// The affixes of a Hunspell affix file, and the character set its words are in.
struct TAfiksy {
    std::string kodowanie;
    std::vector<TAfiks> przedrostki;
    std::vector<TAfiks> przyrostki;
};

// The affix file read as far as knowing a word takes it, when that is all plain affixes of
// one-byte flags: nothing when it asks for more (compounds, forbidden or case-kept words, affixes
// on affixes, flag aliases, characters to ignore, its own break points ...) or is not as Hunspell
// reads it. Lines that only steer suggestions are passed over.
std::optional<TAfiksy> czytajAfiksy(std::string_view tekst);

}  // namespace szlg
