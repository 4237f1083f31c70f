#include "LineCounter.h"

#include <cstring>

namespace szlg::exchange {

// Lines are found by the library's search, which looks at many bytes at a time; a CR is
// looked at on its own, since a CR LF pair ends one line and not two.
std::size_t LineCounter::lineAt(std::size_t offset)
{
    if (offset < position_) {
        position_ = 0;
        line_ = 1;
    }
    const char* const d = bytes_.data();
    for (const char* lf = d + position_;
         (lf = static_cast<const char*>(std::memchr(lf, '\n', static_cast<std::size_t>(d + offset - lf)))); ++lf)
        ++line_;
    for (const char* cr = d + position_;
         (cr = static_cast<const char*>(std::memchr(cr, '\r', static_cast<std::size_t>(d + offset - cr)))); ++cr)
        line_ += endsLine(static_cast<std::size_t>(cr - d));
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

}  // namespace szlg::exchange
