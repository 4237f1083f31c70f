#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace szlg::cli {

// A file named on the command line, whose UTF-8 Windows takes as UTF-16 and Linux as the very
// bytes given; a plain std::string would be read in the ANSI code page on Windows.
inline std::filesystem::path pathArgument(std::string_view argument)
{
    return std::u8string_view(reinterpret_cast<const char8_t*>(argument.data()), argument.size());
}

}  // namespace szlg::cli
