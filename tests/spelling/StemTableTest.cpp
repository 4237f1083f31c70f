/*
 * Checks TTematy: building it from the text of a word file, looking words up, and taking it back
 * from a block of bytes kept earlier. Lookups hand each stem to a callback, which lookUp gathers
 * into a list that can be compared. The last two tests damage the block: some damage must be
 * refused on opening, and the rest must not lead a lookup astray.
 */
#include "StemTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace szlg {
namespace {

const TWielkoscLiter Wielkosc;

// Owns a copy of the flags, so a result can be compared after the callback has ended.
struct Found {
    std::string flags;
    bool onlyInCapitals;
    friend bool operator==(const Found&, const Found&) = default;
};

std::vector<Found> lookUp(const TTematy& tematy, std::string_view word)
{
    std::vector<Found> found;
    tematy.kazdy(word, [&](const TTematy::Temat& t) { found.push_back({std::string(t.flagi), t.tylkoWersaliki}); });
    return found;
}

// Two entries for "kot" give homonyms, "NATO" and "PZU" are capitals with and without flags, and
// "iPhone" mixes both cases.
const std::string Dic = "5\nkot/ab\nkot/c\nNATO/x\nPZU\niPhone\n";

TEST(StemTableTest, FindsHomonymsAndTheCapitalisedFormsOfWordsInCapitals)
{
    const auto tematy = TTematy::zPlikuSlow(Dic, Wielkosc);
    ASSERT_TRUE(tematy);
    EXPECT_EQ(lookUp(*tematy, "kot"), (std::vector<Found>{{"ab", false}, {"c", false}}));
    EXPECT_EQ(lookUp(*tematy, "NATO"), (std::vector<Found>{{"x", false}}));
    EXPECT_EQ(lookUp(*tematy, "Nato"), (std::vector<Found>{{"x", true}}));
    EXPECT_EQ(lookUp(*tematy, "Pzu"), std::vector<Found>{});  // in capitals without affixes: no other form
    // Mixed case gets a capitalised form even without flags, unlike "PZU" above.
    EXPECT_EQ(lookUp(*tematy, "Iphone"), (std::vector<Found>{{"", true}}));
    EXPECT_EQ(lookUp(*tematy, "ko"), std::vector<Found>{});
}

TEST(StemTableTest, RefusesAWordFileOfMoreThanWordsAndFlags)
{
    for (const char* dic :
         {"1\nkot\tpo:noun\n", "1\nkot po:noun\n", "1\nk\\/t\n", "1\nkot\r\n", "1\n/kot\n", "x\nkot\n", "\nkot\n"})
        EXPECT_FALSE(TTematy::zPlikuSlow(dic, Wielkosc)) << dic;
    // A blank line between words and a last line without a line break are both fine, and the count
    // in the first line may be right while blank lines are passed over.
    EXPECT_TRUE(TTematy::zPlikuSlow("2\nkot\n\npies/a", Wielkosc));
}

TEST(StemTableTest, AKeptBlockIsTakenWholeOrNotAtAll)
{
    const auto built = TTematy::zPlikuSlow(Dic, Wielkosc);
    ASSERT_TRUE(built);
    const std::string block(built->bajty());
    // The block may stand after other bytes, as long as the same prefix is given to zBloku.
    const auto kept = TTematy::zBloku("prefix" + block, "prefix");
    ASSERT_TRUE(kept);
    EXPECT_EQ(lookUp(*kept, "kot"), lookUp(*built, "kot"));
    std::string otherMark = block;
    // Both changed bytes lie in the first 24, which the next test keeps whole. The other cases are
    // a byte too few, a byte too many, a mere beginning and nothing at all.
    otherMark[7] = '2';
    std::string slotBits = block;
    slotBits[12] = 40;
    for (const std::string& damaged :
         {block.substr(0, block.size() - 1), block + "x", otherMark, slotBits, block.substr(0, 10), std::string()})
        EXPECT_FALSE(TTematy::zBloku(damaged, ""));
}

TEST(StemTableTest, ALookupInADamagedBlockEndsWithinIt)
{
    const auto built = TTematy::zPlikuSlow(Dic, Wielkosc);
    ASSERT_TRUE(built);
    const std::string block(built->bajty());
    const std::size_t head = 24;
    for (const char fill : {'\xff', '\x01'}) {  // places past the entries; every place taken
        // The head and the length stay right, so zBloku accepts the block and the damage is met
        // only during a lookup.
        std::string damaged = block.substr(0, head) + std::string(block.size() - head, fill);
        const auto kept = TTematy::zBloku(damaged, "");
        ASSERT_TRUE(kept);
        for (const char* word : {"kot", "NATO", "", "x"})
            lookUp(*kept, word);
    }
}

}  // namespace
}  // namespace szlg
