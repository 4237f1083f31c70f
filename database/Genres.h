#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace szlg {

// One genre: its bit in the genre mask and its name in szlg's output.
struct TGatunek {
    std::uint8_t bit;
    std::string_view nazwa;
};

// The five genres, the heaviest bit first: the order in which the window and szlg show them.
inline constexpr std::array<TGatunek, 5> Gatunki = {{
    {16, "DiscoPolo"},
    {8, "BoysBand"},
    {4, "Dance/Sexy"},
    {2, "Country&Western"},
    {1, "Muzyka biesiadna"},
}};

inline constexpr std::uint8_t WszystkieGatunki = 31;

// The genre mask that the five boxes can show for a record: 31 and above show all five.
constexpr std::uint8_t MaskaPokazana(std::uint8_t kod)
{
    return kod >= WszystkieGatunki ? WszystkieGatunki : kod;
}

}  // namespace szlg
