#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace szlg::cli {

// File names as szlg reads and writes them: UTF-8, which Windows names take as UTF-16 and Linux
// names as the very bytes given. A plain std::string would go through the ANSI code page on
// Windows, where a letter outside it names another file or no file at all.
inline std::filesystem::path pathArgument(std::string_view argument)
{
    return std::u8string_view(reinterpret_cast<const char8_t*>(argument.data()), argument.size());
}

inline std::string pathText(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

}  // namespace szlg::cli
