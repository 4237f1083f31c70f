#include "Cp1250Case.h"

#include <array>
#include <utility>

namespace szlg {

namespace {

// Capital and small letters of the upper half that do not lie 0x20 apart.
constexpr std::pair<unsigned char, unsigned char> ScatteredPairs[] = {
    {0x8A, 0x9A},  // Š š
    {0x8C, 0x9C},  // Ś ś
    {0x8D, 0x9D},  // Ť ť
    {0x8E, 0x9E},  // Ž ž
    {0x8F, 0x9F},  // Ź ź
    {0xA3, 0xB3},  // Ł ł
    {0xA5, 0xB9},  // Ą ą
    {0xAA, 0xBA},  // Ş ş
    {0xAF, 0xBF},  // Ż ż
    {0xBC, 0xBE},  // Ľ ľ
};

constexpr std::array<unsigned char, 256> smallLetters()
{
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[b] = static_cast<unsigned char>(b);
    for (int b = 'A'; b <= 'Z'; ++b)
        table[b] = static_cast<unsigned char>(b + 0x20);
    // 0xC0 Ŕ to 0xDE Ţ have their small letters 0x20 higher; 0xD7 is the multiplication sign.
    for (int b = 0xC0; b <= 0xDE; ++b)
        if (b != 0xD7)
            table[b] = static_cast<unsigned char>(b + 0x20);
    for (const auto& [capital, small] : ScatteredPairs)
        table[capital] = small;
    return table;
}

constexpr std::array<unsigned char, 256> SmallLetters = smallLetters();

}  // namespace

unsigned char smallLetterCp1250(unsigned char byte)
{
    return SmallLetters[byte];
}

}  // namespace szlg
