/*
 * Builds a record's rhyme by walking its verse backwards and prepending bytes, with the number of
 * vowels met so far deciding which are kept, then lower-cases the result in place.
 */
#include "WyznaczRym.h"

namespace szlg {

namespace {

bool jestSamogloska(unsigned char c)
{
    switch (c) {
    case 'a': case 'e': case 'i': case 'o': case 'u': case 'y':
    case 0xB9:  // ą
    case 0xEA:  // ę
    case 0xF3:  // ó
        return true;
    default:
        return false;
    }
}

bool konczySlowo(unsigned char c) { return c == ' ' || c == '|'; }

}  // namespace

void WyznaczRym(TWersBazy& rekord)
{
    const std::string_view wers = rekord.Wers.view();
    ShortString<DlugoscRymu>& rym = rekord.Rym;
    rym.clear();
    int samogloski = 0;
    bool bylaSamogloska = false;
    for (auto it = wers.rbegin(); it != wers.rend(); ++it) {
        const auto c = static_cast<unsigned char>(*it);
        if (konczySlowo(c))
            break;
        // Consonants after the last vowel and before the second-last one are dropped: "domem"
        // gives "ome", while "kot", with a single vowel, gives "ko".
        if (jestSamogloska(c)) {
            ++samogloski;
            if (samogloski > 2)
                break;
            bylaSamogloska = true;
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
}

}  // namespace szlg
