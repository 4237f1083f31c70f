#pragma once

#include <algorithm>
#include <vector>

namespace szlg::bench {

// The middle one of the values (the lower middle one of an even count), 0 when there are none.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>((values.size() - 1) / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace szlg::bench
