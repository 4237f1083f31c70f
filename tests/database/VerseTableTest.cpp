#include "VerseTable.h"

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

TEST(VerseTable, resetEmptiesRecordsButKeepsCountsHeadersAndFile)
{
    TBazaWersow baza;
    baza.LiczbaWersow = 3;
    baza.Naglowki = {"# a", "# b"};
    baza.NazwaPliku = "x.szlg";
    baza.Pozycja = 2;
    baza.Zmieniona = true;
    baza.Baza[1] = TWersBazy{16, "ota", "Ala ma kota", 1};
    baza.Baza[5000] = TWersBazy{31, "", "^^^", 0};

    baza.WyczyscBaze();

    for (int slot : {1, 2, 5000})
        EXPECT_EQ(baza.Baza[slot], TWersBazy{}) << slot;
    EXPECT_EQ(baza.Pozycja, 1);
    EXPECT_FALSE(baza.Zmieniona);
    EXPECT_EQ(baza.LiczbaWersow, 3);
    EXPECT_EQ(baza.LiczbaNaglowkow(), 3);
    EXPECT_EQ(baza.NazwaPliku, "x.szlg");
}

}  // namespace
}  // namespace szlg
