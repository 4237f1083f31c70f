/*
 * Feeds byte strings and files on disk to the loader and compares the resulting table slot by
 * slot, or the refusal by its kind and count. Bytes in memory go through loaded() or DekodujBaze;
 * files written into a TempDir go through CzytajBaze or CzytajPlik, which also give either a
 * result or a BladWczytania. The slots looked at start from 1: the verses come first, then one
 * EmptySlot, then Placeholder to the end. One test decodes a loaded table a second time, with LF
 * as a line end too.
 */
#include "Load.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <random>

namespace szlg {
namespace {

using test::loaded;

// The slot right after the last verse. LiczbaWersow() counts it, so three verses give 4 and a file
// without verses gives 1.
const TWersBazy EmptySlot{31, "", "", 0};
const TWersBazy Placeholder{31, "", "^^^", 0};

std::string verseLines(int n)
{
    std::string bytes;
    for (int i = 0; i < n; ++i)
        bytes += "16|ota|Ala ma kota\r\n";
    return bytes;
}

std::string headerLines(int n)
{
    std::string bytes;
    for (int i = 0; i < n; ++i)
        bytes += "# naglowek " + std::to_string(i) + "\r\n";
    return bytes;
}

// Where the bytes are accepted after all, the EXPECT records it and a Plik error is returned, so
// that the caller's checks fail in turn instead of std::get throwing.
BladWczytania refusal(std::string_view bytes)
{
    auto wynik = DekodujBaze(std::string(bytes));
    EXPECT_TRUE(std::holds_alternative<BladWczytania>(wynik));
    return std::holds_alternative<BladWczytania>(wynik) ? std::get<BladWczytania>(wynik)
                                                        : BladWczytania{BladWczytania::Rodzaj::Plik};
}

TEST(Load, threeVersesThenEmptySlotThenPlaceholders)
{
    // The first field comes back split in two: 49 is held as 16 with a last field of 1 (33 less),
    // 70 as 3 with 2 (67 less). The second line has no rhyme, and the expected "ota" is derived
    // from its verse.
    const TBazaWersow baza = loaded("16|ota|Ala ma kota\r\n49||Ala ma kota\r\n70|x|y\r\n");
    EXPECT_EQ(baza.LiczbaWersow(), 4);
    EXPECT_EQ(baza.Baza[1], (TWersBazy{16, "ota", "Ala ma kota", 0}));
    EXPECT_EQ(baza.Baza[2], (TWersBazy{16, "ota", "Ala ma kota", 1}));
    EXPECT_EQ(baza.Baza[3], (TWersBazy{3, "x", "y", 2}));
    EXPECT_EQ(baza.Baza[4], EmptySlot);
    EXPECT_EQ(baza.Baza[5], Placeholder);
    EXPECT_EQ(baza.Baza[5000], Placeholder);
}

TEST(Load, fileWithoutVersesLeavesOnlyTheEmptySlot)
{
    for (std::string_view bytes :
         {std::string_view(""), std::string_view(" \r\n\t\r\n"), std::string_view("# tylko komentarz\r\n")}) {
        const TBazaWersow baza = loaded(bytes);
        EXPECT_EQ(baza.LiczbaWersow(), 1);
        EXPECT_EQ(baza.Baza[1], EmptySlot);
        EXPECT_EQ(baza.Baza[2], Placeholder);
    }
}

TEST(Load, headerLinesAnywhereKeepVersesConsecutive)
{
    // Three kinds of header: a plain comment, one indented by blanks that are dropped, and a line
    // without '#' that counts as a header by its length. None of them takes a slot, so "d" follows
    // "b" directly.
    const TBazaWersow baza =
        loaded("# pierwszy\r\n16|a|b\r\n   # drugi\r\n" + std::string(101, 'h') + "\r\n17|c|d\r\n");
    EXPECT_EQ(baza.LiczbaWersow(), 3);
    EXPECT_EQ(baza.Baza[1].Wers, "b");
    EXPECT_EQ(baza.Baza[2].Wers, "d");
    ASSERT_EQ(baza.Naglowki.size(), 3u);
    EXPECT_EQ(baza.Naglowki[0], "# pierwszy");
    EXPECT_EQ(baza.Naglowki[1], "# drugi");
    EXPECT_EQ(baza.Naglowki[2], std::string(101, 'h'));
}

TEST(Load, longHeaderLinesAreKeptWhole)
{
    const std::string comment = "# " + std::string(300, 'c');
    const TBazaWersow baza = loaded(comment + "\r\n");
    ASSERT_EQ(baza.Naglowki.size(), 1u);
    EXPECT_EQ(baza.Naglowki[0], comment);
}

TEST(Load, lfOnlyFileIsOneLongHeaderKeptWhole)
{
    std::string bytes;
    for (int i = 0; i < 10; ++i)
        bytes += "16|ota|Ala ma kota\n";
    // Without a CR the ten lines are one line of 190 bytes, long enough to be a header in spite of
    // its bars. Its LFs stay in it, the last one included.
    const TBazaWersow baza = loaded(bytes);
    EXPECT_EQ(baza.LiczbaWersow(), 1);
    ASSERT_EQ(baza.Naglowki.size(), 1u);
    EXPECT_EQ(baza.Naglowki[0], bytes);
}

TEST(Load, limitsAreInclusive)
{
    // 4999 verses and the empty slot after them make exactly 5000, so no placeholder is left in
    // the slots up to there.
    const TBazaWersow baza = loaded(headerLines(50) + verseLines(4999));
    EXPECT_EQ(baza.LiczbaWersow(), 5000);
    EXPECT_EQ(baza.Naglowki.size(), 50u);
    EXPECT_EQ(baza.Baza[4999].Wers, "Ala ma kota");
    EXPECT_EQ(baza.Baza[5000], EmptySlot);
}

TEST(Load, overTheLimitsIsRefusedWithTheCount)
{
    using Rodzaj = BladWczytania::Rodzaj;
    const BladWczytania wersy = refusal(verseLines(5001));
    EXPECT_EQ(wersy.rodzaj, Rodzaj::ZaDuzoWersow);
    EXPECT_EQ(wersy.liczba, 5001u);
    const BladWczytania naglowki = refusal(headerLines(51));
    EXPECT_EQ(naglowki.rodzaj, Rodzaj::ZaDuzoNaglowkow);
    EXPECT_EQ(naglowki.liczba, 51u);
    // Blanks make neither verses nor headers, so only the size, one byte over, can be the reason.
    const BladWczytania rozmiar = refusal(std::string(MaksRozmiarPliku + 1, ' '));
    EXPECT_EQ(rozmiar.rodzaj, Rodzaj::ZaDuzyPlik);
}

TEST(Load, missingFileOrFolderCannotBeOpened)
{
    test::TempDir dir;
    // The second path is the temporary folder itself, which exists but is no file to read.
    for (const std::string& path : {dir.file("nie-ma.szlg"), dir.path().string()}) {
        auto wynik = CzytajBaze(path);
        ASSERT_TRUE(std::holds_alternative<BladWczytania>(wynik)) << path;
        EXPECT_EQ(std::get<BladWczytania>(wynik).rodzaj, BladWczytania::Rodzaj::Plik) << path;
    }
}

TEST(Load, fileOverSixteenMebibytesIsRefused)
{
    test::TempDir dir;
    test::writeBytes(dir.file("big.szlg"), std::string(MaksRozmiarPliku + 10, '\n'));
    auto wynik = CzytajBaze(dir.file("big.szlg"));
    ASSERT_TRUE(std::holds_alternative<BladWczytania>(wynik));
    EXPECT_EQ(std::get<BladWczytania>(wynik).rodzaj, BladWczytania::Rodzaj::ZaDuzyPlik);
}

// Small files land in buffers from the heap, large ones in mappings of their own, which the
// reader maps at once and reads at an offset to move down after.
TEST(Load, fileIsReadByteForByteWhateverItsSize)
{
    test::TempDir dir;
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(12);
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4095}, std::size_t{4096},
                                   std::size_t{200'000}, std::size_t{(1u << 20) + 3}}) {
        std::string bytes(size, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        test::writeBytes(dir.file("plik.szlg"), bytes);
        auto wynik = CzytajPlik(dir.file("plik.szlg"));
        ASSERT_TRUE(std::holds_alternative<FileContents>(wynik)) << size;
        // Compared inside EXPECT_TRUE, so that a difference prints the size and not a megabyte of
        // random bytes.
        EXPECT_TRUE(std::get<FileContents>(wynik).bytes == bytes) << size;
    }
}

// Read anew with LF as a line end too only where that gives more verses than the load did.
TEST(Load, aFileOfLoneLineFeedsReadsAnewAsItsLines)
{
    struct Case {
        const char* what;
        std::string bytes;
        int versesWithLf;  // 0: no other reading is offered
    };
    std::string lfLines;
    for (int i = 0; i < 30; ++i)
        lfLines += "16|ota|Ala ma kota " + std::to_string(i) + "\n";
    std::string tooManyWithLf;
    // The loop runs to the limit inclusive, which makes one line more than MaksLiczbaWersow.
    for (int i = 0; i <= MaksLiczbaWersow; ++i)
        tooManyWithLf += "a\n";
    // The counts follow from cutting at LF as well. "16|a|b\nc\r\n17|d|e\nf\r\n" is two verses by
    // its CRs but four with LF. A doubled LF after a CR only adds a blank line, so two verses stay
    // two and nothing is offered. In the case with \x1A the verse after that byte is not counted,
    // which leaves 1.
    const Case cases[] = {
        {"LF line ends", lfLines, 30},
        {"a few short ones, read as one verse", "16|a|b\n17|c|d\n", 2},
        {"headers and a verse", "# h1\n# h2\n16|a|b\n\x1A\n17|c|d\n", 1},
        {"CR LF line ends", verseLines(3), 0},
        {"LFs inside verses cut by CRs", "16|a|b\nc\r\n17|d|e\nf\r\n", 4},
        {"an LF right after each CR only", "16|a|b\r\n\n17|d|e\r\n", 0},
        {"only header lines with LF", "# h1\n# h2\n", 0},
        {"more verses with LF than the table holds", tooManyWithLf, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TBazaWersow baza = loaded(c.bytes);
        const std::optional<TBazaWersow> lf = DekodujTakzeNaLF(baza);
        ASSERT_EQ(lf.has_value(), c.versesWithLf > 0);
        if (lf) {
            // This liczbaWersow(), of the inner Baza, counts the verses alone, unlike
            // LiczbaWersow() of the whole table, which adds the empty slot.
            EXPECT_EQ(lf->Baza.liczbaWersow(), c.versesWithLf);
            EXPECT_EQ(lf->Baza[1].Kod, 16);
        }
    }
    const std::optional<TBazaWersow> lf = DekodujTakzeNaLF(loaded(lfLines));
    // Slots start at 1 and the numbers in the verses at 0, so slot 30 holds verse 29.
    EXPECT_EQ(lf->Baza[30], (TWersBazy{16, "ota", "Ala ma kota 29", 0}));
    EXPECT_EQ(DekodujTakzeNaLF(loaded("# h1\n# h2\n16|a|b\n"))->Naglowki, (std::vector<std::string>{"# h1", "# h2"}));
}

#ifdef __linux__
TEST(Load, readErrorAfterOpeningIsRefused)
{
    // /proc/self/mem opens for reading, but reading its first page fails.
    auto wynik = CzytajBaze("/proc/self/mem");
    ASSERT_TRUE(std::holds_alternative<BladWczytania>(wynik));
    EXPECT_EQ(std::get<BladWczytania>(wynik).rodzaj, BladWczytania::Rodzaj::Plik);
}
#endif

}  // namespace
}  // namespace szlg
