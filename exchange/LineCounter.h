#pragma once

#include <cstddef>
#include <string_view>

namespace szlg::exchange {

// Line numbers as a text editor shows them: CR LF, CR alone and LF alone each end a line, and
// the first line is 1. The database reader cuts lines differently, so its own offsets are
// translated here for messages that point a user at a line.
class LineCounter {
public:
    explicit LineCounter(std::string_view bytes) : bytes_(bytes) {}

    // The line that holds the byte at offset. Rising offsets are counted on from the last one;
    // a smaller one starts the count again.
    std::size_t lineAt(std::size_t offset);

private:
    bool endsLine(std::size_t i) const;

    std::string_view bytes_;
    std::size_t position_ = 0;
    std::size_t line_ = 1;
};

}  // namespace szlg::exchange
