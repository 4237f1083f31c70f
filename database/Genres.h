#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace szlg {

// One genre: its bit in the genre mask, its name in szlg's output, and the box that shows it in
// the editor's window, with the box's caption (UTF-8, "&" before the accelerator letter).
struct TGatunek {
    std::uint8_t bit;
    std::string_view nazwa;
    std::string_view kontrolka;
    std::string_view podpis;
};

// The five genres in the order of their boxes, the heaviest bit first.
inline constexpr std::array<TGatunek, 5> Gatunki = {{
    {16, "DiscoPolo", "CheckBox1", "&DiscoPolo"},
    {8, "BoysBand", "CheckBox2", "&BoysBand"},
    {4, "Dance/Sexy", "CheckBox3", "Dance/&Sexy"},
    {2, "Country&Western", "CheckBox4", "&Country&&Western"},
    {1, "Muzyka biesiadna", "CheckBox5", "M&uzyka biesiadna"},
}};

inline constexpr std::uint8_t WszystkieGatunki = 31;

// The genre mask that the five boxes can show for a record: 31 and above show all five.
constexpr std::uint8_t MaskaPokazana(std::uint8_t kod)
{
    return kod >= WszystkieGatunki ? WszystkieGatunki : kod;
}

}  // namespace szlg
