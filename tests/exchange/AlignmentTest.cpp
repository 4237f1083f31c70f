#include "Alignment.h"
#include "PlainLcs.h"

#include <gtest/gtest.h>

#include <random>

namespace szlg::exchange {
namespace {

using Kind = AlignedStep::Kind;

// The steps go through both sequences in order, each item once; kept pairs are equal items,
// as many as a longest common subsequence has; and between two kept ones the removed and added
// items are paired as changes before any is left alone.
void expectAlignment(const ItemIds& a, const ItemIds& b)
{
    const std::vector<AlignedStep> steps = align(a, b);
    std::size_t i = 0;
    std::size_t j = 0;
    std::size_t kept = 0;
    Kind last = Kind::Kept;
    for (const AlignedStep& step : steps) {
        if (step.kind != Kind::Added) {
            ASSERT_EQ(step.before, i++);
        }
        if (step.kind != Kind::Removed) {
            ASSERT_EQ(step.after, j++);
        }
        if (step.kind == Kind::Kept) {
            ASSERT_EQ(a[step.before], b[step.after]);
            ++kept;
        }
        if (step.kind == Kind::Changed) {
            ASSERT_TRUE(last == Kind::Kept || last == Kind::Changed);
        }
        if (step.kind == Kind::Removed) {
            ASSERT_NE(last, Kind::Added);
        }
        last = step.kind;
    }
    EXPECT_EQ(i, a.size());
    EXPECT_EQ(j, b.size());
    EXPECT_EQ(kept,
              fuzz::plainLcsLength(a.size(), b.size(), [&](std::size_t i, std::size_t j) { return a[i] == b[j]; }));
}

TEST(Alignment, keepsALongestCommonSubsequenceOfRandomPairs)
{
    std::mt19937 random(27);
    for (int round = 0; round < 3000; ++round) {
        const std::size_t alphabet = 1 + random() % 5;
        const auto sequence = [&](std::size_t size) {
            ItemIds items(size);
            for (auto& item : items)
                item = static_cast<std::uint32_t>(random() % alphabet);
            return items;
        };
        const ItemIds a = sequence(random() % 40);
        // Half the pairs are one sequence and a few edits of it, as databases mostly are.
        ItemIds b = round % 2 ? sequence(random() % 40) : a;
        if (round % 2 == 0)
            for (std::size_t edits = random() % 6; edits > 0; --edits) {
                const std::size_t at = b.empty() ? 0 : random() % (b.size() + 1);
                if (random() % 2 && at < b.size())
                    b.erase(b.begin() + static_cast<std::ptrdiff_t>(at));
                else
                    b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint32_t>(random() % 7));
            }
        SCOPED_TRACE("round " + std::to_string(round));
        expectAlignment(a, b);
        expectAlignment(b, a);
    }
}

TEST(Alignment, pairsRemovedAndAddedItemsAsChanges)
{
    const std::vector<AlignedStep> steps = align({1, 2, 3, 4}, {1, 5, 6, 4, 7});
    const std::vector<AlignedStep> expected = {
        {Kind::Kept, 0, 0}, {Kind::Changed, 1, 1}, {Kind::Changed, 2, 2}, {Kind::Kept, 3, 3}, {Kind::Added, 0, 4}};
    EXPECT_EQ(steps, expected);
    EXPECT_TRUE(align({}, {}).empty());
}

}  // namespace
}  // namespace szlg::exchange
