#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace szlg::exchange {

// JSON strings as szlg writes them: always well-formed UTF-8, with the quote, the backslash and
// every control character (C0, DEL and C1) escaped, so that the output parses anywhere and
// nothing in it can steer a terminal.

// Text from a database, in Windows-1250, as the characters of a JSON string without its quotes,
// written at out, which has room for JsonBytesPerCp1250Byte bytes per byte of text; returns the
// end of what was written.
char* putJsonChars(char* out, std::string_view cp1250Text);
inline constexpr std::size_t JsonBytesPerCp1250Byte = 6;  // the longest is an escape such as \u0081

// The string, quotes included, appended to out, for text that should be UTF-8, such as a file
// name from the command line: a byte that is not UTF-8 becomes U+FFFD.
void appendJsonUtf8String(std::string& out, std::string_view text);

}  // namespace szlg::exchange
