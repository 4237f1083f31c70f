/*
 * Feeds affix text to czytajAfiksy and checks which files it takes and what it makes of them. One
 * shared text that parses is extended in two ways: with lines that must not matter, where the
 * resulting suffixes and prefixes are examined, and with lines that must make the whole read come
 * back empty.
 */
#include "AffixFile.h"

#include <gtest/gtest.h>

#include <string>

namespace szlg {
namespace {

// It has to parse by itself, or the refusals below would prove nothing about the added line. Its
// two rules turn "dobre" into "dobrych" and "głupie" into "głupiech".
const std::string Plain = "SET ISO8859-2\nSFX a Y 2\nSFX a e ych [^i]e\nSFX a 0 ch ie\n";

TEST(AffixFileTest, TakesPlainAffixesAndPassesOverWhatSteersSuggestions)
{
    const auto afiksy = czytajAfiksy(
        "# ours\n" + Plain + "TRY abc\nREP 1\nREP ch h\nMAP 1\nMAP aą\n\nKEY qwe\nPFX b N 1\nPFX b 0 nie .\n");
    ASSERT_TRUE(afiksy);
    EXPECT_EQ(afiksy->kodowanie, "ISO8859-2");
    ASSERT_EQ(afiksy->przyrostki.size(), 2u);
    const TAfiks& ych = afiksy->przyrostki[0];
    EXPECT_EQ(ych.flaga, 'a');
    EXPECT_TRUE(ych.laczy);
    EXPECT_EQ(ych.odcinane, "e");
    EXPECT_EQ(ych.dodawane, "ych");
    // One set of letters per place of the condition, so "[^i]e" gives two: anything but "i", then
    // only "e".
    ASSERT_EQ(ych.warunek.size(), 2u);
    EXPECT_FALSE(ych.warunek[0].test('i'));
    EXPECT_TRUE(ych.warunek[0].test('z'));
    EXPECT_TRUE(ych.warunek[1].test('e'));
    EXPECT_EQ(ych.warunek[1].count(), 1u);
    ASSERT_EQ(afiksy->przedrostki.size(), 1u);
    EXPECT_FALSE(afiksy->przedrostki[0].laczy);
    // A "0" in the file is read as nothing to cut, and the condition "." as no condition at all.
    EXPECT_TRUE(afiksy->przedrostki[0].odcinane.empty());
    EXPECT_TRUE(afiksy->przedrostki[0].warunek.empty());
}

TEST(AffixFileTest, RefusesWhatChangesWhetherAWordIsKnownBeyondPlainAffixes)
{
    // Some of these are options and others are broken blocks: a count of 2 with one rule, the flag
    // "a" used a second time, an unclosed bracket, a missing condition, a flag of two letters, a
    // rule under the wrong heading.
    for (const char* extra : {
             "COMPOUNDFLAG X\n",
             "FLAG long\n",
             "NEEDAFFIX X\n",
             "FORBIDDENWORD X\n",
             "KEEPCASE X\n",
             "BREAK 1\nBREAK -\n",
             "IGNORE a\n",
             "ONLYINCOMPOUND X\n",
             "AF 1\nAF ab\n",
             "ICONV 1\nICONV a b\n",
             "CHECKSHARPS\n",
             "LANG hu_HU\n",
             "SFX c Y 1\nSFX c 0 a/b .\n",
             "SFX c Y 2\nSFX c 0 a .\n",
             "SFX a Y 1\nSFX a 0 b .\n",
             "SFX c Y 1\nSFX c 0 a [ab\n",
             "SFX c Y 1\nSFX c 0 a\n",
             "SFX cd Y 1\nSFX cd 0 a .\n",
             "SFX c X 1\nSFX c 0 a .\n",
             "SFX c Y 1\nPFX c 0 a .\n",
         })
        EXPECT_FALSE(czytajAfiksy(Plain + extra)) << extra;
}

}  // namespace
}  // namespace szlg
