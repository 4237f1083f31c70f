#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace szlg::exchange {

// One step of turning a sequence of `before` items into one of `after` items: an item kept,
// one removed, one added, or one of each paired as the same item changed.
struct AlignedStep {
    enum class Kind { Kept, Removed, Added, Changed };
    Kind kind;
    std::size_t before;  // index into before (Kept, Removed, Changed)
    std::size_t after;   // index into after (Kept, Added, Changed)
};

// The steps of a longest common subsequence of the two sequences, in order, with the removed and
// added items between two kept ones paired one to one, in order, as changes. The common start
// and end are taken first, so the usual edit of a few items costs a pass over them; what lies
// between takes time and a byte of memory per pair of items.
std::vector<AlignedStep> align(std::size_t before, std::size_t after,
                               const std::function<bool(std::size_t, std::size_t)>& same);

}  // namespace szlg::exchange
