#pragma once

#include "Utf8.h"

#include <string>
#include <string_view>

namespace szlg::test {

// A test's UTF-8 literal as the Windows-1250 bytes that a verse holds.
inline std::string cp1250(std::string_view utf8)
{
    std::string bytes;
    exchange::utf8ToCp1250(utf8, bytes);
    return bytes;
}

}  // namespace szlg::test
