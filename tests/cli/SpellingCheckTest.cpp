/*
 * Runs "check --spelling" on one small Windows-1250 database and compares its status, output and
 * error text. The fixture points the dictionary and configuration variables at test folders for
 * the length of one test, so that what the machine has installed does not decide the result. The
 * exit status tells the outcomes apart: 0 when nothing is found, 1 for unknown words, 2 when the
 * check could not be made.
 */
#include "CliFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace szlg::cli {
namespace {

using test::szlg;

// Windows-1250, as a database holds its verses: "Kochm cię nocą", "Żułw", "żółw" (rhyme) and a
// header line with a typo of its own, which is no verse.
const std::string Baza = "# Kochm naglowek\r\n"
                         "31|xqz|Kochm ci\xEA noc\xB9\r\n"
                         "31||\xAFu\xB3w i \xBF\xF3\xB3w\r\n"
                         "31||kocham Szlagierownik\r\n";

// The small fixed dictionary of the spelling tests, and an editor's word list of its own.
class SpellingCheckTest : public test::CliFiles {
protected:
    // Both variables belong to the whole process, so TearDown unsets them again. The final 1
    // overwrites a value that the developer's shell may have set.
    void SetUp() override
    {
        CliFiles::SetUp();
        ::setenv("SZLG_DICTIONARY_DIR", SZLG_TEST_DICTIONARY_DIR, 1);
        ::setenv("XDG_CONFIG_HOME", path("config").c_str(), 1);
        // Only the folder is made: a test that does not call editorsList() runs without an
        // editor's list.
        std::filesystem::create_directories(dir_ / "config" / "szlg-editor");
    }
    void TearDown() override
    {
        ::unsetenv("SZLG_DICTIONARY_DIR");
        ::unsetenv("XDG_CONFIG_HOME");
        CliFiles::TearDown();
    }
    void editorsList(std::string_view bytes) { file("config/szlg-editor/slowa.txt", bytes); }
};

TEST_F(SpellingCheckTest, NamesEachUnknownWordOfAVerseWithSuggestions)
{
    const std::string baza = file("baza.szlg", Baza);
    const auto text = szlg({"check", "--spelling", baza});
    EXPECT_EQ(text.status, 1) << text.err;
    EXPECT_EQ(text.out, baza + ":2: spelling: unknown word \"Kochm\": perhaps Kocham\n" + baza
                            + ":3: spelling: unknown word \"Żułw\": perhaps Żółw\n" + baza
                            + ":4: spelling: unknown word \"Szlagierownik\"\n" + baza
                            + ": 3 verses, 1 header lines, 2 rhymes derived\n");

    const auto json = szlg({"check", "--json", "--spelling", baza});
    EXPECT_NE(json.out.find("{\"file\": \"" + baza
                            + "\", \"line\": 3, \"kind\": \"spelling\", \"message\": \"unknown word \\\"Żułw\\\": "
                              "perhaps Żółw\", \"word\": \"Żułw\"}"),
              std::string::npos)
        << json.out;

    const auto plain = szlg({"check", baza});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.out.find("spelling"), std::string::npos);
}

// Each list covers what the other lacks: the editor's one "Szlagierownik", the named one, in
// UTF-8, "Kochm" and "Żułw". Status 0 therefore needs both.
TEST_F(SpellingCheckTest, KnowsTheWordsOfTheEditorsListAndOfTheListNamed)
{
    const std::string baza = file("baza.szlg", Baza);
    editorsList("Szlagierownik\n");
    file("lista.txt", "Kochm\r\n\xC5\xBBu\xC5\x82w\r\n");
    const auto result = szlg({"check", "--spelling", "--words", path("lista.txt"), baza});
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(result.err, "");
}

// 0xFF occurs nowhere in UTF-8. One bad line drops the whole list: "Szlagierownik", on its good
// first line, is still reported.
TEST_F(SpellingCheckTest, LeavesADamagedEditorsListOutAndSaysSo)
{
    const std::string baza = file("baza.szlg", Baza);
    editorsList("Szlagierownik\n\xFF\n");
    const auto result = szlg({"check", "--spelling", baza});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "szlg: " + path("config/szlg-editor/slowa.txt") + ": line 2 is not UTF-8 text; its words are left out\n");
    EXPECT_NE(result.out.find("\"Szlagierownik\""), std::string::npos);
}

// A damaged list named with --words stops the check, where the editor's own list only brings a
// warning.
TEST_F(SpellingCheckTest, RefusesWhatItCannotCheckWith)
{
    const std::string baza = file("baza.szlg", Baza);
    file("zla.txt", "\xFF\n");
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"check", "--spelling", "--words", path("nie-ma.txt"), baza},
         "szlg: " + path("nie-ma.txt") + ": cannot open: no such file or directory\n"},
        {{"check", "--spelling", "--words", path("zla.txt"), baza},
         "szlg: " + path("zla.txt") + ": line 1 is not UTF-8 text\n"},
        {{"check", "--words", path("zla.txt"), baza},
         "szlg check: --words needs --spelling\nusage: szlg check [--json] [--spelling] FILE...\n"},
        {{"check", "--spelling", baza, "--words"},
         "szlg check: no file name after '--words'\nusage: szlg check [--json] [--spelling] FILE...\n"},
    };
    for (const auto& c : cases) {
        const auto result = szlg(c.args);
        EXPECT_EQ(result.status, 2) << c.err;
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.out, "");
    }
}

// Replaces the folder chosen in SetUp with one that nothing here creates.
TEST_F(SpellingCheckTest, WithoutADictionaryNamesThePackage)
{
    ::setenv("SZLG_DICTIONARY_DIR", path("pusty").c_str(), 1);
    const auto result = szlg({"check", "--spelling", file("baza.szlg", Baza)});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err,
              "szlg check: no Polish spelling dictionary (pl_PL.aff and pl_PL.dic): install the package hunspell-pl\n");
    EXPECT_EQ(result.out, "");
}

}  // namespace
}  // namespace szlg::cli
