#pragma once

#include <string>
#include <string_view>

namespace szlg::cli {

// A JSON string literal (quotes included) for Windows-1250 text, converted to UTF-8.
std::string jsonString(std::string_view cp1250Text);

// A JSON string literal for text that is already UTF-8 (file names given on the command line).
std::string jsonUtf8String(std::string_view utf8Text);

}  // namespace szlg::cli
