#include "ModelExamples.h"
#include "RoundTrip.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Before the first run: the model that every run is held to must read the format's examples right.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    szlg::fuzz::checkModelExamples();
    return 0;
}

// Any bytes, as a file that the editor opens and saves, and takes through export and import.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    szlg::fuzz::checkLoadAndSave(std::string(reinterpret_cast<const char*>(data), size), true);
    return 0;
}
