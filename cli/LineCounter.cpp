#include "LineCounter.h"

#include <algorithm>
#include <cstring>

namespace szlg::cli {

// Every LF ends a line, counted in a pass that the compiler vectorises; CRs are rare in what
// is counted here, and each is looked at on its own.
std::size_t LineCounter::lineAt(std::size_t offset)
{
    if (offset < position_) {
        position_ = 0;
        line_ = 1;
    }
    const char* const d = bytes_.data();
    line_ += static_cast<std::size_t>(std::count(d + position_, d + offset, '\n'));
    for (std::size_t i = position_; i < offset; ++i) {
        const void* cr = std::memchr(d + i, '\r', offset - i);
        if (!cr)
            break;
        i = static_cast<std::size_t>(static_cast<const char*>(cr) - d);
        line_ += endsLine(i);
    }
    position_ = offset;
    return line_;
}

// A CR LF pair ends its line at the LF, so that the LF still belongs to the CR's line.
bool LineCounter::endsLine(std::size_t i) const
{
    const char c = bytes_[i];
    if (c == '\n')
        return true;
    return c == '\r' && (i + 1 == bytes_.size() || bytes_[i + 1] != '\n');
}

}  // namespace szlg::cli
