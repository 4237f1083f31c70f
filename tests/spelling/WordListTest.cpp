/*
 * Checks reading and saving a word list through real files in a temporary folder: UTF-8 on disk,
 * Windows-1250 in memory. czytajListeSlow returns a variant of the words or a TBladListySlow, and
 * std::get throws on the wrong one.
 */
#include "WordList.h"
#include "Cp1250Words.h"

#include "TempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace szlg {
namespace {

using test::cp1250;
using Words = std::vector<std::string>;

TEST(WordListTest, ReadsWordsOfEveryLineEndAndLeavesOutWhatNoVerseHolds)
{
    test::TempDir dir;
    // CRLF, LF, an empty line and a last line without an end all occur here; naïve drops out
    // because Windows-1250 has no ï.
    test::writeBytes(dir.file("slowa.txt"), "Szlagierownik\r\nżółwik\n\nnaïve\ndisco-polo");
    const auto read = czytajListeSlow(dir.file("slowa.txt"));
    ASSERT_TRUE(std::holds_alternative<Words>(read));
    EXPECT_EQ(std::get<Words>(read), (Words{"Szlagierownik", cp1250("żółwik"), "disco-polo"}));
}

TEST(WordListTest, MissingListIsEmptyAndDamagedOneNamesWhy)
{
    test::TempDir dir;
    EXPECT_EQ(std::get<Words>(czytajListeSlow(dir.file("nie-ma.txt"))), Words{});

    // The bytes B3 F3 are not valid UTF-8 and stand on the second line, hence linia 2. The literal
    // is split because \xF3 would otherwise take the d, c and e as further hex digits.
    test::writeBytes(dir.file("zla.txt"), "dobre\nw \xB3\xF3"
                                          "dce\n");
    const auto damaged = czytajListeSlow(dir.file("zla.txt"));
    ASSERT_TRUE(std::holds_alternative<TBladListySlow>(damaged));
    EXPECT_EQ(std::get<TBladListySlow>(damaged).linia, 2u);
    EXPECT_FALSE(std::get<TBladListySlow>(damaged).plik);

    std::filesystem::create_directory(dir.file("folder.txt"));
    const auto unreadable = czytajListeSlow(dir.file("folder.txt"));
    ASSERT_TRUE(std::holds_alternative<TBladListySlow>(unreadable));
    ASSERT_TRUE(std::get<TBladListySlow>(unreadable).plik);
    EXPECT_EQ(std::get<TBladListySlow>(unreadable).plik->reason, FileError::Reason::IsDirectory);
}

TEST(WordListTest, SavedListReadsBackInItsOwnNewFolder)
{
    test::TempDir dir;
    const std::filesystem::path list = dir.path() / "szlg-editor" / "slowa.txt";
    const Words words{"Szlagierownik", cp1250("żółwik")};
    // The folder szlg-editor does not exist yet, so saving has to create it.
    ASSERT_FALSE(zapiszListeSlow(list, words));
    EXPECT_EQ(test::readBytes(list.string()), "Szlagierownik\nżółwik\n");
    EXPECT_EQ(std::get<Words>(czytajListeSlow(list)), words);
}

}  // namespace
}  // namespace szlg
