#include "OverviewCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Any bytes, as a small base and edits to it: the overview against the model after each.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (const auto fault = szlg::fuzz::overviewDifference({reinterpret_cast<const char*>(data), size})) {
        std::fprintf(stderr, "overview differs from the model: %s\n", fault->c_str());
        std::abort();
    }
    return 0;
}
