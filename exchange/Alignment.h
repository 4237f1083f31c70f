#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace szlg::exchange {

// One step of turning a sequence of `before` items into one of `after` items: an item kept,
// one removed, one added, or one of each paired as the same item changed.
struct AlignedStep {
    enum class Kind { Kept, Removed, Added, Changed };
    Kind kind;
    std::size_t before;  // index into before (Kept, Removed, Changed)
    std::size_t after;   // index into after (Kept, Added, Changed)

    friend bool operator==(const AlignedStep&, const AlignedStep&) = default;
};

// Items as the alignment compares them: equal items have equal numbers, and only they.
using ItemIds = std::vector<std::uint32_t>;

// The steps of a longest common subsequence of the two sequences, in order, with the removed and
// added items between two kept ones paired one to one, in order, as changes. Myers' algorithm in
// linear space: time O((N + M) · D) for D items removed and added, memory O(N + M).
std::vector<AlignedStep> align(const ItemIds& before, const ItemIds& after);

}  // namespace szlg::exchange
