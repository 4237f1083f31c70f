#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace szlg::exchange {

// The byte-order mark, by which spreadsheets know a CSV file for UTF-8.
inline constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// One character of UTF-8 text, or one byte that does not start a well-formed sequence
// (an overlong form, a surrogate, a code point above U+10FFFF, a cut sequence or a stray byte).
struct Utf8Char {
    char32_t codePoint;  // U+FFFD for a byte that is not UTF-8
    std::size_t length;  // bytes taken, 1 to 4
    bool wellFormed;
};

// The character that starts at text[at]; at must be within text.
Utf8Char utf8CharAt(std::string_view text, std::size_t at);

// How many bytes at the start of text are ASCII, looked at eight at a time.
std::size_t asciiPrefix(std::string_view text);

// How many bytes at the start of text end where a character ends: a sequence that the end of
// text cuts off is left out, for its rest to follow (a stray byte is a character of its own).
std::size_t wholeCharacters(std::string_view text);

// Converts UTF-8 text to Windows-1250 bytes, appended to out. When it cannot, says why in a few
// English words: the text is no UTF-8, or holds a character that Windows-1250 cannot store.
std::optional<std::string> utf8ToCp1250(std::string_view utf8, std::string& out);

}  // namespace szlg::exchange
