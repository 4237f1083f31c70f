/*
 * Checks the overview of a verse table: which verses can be partners, which have none, which
 * repeat each other, and how verses spread over genres and audiences. Each test builds a table
 * with ZbudujBaze, constructs a TPrzegladBazy from it and asks by slot, counting from 1. Fixed
 * tables cover the single rules, and seeded random bytes drive a comparison with a separate model.
 * In the tables written here, partners share an equal rhyme and at least one genre, and a man's
 * verse never meets a woman's.
 */
#include "Overview.h"
#include "Matching.h"
#include "OverviewCheck.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace szlg {
namespace {

// Genre bits run downwards against the rows of pokrycie(): 16 is row 0, 4 is row 2 and 1 is row 4.
constexpr std::uint8_t Disco = 16;
constexpr std::uint8_t Boys = 8;
constexpr std::uint8_t Dance = 4;
constexpr std::uint8_t Man = OdbiorcaMezczyzna;
constexpr std::uint8_t Woman = OdbiorcaKobieta;
constexpr std::uint8_t Both = OdbiorcaOboje;

struct SmallBase {
    const char* what;
    std::vector<TWersBazy> verses;
    std::vector<int> partnerCounts;  // by position
    // Groups of slots counted from 1, ascending, so {{1, 2}, {4, 5}} leaves the third verse out as
    // unique.
    std::vector<std::vector<int>> duplicates;
};

// Windows-1250: "ą" 0xB9, "Ą" 0xA5, "ł" 0xB3, "Ł" 0xA3, "ż" 0xBF, "Ż" 0xAF.
const SmallBase SmallBases[] = {
    {"rhymes equal whatever their case",
     {{Disco, "ota", "a", Both}, {Disco, "OTA", "b", Both}, {Disco, "Ota", "c", Both}},
     {2, 2, 2},
     {}},
    {"Polish capitals rhyme with their small letters",
     {{Disco, "\271\263", "a", Both},
      {Disco, "\245\243", "b", Both},
      {Disco, "\277a", "c", Both},
      {Disco, "\257A", "d", Both}},
     {1, 1, 1, 1},
     {}},
    {"a rhyme is compared whole, not as an ending",
     {{Disco, "ota", "a", Both}, {Disco, "kota", "b", Both}},
     {0, 0},
     {}},
    {"no genre in common, no partner",
     {{Disco, "ota", "a", Both}, {Boys, "ota", "b", Both}, {Disco | Boys, "ota", "c", Both}},
     {1, 1, 2},
     {}},
    {"a verse without genres pairs with none", {{0, "ota", "a", Both}, {0, "ota", "b", Both}}, {0, 0}, {}},
    {"a mask beyond the five genres shares only its genres",
     {{32, "ota", "a", Both}, {Disco, "ota", "b", Both}, {32 | Disco, "ota", "c", Both}},
     {0, 1, 1},
     {}},
    {"each pair of audiences",
     {{Dance, "ej", "a", Man}, {Dance, "ej", "b", Man}, {Dance, "ej", "c", Woman}, {Dance, "ej", "d", Both}},
     {2, 2, 1, 3},
     {}},
    {"a man's and a woman's verse never pair", {{Dance, "ej", "a", Man}, {Dance, "ej", "b", Woman}}, {0, 0}, {}},
    {"empty rhymes rhyme with nothing", {{Disco, "", "a", Both}, {Disco, "", "b", Both}}, {0, 0}, {}},
    {"duplicates whatever the case and the spaces",
     {{Disco, "a", "Ala ma kota", Both},
      {Disco, "b", "  ala   MA kota ", Man},
      {Disco, "c", "Ala makota", Both},
      {Disco, "d", "Za\277\363\263\346", Both},
      {Disco, "e", "ZA\257\323\243\306", Both}},
     {0, 0, 0, 0, 0},
     {{1, 2}, {4, 5}}},
    {"empty verses and verses of spaces duplicate nothing",
     {{Disco, "a", "", Both}, {Disco, "b", "   ", Both}},
     {0, 0},
     {}},
    {"no base", {}, {}, {}},
};

TEST(OverviewTest, PartnersOrphansAndDuplicatesOfSmallBases)
{
    for (const SmallBase& base : SmallBases) {
        SCOPED_TRACE(base.what);
        const TBazaWersow baza = ZbudujBaze({}, base.verses);
        const TPrzegladBazy przeglad(baza.Baza);
        std::vector<int> counts;
        std::vector<int> orphans;
        // Slots run from 1 to the count inclusive; for the empty base the loop does not run, and
        // the empty lists must match.
        for (int slot = 1; slot <= przeglad.liczbaWersow(); ++slot) {
            counts.push_back(przeglad.liczbaPartnerow(slot));
            // Orphans are worked out from the counts, so the table above needs no column for them,
            // and sieroty() must agree with liczbaPartnerow().
            if (counts.back() == 0)
                orphans.push_back(slot);
            EXPECT_EQ(przeglad.partnerzy(slot).size(), static_cast<std::size_t>(counts.back()));
        }
        EXPECT_EQ(counts, base.partnerCounts);
        EXPECT_EQ(przeglad.sieroty(), orphans);
        EXPECT_EQ(przeglad.grupyPowtorzen(), base.duplicates);
    }
}

TEST(OverviewTest, PartnersAndDuplicatesAreListedBySlot)
{
    const TBazaWersow baza = ZbudujBaze(
        {}, {{Disco, "ej", "x", Both}, {Disco, "EJ", "y", Man}, {Boys, "ej", "X", Both}, {Disco, "ej", " x", Woman}});
    const TPrzegladBazy przeglad(baza.Baza);
    // Slot 3 has the rhyme but shares no genre with slot 1, so only 2 and 4 are left.
    EXPECT_EQ(przeglad.partnerzy(1), (std::vector<int>{2, 4}));
    EXPECT_EQ(przeglad.partnerzy(2), (std::vector<int>{1}));
    // A verse with copies is listed among them itself, while one without copies gives an empty
    // list, not a list of itself.
    EXPECT_EQ(przeglad.powtorzenia(3), (std::vector<int>{1, 3, 4}));
    EXPECT_TRUE(przeglad.powtorzenia(2).empty());
    // Maps a number of partners to how many verses have it: slot 3 has none, slots 2 and 4 have
    // one each, slot 1 has two.
    EXPECT_EQ(przeglad.rozkladPartnerow(), (std::map<int, int>{{0, 1}, {1, 2}, {2, 1}}));
}

TEST(OverviewTest, CoverageCountsAVerseUnderEachOfItsGenres)
{
    const TBazaWersow baza = ZbudujBaze(
        {}, {{Disco | Dance, "a", "a", Woman}, {Disco, "b", "b", Woman}, {1, "c", "c", Both}, {0, "d", "d", Man}});
    TPrzegladBazy przeglad(baza.Baza);
    TPokrycie expected{};
    expected[0][Woman] = 2;  // DiscoPolo
    expected[2][Woman] = 1;  // Dance/Sexy
    expected[4][Both] = 1;   // Muzyka biesiadna
    EXPECT_EQ(przeglad.pokrycie(), expected);

    // Slot 1 carried both Disco and Dance, so its removal must lower two cells. The table itself
    // stays as built; only the overview is told.
    przeglad.usuniety(1);
    expected[0][Woman] = 1;
    expected[2][Woman] = 0;
    EXPECT_EQ(przeglad.pokrycie(), expected);
}

TEST(OverviewTest, KeysCompareAsTheRulesSay)
{
    EXPECT_EQ(KluczRymu("\245Ota"), "\271ota");
    EXPECT_EQ(KluczWersu("  Ala \t MA  kota  "), "ala \t ma kota");  // only spaces are blanks here
    // Spaces alone give an empty key, the same as an empty verse, and such verses form no group of
    // duplicates.
    EXPECT_EQ(KluczWersu("    "), "");
}

// A model written apart from the program, verse against verse, on random bases and edits.
TEST(OverviewTest, KeptUpToDateAsTheModelSaysOnRandomBases)
{
    // A fixed seed lets a failing run be repeated by its number with the same standard library.
    std::mt19937 random(20270102);
    for (int run = 0; run < 400; ++run) {
        std::string bytes(std::uniform_int_distribution<std::size_t>(0, 300)(random), '\0');
        // The distribution is drawn as int because the standard does not allow it for char types.
        for (char& b : bytes)
            b = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
        const auto fault = fuzz::overviewDifference(bytes);
        ASSERT_FALSE(fault) << "run " << run << ": " << *fault;
    }
}

}  // namespace
}  // namespace szlg
