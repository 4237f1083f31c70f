/*
 * Runs "stats" on a five-verse database worked out by hand and compares both forms of the report,
 * text and --json. The counts rest on which verses are partners: they share a rhyme and a genre,
 * and are not one for a man and the other for a woman. A database without verses still gives a
 * full report and status 0, while a missing file gives status 2 and nothing on standard output.
 */
#include "CliFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace szlg::cli {
namespace {

using test::CliFiles;
using test::szlg;

// 16 DiscoPolo, both; 49 DiscoPolo, man; 75 Dance/Sexy and Country&Western... as the code table
// has it: 33 + mask for a man, 67 + mask for a woman.
const std::string Base = "# baza\r\n"
                         "16|ota|Ala ma kota\r\n"    // 1: partner of 2
                         "49|OTA|Ola ma kota\r\n"    // 2: DiscoPolo, man: partner of 1, not of 3
                         "83|ota|Ela ma kota\r\n"    // 3: DiscoPolo, woman: partner of 1
                         "08|ota|Ala  MA kota \r\n"  // 4: BoysBand: no genre with them; duplicate of 1
                         "16||Kot\r\n";              // 5: its rhyme derived, "o"; an orphan

TEST_F(CliFiles, statsAsText)
{
    const std::string db = file("baza.szlg", Base);
    const auto r = szlg({"stats", db});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Verse 1 has the partners 2 and 3, each of these has only verse 1, and 4 and 5 have none:
    // hence two verses with 0, two with 1 and one with 2. Verses 1 and 4 are duplicates although
    // their genres, letter case and blanks differ. DiscoPolo for both counts verses 1 and 5.
    EXPECT_EQ(r.out, db
                         + ": 5 verses\n"
                           "\n"
                           "coverage (verses of each genre and audience):\n"
                           "                        man  woman   both\n"
                           "  DiscoPolo               1      1      2\n"
                           "  BoysBand                0      0      1\n"
                           "  Dance/Sexy              0      0      0\n"
                           "  Country&Western         0      0      0\n"
                           "  Muzyka biesiadna        0      0      0\n"
                           "\n"
                           "orphans (no rhyme partner): 2 verses\n"
                           "  4, 5\n"
                           "\n"
                           "duplicates: 1 group\n"
                           "  1, 4\n"
                           "\n"
                           "verses by their number of rhyme partners:\n"
                           "  0: 2\n"
                           "  1: 2\n"
                           "  2: 1\n");
}

TEST_F(CliFiles, statsAsJson)
{
    const auto r = szlg({"stats", "--json", file("baza.szlg", Base)});
    EXPECT_EQ(r.status, 0) << r.err;
    // Comparing parsed values leaves blanks and the order of keys out of account; the exact text
    // is compared for the empty base further down.
    const auto json = nlohmann::json::parse(r.out);
    EXPECT_EQ(json["verses"], 5);
    EXPECT_EQ(json["coverage"]["DiscoPolo"], nlohmann::json::parse(R"({"man": 1, "woman": 1, "both": 2})"));
    // All five genres are present, even those whose counts are zero.
    EXPECT_EQ(json["coverage"].size(), 5u);
    EXPECT_EQ(json["coverage"]["Muzyka biesiadna"]["woman"], 0);
    EXPECT_EQ(json["orphans"], nlohmann::json::parse("[4, 5]"));
    EXPECT_EQ(json["duplicates"], nlohmann::json::parse("[[1, 4]]"));
    // The keys are numbers of partners, written as strings because JSON allows no other keys; the
    // values are numbers of verses.
    EXPECT_EQ(json["partners"], nlohmann::json::parse(R"({"0": 2, "1": 2, "2": 1})"));
}

TEST_F(CliFiles, statsOfTheSampleAndOfAnEmptyBase)
{
    const auto sample = szlg({"stats", "--json", SZLG_EXAMPLES_DIR "/custom.szlg"});
    EXPECT_EQ(sample.status, 0) << sample.err;
    const auto json = nlohmann::json::parse(sample.out);
    EXPECT_EQ(json["verses"], 31);
    // A verse has just one number of partners, so the values of the table must add up to all 31
    // verses.
    int counted = 0;
    for (const auto& [partners, verses] : json["partners"].items())
        counted += verses.get<int>();
    EXPECT_EQ(counted, 31);

    const std::string empty = file("pusta.szlg", "# tylko naglowek\r\n");
    // Coverage keeps its zero entries, but "partners" is empty: it lists only numbers that some
    // verse has.
    EXPECT_EQ(szlg({"stats", "--json", empty}).out,
              "{\"verses\": 0, \"coverage\": {\"DiscoPolo\": {\"man\": 0, \"woman\": 0, \"both\": 0}, \"BoysBand\": "
              "{\"man\": 0, \"woman\": 0, \"both\": 0}, \"Dance/Sexy\": {\"man\": 0, \"woman\": 0, \"both\": 0}, "
              "\"Country&Western\": {\"man\": 0, \"woman\": 0, \"both\": 0}, \"Muzyka biesiadna\": {\"man\": 0, "
              "\"woman\": 0, \"both\": 0}}, \"orphans\": [], \"duplicates\": [], \"partners\": {}}\n");
    const auto text = szlg({"stats", empty});
    EXPECT_EQ(text.status, 0);
    EXPECT_NE(text.out.find(": 0 verses\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("orphans (no rhyme partner): 0 verses\n\nduplicates: 0 groups\n"), std::string::npos)
        << text.out;
}

TEST_F(CliFiles, statsOfAFileThatCannotBeRead)
{
    const auto r = szlg({"stats", path("brak.szlg")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "szlg: " + path("brak.szlg") + ": cannot open: no such file or directory\n");
}

}  // namespace
}  // namespace szlg::cli
