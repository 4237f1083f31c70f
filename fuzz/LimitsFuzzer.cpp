#include "Recipe.h"
#include "RoundTrip.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// A recipe for a file at or around the limits, as a file that the editor opens and saves.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace szlg::fuzz;
    checkLoadAndSave(fileFromRecipe(std::string_view(reinterpret_cast<const char*>(data), size)));
    return 0;
}
