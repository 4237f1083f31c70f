#pragma once

#include "Genres.h"

#include <array>
#include <cstddef>
#include <string_view>

// The box that shows a genre in the window: its object name and its caption (UTF-8, "&" before
// the accelerator letter, "&&" for one "&").
struct TKontrolkaGatunku {
    std::string_view nazwa;
    std::string_view podpis;
};

// One box for each genre, in the order of szlg::Gatunki.
inline constexpr std::array<TKontrolkaGatunku, szlg::Gatunki.size()> KontrolkiGatunkow = {{
    {"CheckBox1", "&DiscoPolo"},
    {"CheckBox2", "&BoysBand"},
    {"CheckBox3", "Dance/&Sexy"},
    {"CheckBox4", "&Country&&Western"},
    {"CheckBox5", "M&uzyka biesiadna"},
}};

// The two tables pair by position: each caption, read without its accelerator marks, is the
// name of the genre at the same place.
constexpr bool podpisyZgodneZGatunkami()
{
    for (std::size_t i = 0; i < KontrolkiGatunkow.size(); ++i) {
        const std::string_view podpis = KontrolkiGatunkow[i].podpis;
        const std::string_view nazwa = szlg::Gatunki[i].nazwa;
        std::size_t n = 0;
        for (std::size_t j = 0; j < podpis.size(); ++j) {
            if (podpis[j] == '&' && ++j == podpis.size())
                return false;
            if (n == nazwa.size() || nazwa[n++] != podpis[j])
                return false;
        }
        if (n != nazwa.size())
            return false;
    }
    return true;
}
static_assert(podpisyZgodneZGatunkami());
