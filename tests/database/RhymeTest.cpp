#include "Rhyme.h"

#include <gtest/gtest.h>

namespace szlg {
namespace {

struct RhymeCase {
    const char* wers;
    const char* rym;
};

void PrintTo(const RhymeCase& c, std::ostream* os)
{
    *os << testing::PrintToString(std::string(c.wers));
}

class RhymeDerivation : public testing::TestWithParam<RhymeCase> {};

TEST_P(RhymeDerivation, takesTheLastWordsEnding)
{
    EXPECT_EQ(WyznaczRym(GetParam().wers).view(), GetParam().rym) << GetParam().wers;
}

// Polish letters in Windows-1250: \xB9 ą, \xF1 ń, \xB3 ł, \xF3 ó, \xBF ż, \xEA ę, \xAF Ż.
INSTANTIATE_TEST_SUITE_P(
    Verses, RhymeDerivation,
    testing::Values(RhymeCase{"Ala ma kota", "ota"}, RhymeCase{"kotek", "ote"}, RhymeCase{"dom", "do"},
                    RhymeCase{"Ala ma strach", "stra"},
                    RhymeCase{"Ona ta\xF1"
                              "czy",
                              "a\xF1"
                              "czy"},
                    RhymeCase{"Zosia!", "ia"}, RhymeCase{"ziemia", "ia"}, RhymeCase{"\xB3\xF3\xBFko", "\xF3\xBFko"},
                    RhymeCase{"Kochaj mnie", "ie"}, RhymeCase{"raz, dwa, trzy", "trzy"}, RhymeCase{"xyz", "xy"},
                    RhymeCase{"a", "a"}, RhymeCase{"Ale", "ale"}, RhymeCase{"kOTa", "kota"},
                    RhymeCase{"\xAF\xF3\xB3w", "\xAF\xF3"}, RhymeCase{"KOTA", ""}, RhymeCase{"Brr", ""},
                    RhymeCase{"o123456789a", "o123456789"}, RhymeCase{"Ala ma kota ", ""}, RhymeCase{"", ""},
                    RhymeCase{"Ala ma psst", ""}, RhymeCase{"kota\tkot", "a\tko"}, RhymeCase{"xe|ba", "ba"},
                    RhymeCase{"abc|", ""}, RhymeCase{"\xEA\xB9", "\xEA\xB9"}, RhymeCase{"\xCA\xA5X", ""}));

// Lower-casing takes exactly 'A' to 'Z': both ends change, the bytes beside them ('@', '[', and
// '`', '{' beside 'a' to 'z') stay, and so does every capital of Windows-1250 beyond A to Z.
// Capitals are no vowels: in a word with one vowel they are taken as written, before it.
// \xA5 Ą, \xC6 Ć, \xCA Ę, \xA3 Ł, \xD1 Ń, \xD3 Ó, \x8C Ś, \x8F Ź, \xAF Ż; \x8A Š, \x8D Ť, \x8E Ž,
// \xC0 Ŕ, \xC1 Á, \xC4 Ä, \xC8 Č, \xDE Ţ, \xBC Ľ.
INSTANTIATE_TEST_SUITE_P(CaseOfLetters, RhymeDerivation,
                         testing::Values(RhymeCase{"Aa", "aa"}, RhymeCase{"Za", "za"}, RhymeCase{"@a", "@a"},
                                         RhymeCase{"[a", "[a"}, RhymeCase{"`a", "`a"}, RhymeCase{"{a", "{a"},
                                         RhymeCase{"BMYa", "bmya"},
                                         RhymeCase{"\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF"
                                                   "a",
                                                   "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF"
                                                   "a"},
                                         RhymeCase{"\x8A\x8D\x8E\xC0\xC1\xC4\xC8\xDE\xBC"
                                                   "a",
                                                   "\x8A\x8D\x8E\xC0\xC1\xC4\xC8\xDE\xBC"
                                                   "a"}));

}  // namespace
}  // namespace szlg
