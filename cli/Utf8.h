#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace szlg::cli {

// The byte-order mark, by which spreadsheets know a CSV file for UTF-8.
inline constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// Converts UTF-8 text to Windows-1250 bytes, appended to out. When it cannot, says why in a few
// English words: the text is no UTF-8, or holds a character that Windows-1250 cannot store.
std::optional<std::string> utf8ToCp1250(std::string_view utf8, std::string& out);

}  // namespace szlg::cli
