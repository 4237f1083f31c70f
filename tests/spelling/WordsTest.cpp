/*
 * Checks how slowaTekstu cuts Windows-1250 text into words. It returns places, each a start and a
 * length, and the helper cuts the text by them so that the table compares strings.
 */
#include "Words.h"
#include "Cp1250Words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace szlg {
namespace {

using test::cp1250;

std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> found;
    for (const TSlowo& slowo : slowaTekstu(text))
        found.push_back(text.substr(slowo.poczatek, slowo.dlugosc));
    return found;
}

struct Case {
    const char* text;  // UTF-8, tested as Windows-1250
    std::vector<const char*> words;
};

TEST(WordsTest, SplitsAsPolishTextIsWritten)
{
    // A lone letter is no word, so a- gives nothing. Hyphens and apostrophes count only between
    // letters, and a run with a digit in it goes as a whole: 2-gim leaves no gim behind.
    const Case cases[] = {
        {"Kochm cię nocą", {"Kochm", "cię", "nocą"}},
        {"Żółw, źdźbło i łąka!", {"Żółw", "źdźbło", "łąka"}},
        {"ŚĆŃĘĄ ŁÓŹŻ ščř ŕĺ ß", {"ŚĆŃĘĄ", "ŁÓŹŻ", "ščř", "ŕĺ"}},
        {"biało-czerwony sztandar", {"biało-czerwony", "sztandar"}},
        {"rock'n'roll i rock’n’roll", {"rock'n'roll", "rock’n’roll"}},
        {"-tak- 'nie' --razem-- a-", {"tak", "nie", "razem"}},
        {"w 2-gim roku 1999 r2d2 ok", {"roku", "ok"}},
        {"a i o u w z", {}},
        {"ala|ma|kota", {"ala", "ma", "kota"}},
        {"Ala\tma\u00A0kota.", {"Ala", "ma", "kota"}},
        {"", {}},
        {"…—„”", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> expected;
        for (const char* word : c.words)
            expected.push_back(cp1250(word));
        EXPECT_EQ(words(cp1250(c.text)), expected) << c.text;
    }
}

TEST(WordsTest, GivesEachWordItsPlace)
{
    // The 3 at offset 7 is passed over, so koty starts at 9.
    EXPECT_EQ(slowaTekstu("Ala ma 3 koty"), (std::vector<TSlowo>{{0, 3}, {4, 2}, {9, 4}}));
}

}  // namespace
}  // namespace szlg
