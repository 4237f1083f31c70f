/*
 * Checks how the bytes of a database become lines, how a line becomes a verse, and how a verse
 * becomes a line again. The reading rules are mostly tables of parameters, each with a PrintTo
 * that names the failing case. The writing tests go the other way: a written line is decoded again
 * and compared, and a layout tells whether and why a verse does not fit. The code field links both
 * directions: the bare genre mask for both audiences, 33 + mask for a man, 67 + mask for a woman.
 */
#include "Format.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace szlg {
namespace {

// Asks the cutter for lines until it gives none, and copies each into a string of its own, so the
// result does not depend on the bytes or the cutter.
std::vector<std::string> cut(std::string_view bytes)
{
    std::vector<std::string> lines;
    CiecieLinii linie(bytes);
    while (auto linia = linie.nastepna())
        lines.emplace_back(linia->tekst);
    return lines;
}

struct CutCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

// GoogleTest finds PrintTo through the type of its argument, so it must stay in the namespace of
// CutCase.
void PrintTo(const CutCase& c, std::ostream* os)
{
    *os << c.name;
}

class LineCutting : public testing::TestWithParam<CutCase> {};

TEST_P(LineCutting, cutsBytesIntoLines)
{
    EXPECT_EQ(cut(GetParam().bytes), GetParam().lines);
}

// CR ends a line and takes one LF after it along; an LF without a CR before it is text once a line
// has begun. Blanks and control bytes are skipped before a line but kept at its end. Literals are
// split after \x1A because a following "b" or "c" would count as a further hexadecimal digit. The
// names become parts of test names, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(ReadingRules, LineCutting,
                         testing::Values(CutCase{"emptyFile", "", {}},
                                         CutCase{"onlyBlanksAndLineEnds", " \t\r\n\r\n  \n\t", {}},
                                         CutCase{"crLfLineEnds", "a\r\nb\r\n", {"a", "b"}},
                                         CutCase{"loneCrEndsALine", "a\rb\r", {"a", "b"}},
                                         CutCase{"loneLfDoesNot", "a\nb\nc", {"a\nb\nc"}},
                                         CutCase{"lastLineNeedsNoEnd", "a\r\nb", {"a", "b"}},
                                         CutCase{"leadingBlanksAndControlsSkipped", "  \t\x01x y  \r\n", {"x y  "}},
                                         CutCase{"blankLinesVanish", "a\r\n\r\n   \r\nb", {"a", "b"}},
                                         CutCase{"endMarkStopsData",
                                                 "a\r\nb\x1A"
                                                 "c\r\nd\r\n",
                                                 {"a", "b"}},
                                         CutCase{"endMarkWhileSkipping",
                                                 "a\r\n  \x1A"
                                                 "b",
                                                 {"a"}},
                                         CutCase{"crLfLfKeepsSecondLfForSkip", "a\r\n\nb", {"a", "b"}},
                                         CutCase{"highBytesAreText", "\xB9\xEA\r\n", {"\xB9\xEA"}},
                                         CutCase{"lfBeforeCrBelongsToLine", "a\n\rb", {"a\n", "b"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The text has seven bytes with the mark third, so 5 counts the mark itself and the four bytes
// after it. No line needs to be cut first.
TEST(LineCutting, countsBytesAfterEndMark)
{
    CiecieLinii linie("ab\x1A"
                      "cdef");
    EXPECT_EQ(linie.bajtyPoZnakuKonca(), 5u);
}

// The limit lies between 100 characters, still a verse, and 101, a header even without "#".
TEST(LineKind, headerByHashOrLength)
{
    EXPECT_TRUE(JestNaglowkiem("# komentarz"));
    EXPECT_TRUE(JestNaglowkiem("#"));
    EXPECT_FALSE(JestNaglowkiem("16|ota|Ala ma kota"));
    EXPECT_FALSE(JestNaglowkiem(std::string(100, 'x')));
    EXPECT_TRUE(JestNaglowkiem(std::string(101, 'x')));
}

struct CodeCase {
    const char* field;
    std::optional<int> code;
};

// GoogleTest prints a bare const char* with its address, which can change from run to run; as a
// std::string only the text appears.
void PrintTo(const CodeCase& c, std::ostream* os)
{
    *os << testing::PrintToString(std::string(c.field));
}

class CodeField : public testing::TestWithParam<CodeCase> {};

TEST_P(CodeField, readsWholeFieldOrNothing)
{
    const auto kod = KodPola(GetParam().field);
    // This asks whether a code is expected, not whether it is nonzero: "-0", which expects 0,
    // takes the first branch.
    if (GetParam().code)
        EXPECT_EQ(kod, std::optional<std::uint8_t>(static_cast<std::uint8_t>(*GetParam().code)));
    else
        EXPECT_EQ(kod, std::nullopt);
}

// Both characters must belong to the number: "5|" gives nothing, while "7", a line of one
// character, gives 7. A minus wraps around in the byte, so "-1" is 256 - 1 = 255, and "$" begins a
// hexadecimal digit, so "$F" is 15.
INSTANTIATE_TEST_SUITE_P(Codes, CodeField,
                         testing::Values(CodeCase{"16|x", 16}, CodeCase{"05Ala", 5}, CodeCase{"99", 99},
                                         CodeCase{"7", 7}, CodeCase{"-1", 255}, CodeCase{"+5", 5}, CodeCase{"-0", 0},
                                         CodeCase{"$F", 15}, CodeCase{"$a", 10}, CodeCase{"5|", std::nullopt},
                                         CodeCase{"5 ", std::nullopt}, CodeCase{"Al", std::nullopt},
                                         CodeCase{"x", std::nullopt}, CodeCase{"$", std::nullopt},
                                         CodeCase{"$G", std::nullopt}, CodeCase{"-", std::nullopt},
                                         CodeCase{"+|", std::nullopt}, CodeCase{"#1", std::nullopt}));

struct VerseCase {
    const char* line;
    int kod;
    int odbiorca;
    const char* rym;
    const char* wers;
};

void PrintTo(const VerseCase& c, std::ostream* os)
{
    *os << testing::PrintToString(std::string(c.line));
}

class VerseLine : public testing::TestWithParam<VerseCase> {};

TEST_P(VerseLine, decodesAsTheEditorReadsIt)
{
    const VerseCase& c = GetParam();
    const TWersBazy rekord = DekodujWers(c.line);
    EXPECT_EQ(rekord.Kod, c.kod);
    EXPECT_EQ(rekord.Odbiorca, c.odbiorca);
    EXPECT_EQ(rekord.Rym.view(), c.rym);
    EXPECT_EQ(rekord.Wers.view(), c.wers);
    // The table keeps most texts where the file has them, the rest apart: either way a load
    // gives the verse as decoded.
    EXPECT_EQ(TWersBazy(test::loaded(std::string(c.line) + "\r\n").Baza[1]), rekord);
}

// 49 is 33 + 16, genre 16 for a man, and 70 is 67 + 3, genres 3 for a woman; 66 lies between the
// two ranges and stays as it is. An unreadable code gives 31. An empty or absent rhyme is derived
// from the verse, and a written one is cut to ten characters. The first "|" after the rhyme ends
// it; later ones belong to the verse.
INSTANTIATE_TEST_SUITE_P(Examples, VerseLine,
                         testing::Values(VerseCase{"16|ota|Ala ma kota", 16, 0, "ota", "Ala ma kota"},
                                         VerseCase{"49||Ala ma kota", 16, 1, "ota", "Ala ma kota"},
                                         VerseCase{"70|ota|Ala ma kota", 3, 2, "ota", "Ala ma kota"},
                                         VerseCase{"05Ala ma kota", 5, 0, "ota", "Ala ma kota"},
                                         VerseCase{"16Xota|Ala ma kota", 16, 0, "ota", "Ala ma kota"},
                                         VerseCase{"16|Ala ma kota", 16, 0, "ota", "|Ala ma kota"},
                                         VerseCase{"Ala ma kota", 31, 0, "ota", "Ala ma kota"},
                                         VerseCase{"5|ota|Ala ma kota", 31, 0, "ota", "ota|Ala ma kota"},
                                         VerseCase{"16|ab|cd|ef", 16, 0, "ab", "cd|ef"}, VerseCase{"7", 7, 0, "", ""},
                                         VerseCase{"x", 31, 0, "", "x"}, VerseCase{"16", 16, 0, "", ""},
                                         VerseCase{"32|a|b", 32, 0, "a", "b"}, VerseCase{"65|a|b", 32, 1, "a", "b"},
                                         VerseCase{"66|a|b", 66, 0, "a", "b"}, VerseCase{"99|a|b", 32, 2, "a", "b"},
                                         VerseCase{"33|a|b", 0, 1, "a", "b"}, VerseCase{"67|a|b", 0, 2, "a", "b"},
                                         VerseCase{"-1|a|b", 255, 0, "a", "b"},
                                         VerseCase{"16|abcdefghijkl|b", 16, 0, "abcdefghij", "b"},
                                         VerseCase{"16||xe|ba", 16, 0, "ba", "xe|ba"}));

// The code field is the line's first two characters: a code number from 100 on is written so
// that the line reads back as the same verse, its genres kept where "-1" to "-9" hold them and
// otherwise as the boxes show them.
TEST(WrittenForm, codeFieldIsTwoCharactersThatReadBackAsTheVerse)
{
    struct Case {
        std::uint8_t kod;
        std::uint8_t odbiorca;
        const char* line;
        std::uint8_t kodPoWczytaniu;
    };
    // 247 is written "-9", as 256 - 9, but 246 would need the three characters of "-10" and
    // becomes 31. The minus form has no place for an audience either: 255 for a man becomes 33 +
    // 31 = 64.
    for (const Case& c : {Case{5, 0, "05|r|w", 5}, Case{16, 1, "49|r|w", 16}, Case{3, 2, "70|r|w", 3},
                          Case{0, 0, "00|r|w", 0}, Case{31, 2, "98|r|w", 31}, Case{255, 0, "-1|r|w", 255},
                          Case{247, 0, "-9|r|w", 247}, Case{246, 0, "31|r|w", 31}, Case{100, 0, "31|r|w", 31},
                          Case{255, 1, "64|r|w", 31}, Case{67, 2, "98|r|w", 31}}) {
        SCOPED_TRACE(c.line);
        char bufor[MaksDlugoscLiniiZapisu];
        // LiniaZapisu fills the buffer and returns the length with the line end included.
        // DekodujWers takes a line without it, so the end is cut off before reading back.
        const auto dlugosc = LiniaZapisu(TWidokWersu{c.kod, "r", "w", c.odbiorca}, bufor);
        ASSERT_TRUE(dlugosc.has_value());
        EXPECT_EQ(std::string_view(bufor, *dlugosc), std::string(c.line) + "\r\n");
        EXPECT_EQ(DekodujWers(std::string_view(bufor, *dlugosc - KoniecLinii.size())),
                  (TWersBazy{c.kodPoWczytaniu, "r", "w", c.odbiorca}));
    }
}

// What fits beside the code: its two characters and two "|" leave 96 characters, whatever the code.
TEST(WrittenForm, layoutOfAVerseAtTheEdgesOfTheLine)
{
    using Rodzaj = TUkladWersu::Rodzaj;
    struct Case {
        std::uint8_t kod;
        std::uint8_t odbiorca;
        std::string rym;
        std::string wers;
        Rodzaj rodzaj;
        std::size_t miejsce;
    };
    const std::string kota = std::string(90, 'x') + " kota";
    // Rhyme and verse share the 96 characters: 2 + 94 fits, 3 + 94 does not. With kota, 95
    // characters long, "ota" would make 98, but reading derives that rhyme from the verse, so it
    // can be left out; "kot" cannot. A rhyme "e|ba" would end at its own "|" when read.
    for (const Case& c : {Case{16, 0, "ab", std::string(94, 'x'), Rodzaj::ZRymem, 96},
                          Case{16, 0, "abc", std::string(94, 'x'), Rodzaj::ZaDlugieRymIWers, 96},
                          Case{31, 2, "", std::string(96, 'x'), Rodzaj::ZRymem, 96},
                          Case{16, 0, "", std::string(97, 'x'), Rodzaj::ZaDlugiWers, 96},
                          Case{255, 0, "", std::string(96, 'x'), Rodzaj::ZRymem, 96},
                          Case{200, 0, "", std::string(97, 'x'), Rodzaj::ZaDlugiWers, 96},
                          Case{16, 1, "ota", kota, Rodzaj::RymDoWyznaczenia, 96},
                          Case{16, 1, "kot", kota, Rodzaj::ZaDlugieRymIWers, 96},
                          Case{16, 0, "e|ba", "b", Rodzaj::RymZSeparatorem, 96}}) {
        const TUkladWersu uklad = UkladWersu(TWidokWersu{c.kod, c.rym, c.wers, c.odbiorca});
        EXPECT_EQ(uklad.rodzaj, c.rodzaj) << c.rym << "|" << c.wers;
        EXPECT_EQ(uklad.miejsce, c.miejsce) << c.rym << "|" << c.wers;
        EXPECT_EQ(uklad.kod, KodZapisu(c.kod, c.odbiorca));
    }
}

}  // namespace
}  // namespace szlg
