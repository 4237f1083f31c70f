#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace szlg::fuzz {

// The length of a longest common subsequence of two sequences of n and m items, where
// same(i, j) says whether the first's item i equals the second's item j: by the plain table of
// all pairs, which nothing clever can get wrong, to hold a faster alignment to.
template <typename Same>
std::size_t plainLcsLength(std::size_t n, std::size_t m, const Same& same)
{
    std::vector<std::vector<std::size_t>> table(n + 1, std::vector<std::size_t>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            table[i][j] = same(i, j) ? table[i + 1][j + 1] + 1 : std::max(table[i + 1][j], table[i][j + 1]);
    return table[0][0];
}

}  // namespace szlg::fuzz
