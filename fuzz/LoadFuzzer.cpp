#include "RoundTrip.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Any bytes, as a file that the editor opens and saves.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    szlg::fuzz::checkLoadAndSave(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
