/*
 * Checks export in both of its forms, JSON and CSV, to standard output and to a file, and then
 * holds the commands together at the size limits of the table. JSON is checked against what dump
 * prints, CSV against literal text, since quoting, empty cells and the optional mask column matter
 * there to the byte. The last test builds databases of chosen sizes and compares the counts that
 * dump, export, resave and check arrive at.
 */
#include "CliFixture.h"

#include "VerseTable.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace szlg::cli {
namespace {

using test::CliFiles;
using test::szlg;

TEST_F(CliFiles, exportWritesJsonAsDumpDoes)
{
    const std::string in = file("in.szlg", "# k\r\n49|ota|Ala \"ma\" kota\r\nKochaj mnie\r\n");
    // The output of dump is the reference, so a change to the JSON has to reach both commands
    // alike. JSON is also the form used when no flag is given.
    const std::string dumped = szlg({"dump", in}).out;
    EXPECT_EQ(szlg({"export", in}).out, dumped);
    EXPECT_EQ(szlg({"export", "--json", in}).out, dumped);
    const auto r = szlg({"export", in, "-o", path("out.json")});
    EXPECT_EQ(r.status, 0) << r.err;
    // With -o the text goes to the file alone.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(read(path("out.json")), dumped);
}

TEST_F(CliFiles, exportWritesCsvForSpreadsheets)
{
    // Code 86 carries genres 16 + 2 + 1 = 19 for women, which fills three genre cells. The second
    // verse has no rhyme of its own, so its cell must show the derived one.
    const std::string in = file("in.szlg", "# Komentarz, z \"cudzys\xB3owem\"\r\n16|ota|Ala, ma \"kota\"\r\n"
                                           "49||Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9\r\n86|a|lf\ninside\r\n");
    const auto r = szlg({"export", "--csv", in});
    EXPECT_EQ(r.status, 0) << r.err;
    // The three leading bytes are the UTF-8 byte order mark, by which spreadsheets recognise the
    // encoding. A header line fills just the last of ten columns, hence nine commas. Quotes inside
    // a cell are doubled, and the lone \n stays within its quoted cell while rows end in \r\n.
    EXPECT_EQ(r.out, "\xEF\xBB\xBFkind,position,DiscoPolo,BoysBand,Dance/Sexy,Country&Western,Muzyka "
                     "biesiadna,audience,rhyme,verse\r\n"
                     "header,,,,,,,,,\"# Komentarz, z \"\"cudzys\u0142owem\"\"\"\r\n"
                     "verse,1,1,,,,,both,\"ota\",\"Ala, ma \"\"kota\"\"\"\r\n"
                     "verse,2,1,,,,,man,\"\u0119\u015Bl\u0105\",\"Za\u017C\u00F3\u0142\u0107 g\u0119\u015Bl\u0105\"\r\n"
                     "verse,3,1,,,1,1,woman,\"a\",\"lf\ninside\"\r\n");
}

// Masks beyond the five genres: the genre cells show their five bits, a last column the whole.
TEST_F(CliFiles, exportAddsAMaskColumnOnlyWhereAMaskNeedsIt)
{
    // 66 is 64 + 2, so its one genre cell is Country&Western and the mask column keeps the rest.
    // -1 is read as 255, which sets all five cells. 16 fits the genres, so its mask cell is empty,
    // as is the header line's.
    const std::string in = file("in.szlg", "# k\r\n66|a|b\r\n-1|c|d\r\n16|e|f\r\n");
    EXPECT_EQ(szlg({"export", "--csv", in}).out, "\xEF\xBB\xBFkind,position,DiscoPolo,BoysBand,Dance/"
                                                 "Sexy,Country&Western,Muzyka biesiadna,audience,rhyme,verse,mask\r\n"
                                                 "header,,,,,,,,,\"# k\",\r\n"
                                                 "verse,1,,,,1,,both,\"a\",\"b\",66\r\n"
                                                 "verse,2,1,1,1,1,1,both,\"c\",\"d\",255\r\n"
                                                 "verse,3,1,,,,,both,\"e\",\"f\",\r\n");
}

TEST_F(CliFiles, exportRefusesWrongArgumentsAndReportsFiles)
{
    const std::string in = file("in.szlg", "16|a|b\r\n");
    struct Failure {
        std::vector<std::string> args;
        std::string saying;
    };
    const std::string usage = "usage: szlg export FILE [--csv | --json] [-o OUT]";
    // The first five cases are wrong usage, the others trouble with a file. The last spells the
    // input's path differently, with "./", and must still be recognised as the same file, or the
    // export would replace the database it was made from.
    for (const Failure& f :
         {Failure{{"export"}, usage}, Failure{{"export", in, "--csv", "--json"}, usage},
          Failure{{"export", in, "-o"}, usage}, Failure{{"export", in, in}, usage},
          Failure{{"export", in, "--xml"}, usage},
          Failure{{"export", path("missing.szlg")}, path("missing.szlg") + ": cannot open"},
          Failure{{"export", in, "-o", path("no/dir/x.csv")}, path("no/dir/x.csv") + ": cannot create"},
          Failure{{"export", in, "--json", "-o", path("./in.szlg")}, "./in.szlg: is the database being exported"}}) {
        const auto r = szlg(f.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(f.saying), std::string::npos) << r.err;
    }
    EXPECT_EQ(read(in), "16|a|b\r\n");
}

// Every command that counts the table, at both ends of the verses and of the header lines.
TEST_F(CliFiles, everyCommandCountsTheTableAtItsLimits)
{
    // Both maximums are themselves allowed, so a full table must pass through each command.
    for (const int verses : {0, 1, MaksLiczbaWersow - 1, MaksLiczbaWersow}) {
        for (const int headers : {0, MaksLiczbaNaglowkow}) {
            SCOPED_TRACE(std::to_string(verses) + " verses, " + std::to_string(headers) + " header lines");
            std::string bytes;
            // Header lines first, a two-digit code and a given rhyme: the lines are already as
            // resave writes them, which lets its copy be compared with the input byte for byte.
            for (int h = 0; h < headers; ++h)
                bytes += "# naglowek\r\n";
            for (int v = 1; v <= verses; ++v)
                bytes += "16|a|wers " + std::to_string(v) + "\r\n";
            const std::string in = file("baza.szlg", bytes);

            const auto dump = nlohmann::json::parse(szlg({"dump", in}).out);
            EXPECT_EQ(dump["headers"].size(), static_cast<std::size_t>(headers));
            // This stops the test on a wrong size, because back() on an empty array is undefined;
            // the condition below covers the case of no verses for the same reason.
            ASSERT_EQ(dump["verses"].size(), static_cast<std::size_t>(verses));
            if (verses > 0) {
                EXPECT_EQ(dump["verses"].back()["position"], verses);
            }
            const std::string csv = szlg({"export", in, "--csv"}).out;
            // The added 1 is the row of column names. Newlines can stand for rows because no cell
            // here contains one: one verse and no header lines give 2.
            EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + headers + verses);
            ASSERT_EQ(szlg({"resave", in, path("kopia.szlg")}).status, 0);
            EXPECT_EQ(read(path("kopia.szlg")), bytes);
            // The wording does not change for a single verse: "1 verses" is expected.
            EXPECT_NE(szlg({"check", in})
                          .out.find(std::to_string(verses) + " verses, " + std::to_string(headers) + " header lines"),
                      std::string::npos);
        }
    }
}

}  // namespace
}  // namespace szlg::cli
