// Loads the database named by its argument once, as the first thing this fresh process does,
// and prints how long the load took and how many page faults it caused: "NANOSECONDS FAULTS".
#include "Load.h"

#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <variant>

namespace {

long minorFaults()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    const long faultsBefore = minorFaults();
    const auto start = std::chrono::steady_clock::now();
    const auto loaded = szlg::CzytajBaze(argv[1]);
    const auto end = std::chrono::steady_clock::now();
    const long faults = minorFaults() - faultsBefore;
    if (!std::holds_alternative<szlg::WczytanaBaza>(loaded))
        return 1;
    std::printf("%lld %ld\n", static_cast<long long>(std::chrono::nanoseconds(end - start).count()), faults);
    return 0;
}
