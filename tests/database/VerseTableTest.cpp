/*
 * Checks the table that holds the verses: its short strings, edits, inserts, removals, copies and
 * the memory it keeps. Slots count from 1, and TBazaWersow's LiczbaWersow() points one past the
 * last verse, while liczbaWersow() of the inner table is the plain number. Reading that next slot
 * gives an empty record with code 31, and the one after it the "^^^" placeholder. Later tests save
 * and reload tables at their size limits, then hold long runs of edits against a plain list.
 */
#include "VerseTable.h"

#include "Load.h"
#include "Save.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace szlg {
namespace {

// The limits are 100 characters for a verse and 10 for a rhyme; what lies beyond is dropped from
// the end with no error.
TEST(ShortString, cutsLongValuesSilently)
{
    TWersBazy rekord;
    rekord.Wers = std::string(120, 'w');
    rekord.Rym = "abcdefghijkl";
    EXPECT_EQ(rekord.Wers.view(), std::string(100, 'w'));
    EXPECT_EQ(rekord.Rym.view(), "abcdefghij");
}

// The string is full at "bcd"; putting "a" in front pushes the last character out and leaves
// "abc".
TEST(ShortString, prependKeepsTheFirstCharacters)
{
    ShortString<3> s;
    for (char c : std::string("dcba"))
        s.prepend(c);
    EXPECT_EQ(s.view(), "abc");
}

TEST(VerseTable, editedVersesReadBackWhileTheOthersStayAsLoaded)
{
    TBazaWersow baza = test::loaded("16|ota|Ala ma kota\r\n17|a|b\r\n18|c|d\r\n");
    baza.Baza.ustaw(2, TWersBazy{5, "nowy", "zmieniony wers", 2});
    // A second edit of the same slot must replace the first one, not the loaded text alone.
    baza.Baza.ustaw(2, TWersBazy{6, "x", "i jeszcze raz", 1});
    baza.Baza.ustaw(3, TWersBazy{7, "y", "d", 0});  // the same text: only the rest changes

    EXPECT_EQ(baza.Baza[1], (TWersBazy{16, "ota", "Ala ma kota", 0}));
    EXPECT_EQ(baza.Baza[2], (TWersBazy{6, "x", "i jeszcze raz", 1}));
    EXPECT_EQ(baza.Baza[3], (TWersBazy{7, "y", "d", 0}));
    // Slot 4 is one past the last verse, so edits must not have disturbed the empty record there.
    EXPECT_EQ(baza.Baza[4], (TWersBazy{31, "", "", 0}));
}

TEST(VerseTable, copiesAndMovesKeepEveryVerse)
{
    // Characters kept inside a string object change their address when it is moved, so the table
    // must still find its texts afterwards. The edited verse checks the same for text that did not
    // come from the file.
    TBazaWersow baza = test::loaded("16|a|b\r\n");  // short enough to sit inside the string object
    baza.Baza.ustaw(1, TWersBazy{1, "r", "edytowany", 0});
    const TBazaWersow kopia = baza;
    const TBazaWersow przeniesiona = std::move(baza);
    EXPECT_EQ(kopia.Baza[1].Wers, "edytowany");
    EXPECT_EQ(przeniesiona.Baza[1].Wers, "edytowany");
    const TBazaWersow krotka = test::loaded("1|b\r\n");
    const TBazaWersow przeniesionaKrotka = TBazaWersow(krotka);
    // The line is too short to hold a code and a rhyme, so only "b" remains as the verse, with
    // code 31.
    EXPECT_EQ(przeniesionaKrotka.Baza[1], (TWersBazy{31, "", "b", 0}));
}

// A count of 0 belongs to a table where nothing was loaded. A new table has 1, which means no
// verses yet, with slot 1 as the place for the first.
TEST(VerseTable, nothingLoadedHasNoVerseSlots)
{
    const TBazaWersow baza;
    EXPECT_EQ(baza.LiczbaWersow(), 0);
    EXPECT_EQ(baza.LiczbaNaglowkow(), 0);
    const TBazaWersow nowa = NowaBaza();
    EXPECT_EQ(nowa.LiczbaWersow(), 1);
    EXPECT_EQ(nowa.LiczbaNaglowkow(), 1);
    EXPECT_EQ(nowa.Baza[1], (TWersBazy{31, "", "", 0}));
    EXPECT_EQ(nowa.Baza[2].Wers, "^^^");
}

// Each record differs from its neighbours in text, code and audience, so a verse that ends up one
// slot off is noticed. Element i - 1 belongs to slot i; codes run through 0 to 31 and audiences
// through 0 to 2.
std::vector<TWersBazy> numberedVerses(int count)
{
    std::vector<TWersBazy> wersy;
    for (int i = 1; i <= count; ++i)
        wersy.push_back({static_cast<std::uint8_t>(i % 32), "r" + std::to_string(i), "wers " + std::to_string(i),
                         static_cast<std::uint8_t>(i % 3)});
    return wersy;
}

std::size_t linesOf(std::string_view bytes)
{
    return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

// Each count is one past its last slot; the save writes exactly the lines below it, the load of
// that file gives the same counts, and the slots above read as the empty and placeholder slots.
TEST(VerseTable, countsPointOnePastTheLastSlotForEveryUser)
{
    // Both ends of the range and their neighbours, where a count that is off by one would show.
    for (const int verses : {0, 1, MaksLiczbaWersow - 1, MaksLiczbaWersow}) {
        for (const int headers : {0, MaksLiczbaNaglowkow}) {
            SCOPED_TRACE(std::to_string(verses) + " verses, " + std::to_string(headers) + " header lines");
            const TBazaWersow baza = ZbudujBaze(
                std::vector<std::string>(static_cast<std::size_t>(headers), "# naglowek"), numberedVerses(verses));
            EXPECT_EQ(baza.Baza.liczbaWersow(), verses);
            EXPECT_EQ(baza.LiczbaWersow(), verses + 1);
            EXPECT_EQ(baza.LiczbaNaglowkow(), headers + 1);
            EXPECT_EQ(baza.Baza[baza.LiczbaWersow()], (TWersBazy{31, "", "", 0}));
            // In a full table the next slot would lie beyond the last one, so the placeholder is
            // read only when there is room for it.
            if (baza.LiczbaWersow() < LiczbaSlotow) {
                EXPECT_EQ(baza.Baza[baza.LiczbaWersow() + 1].Wers, "^^^");
            }

            const TZapis zapis = ZapisBazy(baza);
            EXPECT_TRUE(zapis.nieDoZapisu.empty());
            EXPECT_EQ(linesOf(zapis.bajty), static_cast<std::size_t>(verses + headers));
            EXPECT_EQ(zapis.konceWersow.size(), static_cast<std::size_t>(verses));
            // Without verses the file ends with a header or is empty, and there is no last verse
            // to look for.
            if (verses > 0) {
                EXPECT_TRUE(zapis.bajty.ends_with("|wers " + std::to_string(verses) + "\r\n"));
            }

            const TBazaWersow wczytana = test::loaded(zapis.bajty);
            EXPECT_EQ(wczytana.LiczbaWersow(), baza.LiczbaWersow());
            EXPECT_EQ(wczytana.LiczbaNaglowkow(), baza.LiczbaNaglowkow());
        }
    }
}

TEST(VerseTable, insertAndRemoveMoveTheVersesAboveAndKeepTheirTexts)
{
    TBazaWersow baza = test::loaded("16|a|pierwszy\r\n17|b|drugi\r\n");
    baza.Baza.wstaw(1, TWersBazy{1, "x", "na początku", 1});
    baza.Baza.wstaw(3, TWersBazy{2, "", "", 2});  // empty texts
    // Inserting at one past the last verse appends: four verses are held at this point, so slot 5
    // is free.
    baza.Baza.wstaw(5, TWersBazy{3, "z", "na końcu", 0});
    ASSERT_EQ(baza.LiczbaWersow(), 6);
    EXPECT_EQ(baza.Baza[1], (TWersBazy{1, "x", "na początku", 1}));
    EXPECT_EQ(baza.Baza[2], (TWersBazy{16, "a", "pierwszy", 0}));
    EXPECT_EQ(baza.Baza[3], (TWersBazy{2, "", "", 2}));
    EXPECT_EQ(baza.Baza[4], (TWersBazy{17, "b", "drugi", 0}));
    EXPECT_EQ(baza.Baza[5], (TWersBazy{3, "z", "na końcu", 0}));
    EXPECT_EQ(baza.Baza[6], (TWersBazy{31, "", "", 0}));

    // Each removal shifts the slots above it, so the order counts: first "x" goes, then "z", by
    // now in slot 4, then the empty verse in slot 2.
    baza.Baza.usun(1);
    baza.Baza.usun(4);
    baza.Baza.usun(2);
    ASSERT_EQ(baza.LiczbaWersow(), 3);
    EXPECT_EQ(baza.Baza[1], (TWersBazy{16, "a", "pierwszy", 0}));
    EXPECT_EQ(baza.Baza[2], (TWersBazy{17, "b", "drugi", 0}));
    // Slot 1 twice, since the second verse moves down into it after the first removal.
    baza.Baza.usun(1);
    baza.Baza.usun(1);
    EXPECT_EQ(baza.LiczbaWersow(), 1);
    EXPECT_EQ(baza.Baza[1], (TWersBazy{31, "", "", 0}));

    TBazaWersow nowa = NowaBaza();
    nowa.Baza.wstaw(1, TWersBazy{31, "", "pierwszy wers", 0});
    EXPECT_EQ(nowa.Baza[1].Wers, "pierwszy wers");
}

// A million edits of one verse, and inserts and removals between them, keep the store within
// a small multiple of what it holds live, and every verse reads back as last set.
TEST(VerseTable, theStoreGivesBackWhatNoVerseHoldsAnyMore)
{
    // One slot below the maximum is left free, so that the insert in the loop has room.
    TBazaWersow baza = ZbudujBaze({}, numberedVerses(MaksLiczbaWersow - 1));
    // Kept without reclaiming, the texts of these 200,000 edits would come to more than three
    // million characters, though just one verse is live at a time.
    for (int i = 0; i < 200'000; ++i) {
        baza.Baza.ustaw(2500, TWersBazy{1, "rym" + std::to_string(i % 10), "edycja " + std::to_string(i), 0});
        if (i % 1000 == 0) {
            // Moves slot 2500 up by one and back, so the edits on either side still reach the same
            // verse.
            baza.Baza.wstaw(10, TWersBazy{2, "w", "wstawiony " + std::to_string(i), 1});
            baza.Baza.usun(10);
        }
    }
    for (int slot = 1; slot < 200; ++slot)
        baza.Baza.ustaw(slot, TWersBazy{3, "n", std::string(90, 'n'), 2});
    // The first term covers the 199 verses just set, with 91 characters each; the factor 4 leaves
    // room for dead bytes between compactions.
    EXPECT_LE(baza.Baza.bajtyWlasne(), 4 * (200 * 92 + 16 * MaksLiczbaWersow + 4096));
    EXPECT_EQ(baza.Baza[2500], (TWersBazy{1, "rym9", "edycja 199999", 0}));
    EXPECT_EQ(baza.Baza[199], (TWersBazy{3, "n", std::string(90, 'n'), 2}));
    // Slot 200 is the first one the loop above did not touch, so it must still have its original
    // record.
    EXPECT_EQ(baza.Baza[200], numberedVerses(200).back());
    EXPECT_EQ(baza.Baza[MaksLiczbaWersow - 1], numberedVerses(MaksLiczbaWersow - 1).back());
}

// Long seeded runs of edits, inserts and removals on a loaded table, each held after every step
// to a plain list of the same verses: through every compaction of the store, each verse reads
// back as last set, and the file's own verses as loaded.
TEST(VerseTable, longEditRunsReadBackAsAPlainListOfTheVerses)
{
    constexpr int Steps = 20'000;
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // Both ends count: upTo(9) gives ten different values.
        const auto upTo = [&](int n) { return std::uniform_int_distribution<int>(0, n)(random); };
        const auto text = [&](int longest) {
            std::string t(static_cast<std::size_t>(upTo(longest)), 'a');
            for (char& c : t)
                c = static_cast<char>('a' + upTo(25));
            return t;
        };
        TBazaWersow baza = test::loaded("16|ota|Ala ma kota\r\n17||Kochaj mnie\r\n18|x|" + std::string(96, 'w')
                                        + "\r\n16|abcdefghijkl|za długi rym\r\n");
        // Filled from the table itself, so the list starts with what the load made of the lines,
        // such as a rhyme cut to its limit.
        std::vector<TWersBazy> lista;
        for (int slot = 1; slot < baza.LiczbaWersow(); ++slot)
            lista.push_back(baza.Baza[slot]);
        int compactions = 0;
        for (int step = 0; step < Steps; ++step) {
            // Lengths stay within 10 and 100, so nothing is cut and the list can hold the same
            // record. Empty texts occur too.
            const TWersBazy rekord{static_cast<std::uint8_t>(upTo(31)), text(10), text(100),
                                   static_cast<std::uint8_t>(upTo(2))};
            const int verses = static_cast<int>(lista.size());
            const int kind = upTo(9);
            const std::size_t before = baza.Baza.bajtyWlasne();
            // At 60 verses an insert falls through to the removal below, which keeps the table
            // small enough to compare in full after each step. With no verses left, a step that is
            // not an insert does nothing.
            if (kind < 2 && verses < 60) {
                // Reaches one past the last verse, so appending is covered as well.
                const int slot = 1 + upTo(verses);
                baza.Baza.wstaw(slot, rekord);
                // The list counts from 0 and the table from 1, hence slot - 1.
                lista.insert(lista.begin() + (slot - 1), rekord);
            } else if (kind < 4 && verses > 0) {
                const int slot = 1 + upTo(verses - 1);
                baza.Baza.usun(slot);
                lista.erase(lista.begin() + (slot - 1));
            } else if (verses > 0) {
                const int slot = 1 + upTo(verses - 1);
                // Now and then the texts it has, with other boxes: no new bytes.
                const TWersBazy same{rekord.Kod, lista[static_cast<std::size_t>(slot - 1)].Rym,
                                     lista[static_cast<std::size_t>(slot - 1)].Wers, rekord.Odbiorca};
                const TWersBazy& nowy = kind == 9 ? same : rekord;
                baza.Baza.ustaw(slot, nowy);
                lista[static_cast<std::size_t>(slot - 1)] = nowy;
            }
            // An operation that leaves fewer bytes than before must have compacted the store, so
            // each drop counts as one.
            compactions += baza.Baza.bajtyWlasne() < before;
            // Ends the test on a mismatch, before the loop below reads slots the table does not
            // have.
            ASSERT_EQ(baza.Baza.liczbaWersow(), static_cast<int>(lista.size())) << "step " << step;
            for (std::size_t i = 0; i < lista.size(); ++i)
                ASSERT_EQ(baza.Baza[static_cast<int>(i) + 1], lista[i]) << "step " << step << ", verse " << i + 1;
        }
        // Without enough compactions the comparisons above could pass and yet prove nothing about
        // verses being moved within the store.
        EXPECT_GT(compactions, 10) << "the runs are to pass through many compactions";
    }
}

}  // namespace
}  // namespace szlg
