#pragma once

#include <cstddef>

namespace szlg::bench {

// The most memory a piece of work holds at once, measured two ways from the moment this is
// made, at the points where the work calls sample(). Heap: the bytes that malloc has handed
// out (mallinfo2's chunks in use plus its mmapped blocks), less those in use at the start; it
// counts what is allocated, touched or not. Resident: the growth of the resident set, at the
// samples and as the kernel's high-water mark (reset at the start) saw it in between; the
// start comes after malloc_trim has given back what the allocator held free, so that the
// work's pages count as new instead of quietly reusing freed ones.
class MemoryPeak {
public:
    MemoryPeak();

    void sample();

    std::size_t heapBytes() const { return heapPeak_ - heapStart_; }
    std::size_t residentBytes() const;

private:
    std::size_t heapStart_;
    std::size_t heapPeak_;
    std::size_t residentStart_;
    std::size_t residentPeak_;
};

}  // namespace szlg::bench
