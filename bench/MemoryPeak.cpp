#include "MemoryPeak.h"

#include <algorithm>
#include <fstream>
#include <malloc.h>
#include <string>

namespace szlg::bench {
namespace {

std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A field of /proc/self/status such as "VmHWM:", in bytes.
std::size_t statusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field))
            return std::stoul(line.substr(field.size())) * 1024;  // given in kB
    return 0;
}

}  // namespace

MemoryPeak::MemoryPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";  // the high-water mark to the present size
    residentStart_ = residentPeak_ = statusBytes("VmRSS:");
    heapStart_ = heapPeak_ = heapInUse();
}

void MemoryPeak::sample()
{
    heapPeak_ = std::max(heapPeak_, heapInUse());
    residentPeak_ = std::max(residentPeak_, statusBytes("VmRSS:"));
}

std::size_t MemoryPeak::residentBytes() const
{
    return std::max(residentPeak_, statusBytes("VmHWM:")) - residentStart_;
}

}  // namespace szlg::bench
