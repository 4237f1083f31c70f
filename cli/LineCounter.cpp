#include "LineCounter.h"

namespace szlg::cli {

std::size_t LineCounter::lineAt(std::size_t offset)
{
    if (offset < position_) {
        position_ = 0;
        line_ = 1;
    }
    for (; position_ < offset; ++position_)
        if (endsLine(position_))
            ++line_;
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
