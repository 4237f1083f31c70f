#include "Alignment.h"

#include <algorithm>
#include <cstdint>

namespace szlg::exchange {

namespace {

using Kind = AlignedStep::Kind;

// The middle of the two sequences, from a table of which way each longest common subsequence
// of their tails goes.
class Middle {
public:
    Middle(std::size_t first, std::size_t lastBefore, std::size_t lastAfter,
           const std::function<bool(std::size_t, std::size_t)>& same)
        : first_(first), rows_(lastBefore - first), columns_(lastAfter - first), ways_(rows_ * columns_), same_(same)
    {
        fill();
    }

    // The steps, removed and added items as the table leads through them.
    void walk(std::vector<AlignedStep>& steps) const
    {
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < rows_ && j < columns_) {
            const std::uint8_t way = ways_[i * columns_ + j];
            if (way == Diagonal)
                steps.push_back({Kind::Kept, first_ + i++, first_ + j++});
            else if (way == Down)
                steps.push_back({Kind::Removed, first_ + i++, 0});
            else
                steps.push_back({Kind::Added, 0, first_ + j++});
        }
        for (; i < rows_; ++i)
            steps.push_back({Kind::Removed, first_ + i, 0});
        for (; j < columns_; ++j)
            steps.push_back({Kind::Added, 0, first_ + j});
    }

private:
    static constexpr std::uint8_t Diagonal = 0;
    static constexpr std::uint8_t Down = 1;   // skip an item of before
    static constexpr std::uint8_t Right = 2;  // skip an item of after

    // From the ends backwards, two rows of lengths at a time.
    void fill()
    {
        std::vector<std::uint32_t> below(columns_ + 1, 0);
        std::vector<std::uint32_t> row(columns_ + 1, 0);
        for (std::size_t i = rows_; i-- > 0;) {
            row[columns_] = 0;
            for (std::size_t j = columns_; j-- > 0;) {
                std::uint8_t& way = ways_[i * columns_ + j];
                if (same_(first_ + i, first_ + j)) {
                    row[j] = below[j + 1] + 1;
                    way = Diagonal;
                } else if (below[j] >= row[j + 1]) {
                    row[j] = below[j];
                    way = Down;
                } else {
                    row[j] = row[j + 1];
                    way = Right;
                }
            }
            std::swap(row, below);
        }
    }

    std::size_t first_;
    std::size_t rows_;
    std::size_t columns_;
    std::vector<std::uint8_t> ways_;
    const std::function<bool(std::size_t, std::size_t)>& same_;
};

// Runs of removed and added items between kept ones: as many as both have become changes.
std::vector<AlignedStep> paired(const std::vector<AlignedStep>& steps)
{
    std::vector<AlignedStep> result;
    result.reserve(steps.size());
    for (std::size_t at = 0; at < steps.size();) {
        if (steps[at].kind == Kind::Kept) {
            result.push_back(steps[at++]);
            continue;
        }
        std::vector<std::size_t> removed;
        std::vector<std::size_t> added;
        for (; at < steps.size() && steps[at].kind != Kind::Kept; ++at)
            (steps[at].kind == Kind::Removed ? removed : added)
                .push_back(steps[at].kind == Kind::Removed ? steps[at].before : steps[at].after);
        const std::size_t pairs = std::min(removed.size(), added.size());
        for (std::size_t k = 0; k < pairs; ++k)
            result.push_back({Kind::Changed, removed[k], added[k]});
        for (std::size_t k = pairs; k < removed.size(); ++k)
            result.push_back({Kind::Removed, removed[k], 0});
        for (std::size_t k = pairs; k < added.size(); ++k)
            result.push_back({Kind::Added, 0, added[k]});
    }
    return result;
}

}  // namespace

std::vector<AlignedStep> align(std::size_t before, std::size_t after,
                               const std::function<bool(std::size_t, std::size_t)>& same)
{
    std::size_t first = 0;
    while (first < before && first < after && same(first, first))
        ++first;
    std::size_t lastBefore = before;
    std::size_t lastAfter = after;
    while (lastBefore > first && lastAfter > first && same(lastBefore - 1, lastAfter - 1))
        --lastBefore, --lastAfter;
    std::vector<AlignedStep> steps;
    steps.reserve(std::max(before, after));
    for (std::size_t i = 0; i < first; ++i)
        steps.push_back({Kind::Kept, i, i});
    Middle(first, lastBefore, lastAfter, same).walk(steps);
    for (std::size_t k = 0; k < before - lastBefore; ++k)
        steps.push_back({Kind::Kept, lastBefore + k, lastAfter + k});
    return paired(steps);
}

}  // namespace szlg::exchange
