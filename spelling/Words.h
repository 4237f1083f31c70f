#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace szlg {

// A word of a text, by its place in the text's Windows-1250 bytes.
struct TSlowo {
    std::size_t poczatek;
    std::size_t dlugosc;

    friend bool operator==(const TSlowo&, const TSlowo&) = default;
};

// The words worth checking in a Windows-1250 text: runs of the code page's letters, with the
// hyphens and apostrophes between two letters inside them ("biało-czerwony", "rock'n'roll").
// A run that holds a digit ("2-gi", "100") is a number, and a single letter a word that no
// dictionary lacks; both are left out.
std::vector<TSlowo> slowaTekstu(std::string_view tekst);

}  // namespace szlg
