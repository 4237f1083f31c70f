#include "VerseTable.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace szlg {
namespace {

TEST(ShortString, cutsLongValuesSilently)
{
    TWersBazy rekord;
    rekord.Wers = std::string(120, 'w');
    rekord.Rym = "abcdefghijkl";
    EXPECT_EQ(rekord.Wers.view(), std::string(100, 'w'));
    EXPECT_EQ(rekord.Rym.view(), "abcdefghij");
}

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
    baza.Baza.ustaw(2, TWersBazy{6, "x", "i jeszcze raz", 1});
    baza.Baza.ustaw(3, TWersBazy{7, "y", "d", 0});  // the same text: only the rest changes

    EXPECT_EQ(baza.Baza[1], (TWersBazy{16, "ota", "Ala ma kota", 0}));
    EXPECT_EQ(baza.Baza[2], (TWersBazy{6, "x", "i jeszcze raz", 1}));
    EXPECT_EQ(baza.Baza[3], (TWersBazy{7, "y", "d", 0}));
    EXPECT_EQ(baza.Baza[4], (TWersBazy{31, "", "", 0}));
}

TEST(VerseTable, copiesAndMovesKeepEveryVerse)
{
    TBazaWersow baza = test::loaded("16|a|b\r\n");  // short enough to sit inside the string object
    baza.Baza.ustaw(1, TWersBazy{1, "r", "edytowany", 0});
    const TBazaWersow kopia = baza;
    const TBazaWersow przeniesiona = std::move(baza);
    EXPECT_EQ(kopia.Baza[1].Wers, "edytowany");
    EXPECT_EQ(przeniesiona.Baza[1].Wers, "edytowany");
    const TBazaWersow krotka = test::loaded("1|b\r\n");
    const TBazaWersow przeniesionaKrotka = TBazaWersow(krotka);
    EXPECT_EQ(przeniesionaKrotka.Baza[1], (TWersBazy{31, "", "b", 0}));
}

TEST(VerseTable, nothingLoadedHasNoVerseSlots)
{
    const TBazaWersow baza;
    EXPECT_EQ(baza.LiczbaWersow(), 0);
    EXPECT_EQ(baza.LiczbaNaglowkow(), 1);
}

}  // namespace
}  // namespace szlg
