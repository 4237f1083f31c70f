/*
 * Exercises TSlownik from outside: finding its two files, loading them, marking unknown words in a
 * text, suggesting and adding words. The tests of the small dictionary run twice, once for each
 * encoding of the same words, and expect the same results, because callers speak Windows-1250
 * whatever the files hold. The remaining tests cover the search through folders, a dictionary that
 * needs Hunspell for everything, and the system's Polish dictionary if there is one.
 */
#include "Dictionary.h"
#include "Cp1250Words.h"

#include "TempFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace szlg {
namespace {

using test::cp1250;

// A few words, so that the test holds on any machine, whatever dictionary it has: in UTF-8,
// and in ISO 8859-2 as Debian's Polish dictionary is.
const TPlikiSlownika MalySlownik{SZLG_TEST_DICTIONARY_DIR "/pl_PL.aff", SZLG_TEST_DICTIONARY_DIR "/pl_PL.dic"};
const TPlikiSlownika MalySlownikIso{SZLG_TEST_DICTIONARY_DIR "-iso/pl_PL.aff",
                                    SZLG_TEST_DICTIONARY_DIR "-iso/pl_PL.dic"};

// Each test loads a dictionary of its own through small(), so a word added in one test can't be
// known in another.
class SmallDictionaryTest : public ::testing::TestWithParam<TPlikiSlownika> {
protected:
    std::unique_ptr<TSlownik> small()
    {
        auto slownik = TSlownik::wczytaj(GetParam());
        // Only reports a failed load, as an ASSERT can't be used in a function that returns a
        // value; the caller still gets the empty pointer.
        EXPECT_TRUE(slownik);
        return slownik;
    }
};

// Turns the places that nieznaneSlowa gives, a start and a length in bytes of the Windows-1250
// text, back into the words themselves, in the order they were found.
std::vector<std::string> unknown(const TSlownik& slownik, const std::string& text)
{
    std::vector<std::string> found;
    for (const TSlowo& slowo : nieznaneSlowa(slownik, text))
        found.push_back(text.substr(slowo.poczatek, slowo.dlugosc));
    return found;
}

TEST_P(SmallDictionaryTest, MarksTheWordsItDoesNotKnow)
{
    const auto slownik = small();
    const struct {
        const char* text;
        std::vector<const char*> unknown;
    } cases[] = {
        {"Kocham cię nocą", {}},   {"Kochm cię nocą", {"Kochm"}}, {"KOCHAM CIĘ", {}},
        {"Żółw i żułw", {"żułw"}}, {"biało-czerwony", {}},        {"biało-czrwony", {"biało-czrwony"}},
        {"12 kocham 2-gi", {}},    {"rock’n’roll", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> expected;
        for (const char* word : c.unknown)
            expected.push_back(cp1250(word));
        EXPECT_EQ(unknown(*slownik, cp1250(c.text)), expected) << c.text;
        // The yes-or-no question has to agree with the list: true exactly when the list isn't
        // empty.
        EXPECT_EQ(maNieznaneSlowa(*slownik, cp1250(c.text)), !expected.empty()) << c.text;
    }
}

TEST_P(SmallDictionaryTest, SuggestsInWindows1250AndNoMoreThanAsked)
{
    const auto slownik = small();
    const auto forTypo = slownik->podpowiedzi(cp1250("Żułw"), 5);
    ASSERT_FALSE(forTypo.empty());
    EXPECT_EQ(forTypo.front(), cp1250("Żółw"));
    EXPECT_LE(slownik->podpowiedzi(cp1250("kcham"), 1).size(), 1u);
    // The same word with a smaller limit must give the first of the earlier suggestions, so an
    // answer remembered from the first call still has to be cut to what is asked now.
    EXPECT_EQ(slownik->podpowiedzi(cp1250("Żułw"), 1), std::vector<std::string>{forTypo.front()});  // asked again
}

TEST_P(SmallDictionaryTest, AddedWordIsKnownAfterItWasAskedAbout)
{
    const auto slownik = small();
    // The question before the addition matters: a "no" remembered from it must not outlive
    // dodaj().
    ASSERT_FALSE(slownik->zna(cp1250("Szlagierownik")));
    slownik->dodaj(cp1250("Szlagierownik"));
    EXPECT_TRUE(slownik->zna(cp1250("Szlagierownik")));
}

// The names depend on the order of the values: index 0 is the UTF-8 dictionary. Keep both in step
// when adding another.
INSTANTIATE_TEST_SUITE_P(Encodings, SmallDictionaryTest, ::testing::Values(MalySlownik, MalySlownikIso),
                         [](const auto& info) { return info.index == 0 ? "Utf8" : "Iso8859_2"; });

TEST(DictionaryTest, LooksOnlyWhereItIsToldAndTakesOnlyBothFiles)
{
    test::TempDir empty;
    test::TempDir halfOnly;
    test::writeBytes(halfOnly.file("pl_PL.dic"), "1\nkot\n");
    // The folders are tried in order: an empty one, one with only the word file, and last the
    // complete one. The half dictionary must be passed over and must not end the search.
    const std::filesystem::path folders[] = {empty.path(), halfOnly.path(), SZLG_TEST_DICTIONARY_DIR};
    const auto found = znajdzSlownik({std::begin(folders), std::end(folders)});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->dic, MalySlownik.dic);
    EXPECT_FALSE(znajdzSlownik({empty.path(), halfOnly.path()}));
    // Loading by hand from the half folder fails as well, since its affix file doesn't exist.
    EXPECT_FALSE(TSlownik::wczytaj({halfOnly.file("pl_PL.aff"), halfOnly.file("pl_PL.dic")}));
}

TEST(DictionaryTest, ADictionaryOfMoreThanPlainAffixesIsAskedOfHunspell)
{
    test::TempDir folder;
    // COMPOUNDFLAG is one of the options that czytajAfiksy refuses, so the load must fall back on
    // Hunspell and not fail.
    test::writeBytes(folder.file("pl_PL.aff"), "SET ISO8859-2\nCOMPOUNDFLAG X\n");
    test::writeBytes(folder.file("pl_PL.dic"), "2\nkot/X\npies/X\n");
    const auto slownik = TSlownik::wczytaj({folder.file("pl_PL.aff"), folder.file("pl_PL.dic")}, std::nullopt);
    ASSERT_TRUE(slownik);
    EXPECT_TRUE(slownik->tylkoHunspell());
    // Known only as a compound of "kot" and "pies", which both carry the flag X. "kotpis" fails
    // because "pis" is no word of this dictionary.
    EXPECT_TRUE(slownik->zna("kotpies"));
    EXPECT_FALSE(slownik->zna("kotpis"));
}

TEST(DictionaryTest, PolishDictionaryOfTheSystemKnowsInflectedWords)
{
    const auto pliki = znajdzSlownik({"/usr/share/hunspell"});
    if (!pliki)
        GTEST_SKIP() << "no Polish dictionary in /usr/share/hunspell: install " << PakietSlownika;
    const auto slownik = TSlownik::wczytaj(*pliki);
    ASSERT_TRUE(slownik);
    EXPECT_FALSE(slownik->tylkoHunspell()) << "Debian's Polish dictionary has only plain affixes";
    // The misspelt words come first and correct inflected ones follow, so the test shows both that
    // errors are found and that inflected forms aren't marked.
    EXPECT_EQ(unknown(*slownik, cp1250("Kochm cię nocą i dniem")), std::vector<std::string>{"Kochm"});
    EXPECT_EQ(unknown(*slownik, cp1250("Żułw idzie przez pole")), std::vector<std::string>{cp1250("Żułw")});
    EXPECT_TRUE(unknown(*slownik, cp1250("Żółwiem płynąłem, ktoś mnie wołał")).empty());
    EXPECT_TRUE(unknown(*slownik, cp1250("Dziewczyna z Krakowa tańczy do snów")).empty());
    const auto suggestions = slownik->podpowiedzi(cp1250("Żułw"), 5);
    // Looks for the word anywhere among the five, as its rank depends on the installed dictionary.
    EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), cp1250("Żółw")), suggestions.end());
}

}  // namespace
}  // namespace szlg
