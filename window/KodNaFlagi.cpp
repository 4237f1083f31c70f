/*
 * Takes the weights 16 to 1 off the mask, largest first: 20 leaves 4 and gives "10100".
 */
#include "KodNaFlagi.h"

#include <array>

void KodNaFlagi(std::uint8_t kod, std::string& flagi)
{
    constexpr std::array<int, 5> wagi = {16, 8, 4, 2, 1};
    flagi.assign(wagi.size(), '0');
    int reszta = kod;
    for (std::size_t i = 0; i < wagi.size(); ++i) {
        if (reszta >= wagi[i]) {
            flagi[i] = '1';
            reszta -= wagi[i];
        }
    }
}
