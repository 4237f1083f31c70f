/*
 * Derives a rhyme by walking the last word of a verse backwards and putting the bytes it keeps in
 * front of one another.
 */
#include "Rhyme.h"

namespace szlg {

namespace {

bool jestSamogloska(unsigned char c)
{
    switch (c) {
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
    case 'y':
    case 0xB9:  // ą
    case 0xEA:  // ę
    case 0xF3:  // ó
        return true;
    default: return false;
    }
}

bool konczySlowo(unsigned char c)
{
    return c == ' ' || c == '|';
}

}  // namespace

// For "kochana" the walk takes a, n, a, passes over h and c and stops at o, giving "ana"; for
// "dom" it skips the m and gives "do".
ShortString<DlugoscRymu> WyznaczRym(std::string_view wers)
{
    ShortString<DlugoscRymu> rym;
    int samogloski = 0;
    bool bylaSamogloska = false;
    for (auto it = wers.rbegin(); it != wers.rend(); ++it) {
        // Where char is signed, 0xB9 would be negative without the cast and miss its case label.
        const auto c = static_cast<unsigned char>(*it);
        if (konczySlowo(c))
            break;
        if (jestSamogloska(c)) {
            ++samogloski;
            if (samogloski > 2)
                break;
            bylaSamogloska = true;
            // Once 10 bytes are held, prepend drops the last one, so a long rhyme keeps its
            // beginning.
            rym.prepend(*it);
        } else if (bylaSamogloska && samogloski < 2) {
            rym.prepend(*it);
        }
    }
    for (std::size_t i = 0; i < rym.size(); ++i) {
        char& c = rym.data()[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
    }
    return rym;
}

}  // namespace szlg
