/*
 * Checks the search for a text in the verse table, from single letters up to whole rounds.
 * smallLetterCp1250 is tested on its own first, then TSzukanie against one verse, then ZnajdzWers,
 * which walks the slots with a TSzukanie until one matches. Texts with Polish letters are spelled
 * as CP1250 byte escapes, because the table holds those bytes while this source is UTF-8.
 */
#include "Search.h"

#include "Cp1250Case.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace szlg {
namespace {

TEST(Cp1250Case, polishCapitalsHaveTheirSmallLetters)
{
    // The distance between capital and small letter is not constant: 0x20 for Ć, 0x10 for Ł and
    // 0x14 for Ą, so one fixed offset cannot serve them all.
    const std::pair<unsigned char, unsigned char> pairs[] = {
        {0xA5, 0xB9} /* Ą ą */,
        {0xC6, 0xE6} /* Ć ć */,
        {0xCA, 0xEA} /* Ę ę */,
        {0xA3, 0xB3} /* Ł ł */,
        {0xD1, 0xF1} /* Ń ń */,
        {0xD3, 0xF3} /* Ó ó */,
        {0x8C, 0x9C} /* Ś ś */,
        {0x8F, 0x9F} /* Ź ź */,
        {0xAF, 0xBF} /* Ż ż */,
        {'A', 'a'},
        {'Z', 'z'},
    };
    for (const auto& [capital, small] : pairs) {
        EXPECT_EQ(smallLetterCp1250(capital), small) << int{capital};
        // A small letter must map to itself, otherwise text that is already small would stop
        // matching.
        EXPECT_EQ(smallLetterCp1250(small), small) << int{small};
    }
    // 0x40 and 0x5B lie just outside A to Z and catch a range that is one too wide. 0xD7 and 0xDF
    // lie among the accented capitals but have no small letter here.
    for (const int other : {0x31 /* 1 */, 0x7C /* | */, 0x40 /* @ */, 0x5B /* [ */, 0xD7 /* × */, 0xDF /* ß */,
                            0xB5 /* µ */, 0x80 /* € */})
        EXPECT_EQ(smallLetterCp1250(static_cast<unsigned char>(other)), other) << other;
}

struct Match {
    const char* what;
    const char* tekst;
    // Which parts of the record are looked at; with both false nothing matches, even a text that
    // is present.
    bool wWersie, wRymie;
    bool found;
};

TEST(Search, findsTheTextInTheChosenPartsWhateverTheCase)
{
    // Verse "Wolny jak żółw", rhyme "ółw".
    const TBazaWersow baza = test::loaded("16|\xF3\xB3w|Wolny jak \xBF\xF3\xB3w\r\n");
    const Match cases[] = {
        {"Polish capitals", "\xAF\xD3\xA3W", true, false, true},
        {"mixed case", "wOLNY", true, false, true},
        {"the whole verse", "wolny jak \xBF\xF3\xB3w", true, false, true},
        {"longer than the verse", "wolny jak \xBF\xF3\xB3wie", true, true, false},
        {"in the rhyme only", "\xD3\xA3W", false, true, true},
        {"in the verse, looked for in the rhyme", "jak", false, true, false},
        {"in the rhyme, looked for in neither", "\xF3\xB3w", false, false, false},
        {"a letter without its accent", "zolw", true, true, false},
        {"not there", "kot", true, true, false},
    };
    for (const Match& c : cases) {
        EXPECT_EQ(TSzukanie(c.tekst, c.wWersie, c.wRymie).pasuje(baza.Baza[1]), c.found) << c.what;
    }
}

struct Step {
    int od;
    Kierunek kierunek;
    const char* tekst;
    // No value means that no verse matches.
    std::optional<int> slot;
    // Whether the search passed the end of the table, or its start when going back, before it
    // found the verse.
    bool wokol;
};

TEST(Search, goesOnFromTheOtherEndAndRoundToTheStart)
{
    // Verses 2 and 4 hold "kot", verse 3 "pies"; rhyme "a" everywhere.
    const TBazaWersow baza = test::loaded("00|a|raz\r\n00|a|Kot\r\n00|a|pies\r\n00|a|kotek\r\n00|a|cztery\r\n");
    // The search begins next to the starting slot and tries that slot last. From 4 forward it
    // looks at 5, then 1, then 2, so "kot" is found in 2 after going round. "pies" from 3 comes
    // back to 3 itself.
    const Step steps[] = {
        {1, Kierunek::Dalej, "kot", 2, false},  {2, Kierunek::Dalej, "kot", 4, false},
        {4, Kierunek::Dalej, "kot", 2, true},   {5, Kierunek::Dalej, "kot", 2, true},
        {4, Kierunek::Wstecz, "kot", 2, false}, {2, Kierunek::Wstecz, "kot", 4, true},
        {1, Kierunek::Wstecz, "kot", 4, true},  {3, Kierunek::Dalej, "pies", 3, true},
        {3, Kierunek::Wstecz, "pies", 3, true}, {3, Kierunek::Dalej, "mysz", std::nullopt, false},
    };
    for (const Step& s : steps) {
        const auto found = ZnajdzWers(baza.Baza, s.od, s.kierunek, TSzukanie(s.tekst, true, false));
        SCOPED_TRACE(std::string(s.tekst) + " from " + std::to_string(s.od));
        // Stops the test on a mismatch, so the expected slot below is read only when there is one.
        ASSERT_EQ(found.has_value(), s.slot.has_value());
        if (found) {
            EXPECT_EQ(found->slot, *s.slot);
            EXPECT_EQ(found->wokol, s.wokol);
        }
    }
}

TEST(Search, aSingleVerseIsFoundFromItself)
{
    const TBazaWersow baza = test::loaded("00|a|jedyny\r\n");
    const auto found = ZnajdzWers(baza.Baza, 1, Kierunek::Dalej, TSzukanie("JEDYNY", true, true));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->slot, 1);
    // With no other verse the search returns to its start, which counts as going round.
    EXPECT_TRUE(found->wokol);
}

TEST(Search, editedVersesAreSearchedAsEdited)
{
    TBazaWersow baza = test::loaded("00|a|raz\r\n00|b|dwa\r\n");
    baza.Baza.ustaw(2, TWersBazy{0, "b", "trzy", 0});
    // The loaded bytes held "dwa", but slot 2 was replaced, so the old text must no longer match.
    EXPECT_FALSE(ZnajdzWers(baza.Baza, 1, Kierunek::Dalej, TSzukanie("dwa", true, true)));
    EXPECT_EQ(ZnajdzWers(baza.Baza, 1, Kierunek::Dalej, TSzukanie("trzy", true, true))->slot, 2);
}

}  // namespace
}  // namespace szlg
