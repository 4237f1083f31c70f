#include "Comparison.h"

#include "Load.h"
#include "PlainLcs.h"

#include <gtest/gtest.h>

#include <random>

namespace szlg::exchange {
namespace {

using Kind = AlignedStep::Kind;

TBazaWersow loaded(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    auto wynik = DekodujBaze(std::move(bytes));
    EXPECT_TRUE(std::holds_alternative<TBazaWersow>(wynik));
    return std::get<TBazaWersow>(std::move(wynik));
}

// Pairs of small databases of a few verses each, some of them alike but for a field: whatever
// the common start and end, the changes go through both in order, and what they leave out of
// each, paired in order, is the same verses, as many as a longest common subsequence has.
TEST(Comparison, changesLeaveALongestCommonSubsequenceOfVerses)
{
    const std::vector<std::string> verses = {"16|a|Ala", "08|a|Ala", "16|b|Ala", "16|a|Ola", "41|a|Ala", "16||Ewa"};
    std::mt19937 random(27);
    const auto database = [&] {
        std::vector<std::string> lines = {"# k"};
        for (std::size_t n = random() % 12; n > 0; --n)
            lines.push_back(verses[random() % verses.size()]);
        return lines;
    };
    for (int round = 0; round < 2000; ++round) {
        const TBazaWersow a = loaded(database());
        const TBazaWersow b = loaded(round % 3 ? database() : std::vector<std::string>{"# k", verses[0], verses[3]});
        const ComparedDatabase before = ComparedDatabase::loaded(a);
        const ComparedDatabase after = ComparedDatabase::loaded(b);
        const Comparison comparison = compare(before, after);
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<bool> changedBefore(before.verseCount(), false);
        std::vector<bool> changedAfter(after.verseCount(), false);
        std::size_t nextBefore = 0;
        std::size_t nextAfter = 0;
        for (const AlignedStep& step : comparison.verses) {
            ASSERT_NE(step.kind, Kind::Kept);
            if (step.kind != Kind::Added) {
                ASSERT_LT(step.before, before.verseCount());
                ASSERT_GE(step.before, nextBefore);
                nextBefore = step.before + 1;
                changedBefore[step.before] = true;
            }
            if (step.kind != Kind::Removed) {
                ASSERT_LT(step.after, after.verseCount());
                ASSERT_GE(step.after, nextAfter);
                nextAfter = step.after + 1;
                changedAfter[step.after] = true;
            }
        }
        std::vector<std::size_t> keptBefore;
        std::vector<std::size_t> keptAfter;
        for (std::size_t i = 0; i < before.verseCount(); ++i)
            if (!changedBefore[i])
                keptBefore.push_back(i);
        for (std::size_t j = 0; j < after.verseCount(); ++j)
            if (!changedAfter[j])
                keptAfter.push_back(j);
        ASSERT_EQ(keptBefore.size(), keptAfter.size());
        for (std::size_t k = 0; k < keptBefore.size(); ++k)
            EXPECT_EQ(before.verse(keptBefore[k]), after.verse(keptAfter[k])) << "kept pair " << k;
        const ChangeCounts& counts = comparison.verseCounts;
        const std::size_t common =
            fuzz::plainLcsLength(before.verseCount(), after.verseCount(),
                                 [&](std::size_t i, std::size_t j) { return before.verse(i) == after.verse(j); });
        EXPECT_EQ(before.verseCount() - counts.changed - counts.removed, common);
        EXPECT_EQ(after.verseCount() - counts.changed - counts.added, common);
        EXPECT_EQ(comparison.same(), common == before.verseCount() && common == after.verseCount());
    }
}

// Header lines that differ between the common start and end are each numbered by their own text,
// however short: a line of either file that the other lacks is a change.
TEST(Comparison, headerLinesBetweenTheCommonEndsAreComparedByTheirText)
{
    const TBazaWersow a = loaded({"# a", "# b", "# c", "# z", "16||Ala"});
    const TBazaWersow b = loaded({"# a", "# x", "# y", "# c", "# z", "16||Ala"});
    const Comparison comparison = compare(ComparedDatabase::loaded(a), ComparedDatabase::loaded(b));
    EXPECT_EQ(comparison.headerCounts.changed + comparison.headerCounts.removed, 1u);
    EXPECT_EQ(comparison.headerCounts.changed + comparison.headerCounts.added, 2u);
    EXPECT_TRUE(comparison.verseCounts.none());
}

}  // namespace
}  // namespace szlg::exchange
