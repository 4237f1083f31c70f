/*
 * Converts UTF-16 to UTF-8 in two calls, the first measuring the result and the second filling it.
 */
#include "WindowsText.h"

#include "WindowsApi.h"

namespace szlg {

std::string utf8FromWide(std::wstring_view text)
{
    // WideCharToMultiByte treats a length of zero as an error.
    if (text.empty())
        return {};
    const int wide = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

}  // namespace szlg
