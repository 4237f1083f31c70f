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

}  // namespace
}  // namespace szlg
