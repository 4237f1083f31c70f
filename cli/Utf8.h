#pragma once

#include <cstddef>
#include <string_view>

namespace szlg::cli {

// One character of UTF-8 text, or one byte that does not start a well-formed sequence
// (an overlong form, a surrogate, a code point above U+10FFFF, a cut sequence or a stray byte).
struct Utf8Char {
    char32_t codePoint;  // U+FFFD for a byte that is not UTF-8
    std::size_t length;  // bytes taken, 1 to 4
    bool wellFormed;
};

// The character that starts at text[at]; at must be within text.
Utf8Char utf8CharAt(std::string_view text, std::size_t at);

}  // namespace szlg::cli
