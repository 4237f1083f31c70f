/*
 * Checks replacing text in verses at three levels: a bare string, one verse, and a plan over a
 * whole table. A verse yields either the changed record or a refusal with its reason, and the plan
 * sorts the slots into changes and refusals while leaving the table as it was.
 */
#include "Replace.h"

#include <gtest/gtest.h>

#include <string>

namespace szlg {
namespace {

using Powod = TOdmowaZamiany::Powod;

// Matching ignores case, but the replacement goes in as written. After a match the search goes on
// behind it: in "aaa" the first two letters become "b" and the single "a" left is too short to
// match again.
TEST(ReplaceTest, ReplacesEveryOccurrenceWhateverTheCase)
{
    struct Case {
        const char* text;
        const char* find;
        const char* with;
        const char* expected;
    };
    const Case cases[] = {
        {"Kot i KOT i kot", "kot", "pies", "pies i pies i pies"},
        {"\246wiat \243\271ki", "\263\245k", "L", "\246wiat Li"},  // "Świat Łąki": "łĄk" → "L"
        {"aaa", "aa", "b", "ba"},                                  // left to right, not overlapping
        {"bez niego", "kot", "pies", "bez niego"},
        {"kot", "kot", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZamienWTekscie(c.text, c.find, c.with), c.expected) << c.text;
}

TEST(ReplaceTest, AVerseTakesTheReplacementOnlyWhereItFits)
{
    const std::string ninety(90, 'x');
    // The verse has 87 characters and the rhyme 8, 95 together; turning "ab" into "abcd" makes 89
    // + 8 = 97, over the joint limit of 96 though each part is within its own.
    const std::string marked = "ab" + std::string(85, 'x');  // 95 characters with a rhyme of 8
    struct Case {
        const char* what;
        TWidokWersu wers;
        TZamiana zamiana;
        // Empty means the replacement is to succeed; just then are rym and tekst below compared.
        std::optional<Powod> refused;
        const char* rym = "";
        const char* tekst = "";
    };
    // The two flags of TZamiana select the verse first, then the rhyme. A bar is refused in a
    // rhyme but allowed in a verse, because a saved line uses it to end the rhyme.
    const Case cases[] = {
        {"the verse only", {16, "kot", "Ala ma kota", 0}, {"KOT", "psa", true, false}, {}, "kot", "Ala ma psaa"},
        {"the rhyme only", {16, "kot", "Ala ma kota", 0}, {"kot", "psa", false, true}, {}, "psa", "Ala ma kota"},
        {"both", {16, "kot", "Ala ma kota", 0}, {"kot", "psa", true, true}, {}, "psa", "Ala ma psaa"},
        {"a rhyme over 10", {16, "ota", "a", 0}, {"ota", "otaotaotaota", false, true}, Powod::ZaDlugiRym},
        {"a verse over 100", {16, "", std::string_view(ninety), 0}, {"x", "xx", true, false}, Powod::ZaDlugiWers},
        {"both over 96 together",
         {16, "abcdefgh", std::string_view(marked), 0},
         {"ab", "abcd", true, false},
         Powod::ZaDlugieRymIWers},
        {"a | in the rhyme", {16, "ota", "a", 0}, {"t", "|", false, true}, Powod::KreskaWRymie},
        {"a | in the verse", {16, "ota", "a b", 0}, {" ", "|", true, false}, {}, "ota", "a|b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = ZamienWWersie(c.wers, c.zamiana);
        if (c.refused) {
            ASSERT_TRUE(std::holds_alternative<TOdmowaZamiany>(result));
            EXPECT_EQ(std::get<TOdmowaZamiany>(result).powod, *c.refused);
        } else {
            ASSERT_TRUE(std::holds_alternative<TWersBazy>(result));
            // Each row has code 16 and audience 0, so fixed values here also prove that a
            // replacement leaves both alone.
            EXPECT_EQ(std::get<TWersBazy>(result), (TWersBazy{16, c.rym, c.tekst, 0}));
        }
    }
}

TEST(ReplaceTest, APlanNamesEveryVerseThatRefusesAndChangesNone)
{
    const TBazaWersow baza = ZbudujBaze(
        {}, {{16, "a", "kot", 0}, {16, "b", "pies", 0}, {16, "c", std::string(98, 'k'), 0}, {16, "d", "KOT", 0}});
    // Only verses are searched. Slot 2 has no "k" and so appears in neither list.
    const TPlanZamiany plan = ZaplanujZamiane(baza.Baza, {"k", "kk", true, false});
    ASSERT_EQ(plan.zmiany.size(), 2u);
    EXPECT_EQ(plan.zmiany[0].first, 1);
    EXPECT_EQ(plan.zmiany[0].second.Wers.view(), "kkot");
    EXPECT_EQ(plan.zmiany[1].first, 4);
    EXPECT_EQ(plan.zmiany[1].second.Wers.view(), "kkOT");
    ASSERT_EQ(plan.odmowy.size(), 1u);
    EXPECT_EQ(plan.odmowy[0].first, 3);
    EXPECT_EQ(plan.odmowy[0].second.powod, Powod::ZaDlugiWers);
    // The refusal tells the full length the verse would have had, 98 letters doubled to 196, not
    // the limit it passed.
    EXPECT_EQ(plan.odmowy[0].second.dlugosc, 196u);
    EXPECT_EQ(baza.Baza[1].Wers, "kot");
}

}  // namespace
}  // namespace szlg
