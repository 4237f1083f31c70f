/*
 * Checks how tematySlownika keeps a built stem table in a cache folder and when it trusts that
 * copy over the word file. Each test writes a word file, loads it, then alters the word file or
 * the kept table and loads again. All of them run for both ways of reading, Widok and Kopia, which
 * must behave alike.
 */
#include "StemCache.h"

#include "TempFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace szlg {
namespace {

const TWielkoscLiter Wielkosc;

// Gives "none" when the word has no stem, and the last stem's flags when it has several. The table
// is dereferenced unchecked, so it must have loaded.
std::string flagsOf(const std::optional<TTematy>& tematy, std::string_view word)
{
    std::string flags = "none";
    tematy->kazdy(word, [&](const TTematy::Temat& t) { flags = t.flagi; });
    return flags;
}

bool knows(const std::optional<TTematy>& tematy, std::string_view word)
{
    return flagsOf(tematy, word) != "none";
}

class StemCacheTest : public ::testing::TestWithParam<TOdczytTematow> {
protected:
    std::optional<TTematy> load() { return tematySlownika(dic_, cache_.path(), GetParam(), Wielkosc); }
    // An empty path means no table has been kept. Other files in the folder are passed over by
    // their extension.
    std::filesystem::path kept() const
    {
        std::filesystem::path file;
        for (const auto& entry : std::filesystem::directory_iterator(cache_.path()))
            if (entry.path().extension() == ".tematy")
                file = entry.path();
        return file;
    }

    test::TempDir words_;
    test::TempDir cache_;
    // Built from words_, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    std::string dic_ = words_.file("pl_PL.dic");
};

TEST_P(StemCacheTest, KeepsTheTableAndTakesTheKeptOneNextTime)
{
    test::writeBytes(dic_, "2\nkot/a\nszlagier/b\n");
    ASSERT_TRUE(knows(load(), "szlagier"));
    ASSERT_FALSE(kept().empty());
    // The flags changed by hand in the kept table show that the next load takes it rather than
    // the word file.
    std::string bytes = test::readBytes(kept().string());
    // The word and its flags lie side by side in the table. Nine bytes are replaced by nine, so
    // the file keeps its size and everything after them stays in its place.
    bytes.replace(bytes.find("szlagierb"), 9, "szlagierq");
    test::writeBytes(kept().string(), bytes);
    EXPECT_EQ(flagsOf(load(), "szlagier"), "q");
}

TEST_P(StemCacheTest, BuildsAnewWhenTheWordFileChangedEvenToTheSameSize)
{
    test::writeBytes(dic_, "2\nkot/a\nszlagier/b\n");
    ASSERT_TRUE(knows(load(), "szlagier"));
    // One letter differs and the length is equal, so a check of the size alone would wrongly take
    // the old table.
    test::writeBytes(dic_, "2\nkot/a\nszlagiex/b\n");
    const auto changed = load();
    EXPECT_TRUE(knows(changed, "szlagiex"));
    EXPECT_FALSE(knows(changed, "szlagier"));
}

TEST_P(StemCacheTest, BuildsAnewOverADamagedKeptTable)
{
    test::writeBytes(dic_, "2\nkot/a\nszlagier/b\n");
    ASSERT_TRUE(load());
    const std::string whole = test::readBytes(kept().string());
    test::writeBytes(kept().string(), whole.substr(0, whole.size() / 2));
    EXPECT_TRUE(knows(load(), "szlagier"));
    // The damaged table isn't just ignored: it is replaced, byte for byte as it was at first.
    EXPECT_EQ(test::readBytes(kept().string()), whole);
}

TEST_P(StemCacheTest, WorksWithoutAPlaceToKeepIt)
{
    test::writeBytes(dic_, "2\nkot/a\nszlagier/b\n");
    // A plain file stands where the folder should be, so nothing can be kept there. The words must
    // load all the same and the file must stay untouched.
    const std::string notAFolder = cache_.file("plik");
    test::writeBytes(notAFolder, "x");
    EXPECT_TRUE(knows(tematySlownika(dic_, notAFolder, GetParam(), Wielkosc), "kot"));
    EXPECT_TRUE(knows(tematySlownika(dic_, std::nullopt, GetParam(), Wielkosc), "kot"));
    EXPECT_EQ(test::readBytes(notAFolder), "x");
    // The one file is "plik" itself, so neither load left anything beside it.
    EXPECT_EQ(test::filesIn(cache_.path()), 1u);
}

TEST_P(StemCacheTest, GivesNothingForAWordFileItCannotRead)
{
    // A folder under the word file's name can't be read as a file. The second half has a readable
    // file whose contents are refused, for the field after the word.
    std::filesystem::create_directory(dic_);
    EXPECT_FALSE(load());
    std::filesystem::remove(dic_);
    test::writeBytes(dic_, "1\nkot po:noun\n");
    EXPECT_FALSE(load());
}

INSTANTIATE_TEST_SUITE_P(Reads, StemCacheTest, ::testing::Values(TOdczytTematow::Widok, TOdczytTematow::Kopia),
                         [](const auto& info) { return info.param == TOdczytTematow::Widok ? "Mapped" : "Copied"; });

}  // namespace
}  // namespace szlg
