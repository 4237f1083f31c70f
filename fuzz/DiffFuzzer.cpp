#include "PlainLcs.h"
#include "Subject.h"
#include "TableChecks.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using namespace szlg;
using namespace szlg::fuzz;
using Kind = exchange::AlignedStep::Kind;

// The steps of one sequence into another, kept ones left out, go through both in order and each
// item at most once; their kinds are as many as the counts say; and the items that they leave
// out of each, paired in order, are equal, as many as a longest common subsequence has.
template <typename Item>
void checkSteps(const std::vector<exchange::AlignedStep>& steps, const Difference::Counts& counts,
                const std::vector<Item>& before, const std::vector<Item>& after)
{
    std::vector<bool> keptBefore(before.size(), true);
    std::vector<bool> keptAfter(after.size(), true);
    std::size_t nextBefore = 0;
    std::size_t nextAfter = 0;
    Difference::Counts counted{0, 0, 0};
    for (const exchange::AlignedStep& step : steps) {
        if (step.kind == Kind::Kept)
            violation("a kept item among the changes");
        ++(step.kind == Kind::Changed ? counted.changed : step.kind == Kind::Added ? counted.added : counted.removed);
        if (step.kind != Kind::Added) {
            if (step.before < nextBefore || step.before >= before.size())
                violation("a step out of the order of the first table");
            nextBefore = step.before + 1;
            keptBefore[step.before] = false;
        }
        if (step.kind != Kind::Removed) {
            if (step.after < nextAfter || step.after >= after.size())
                violation("a step out of the order of the second table");
            nextAfter = step.after + 1;
            keptAfter[step.after] = false;
        }
    }
    if (counted.changed != counts.changed || counted.added != counts.added || counted.removed != counts.removed)
        violation("counts other than the steps");
    std::vector<const Item*> left;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (keptBefore[i])
            left.push_back(&before[i]);
    std::size_t k = 0;
    for (std::size_t j = 0; j < after.size(); ++j)
        if (keptAfter[j] && (k >= left.size() || !(*left[k++] == after[j])))
            violation("what the steps leave of the two tables differs");
    if (k != left.size())
        violation("what the steps leave of the two tables differs");
    const std::size_t common = plainLcsLength(before.size(), after.size(),
                                              [&](std::size_t i, std::size_t j) { return before[i] == after[j]; });
    if (left.size() != common)
        violation("fewer items kept than a longest common subsequence has");
}

}  // namespace

// Two files, the bytes before the first 0 and those after it: where both load, szlg diff's
// comparison of their header lines and of their verses is held to a plain longest common
// subsequence of them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find('\0');
    if (split == std::string_view::npos)
        return 0;
    auto before = loadBytes(std::string(bytes.substr(0, split)));
    auto after = loadBytes(std::string(bytes.substr(split + 1)));
    if (!std::holds_alternative<TBazaWersow>(before) || !std::holds_alternative<TBazaWersow>(after))
        return 0;
    const Difference difference = compareTables(std::get<TBazaWersow>(before), std::get<TBazaWersow>(after));
    checkSteps(difference.headers, difference.headerCounts, difference.headersBefore, difference.headersAfter);
    checkSteps(difference.verses, difference.verseCounts, difference.versesBefore, difference.versesAfter);
    return 0;
}
