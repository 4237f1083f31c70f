#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace szlg {

// Windows-1250 as a bijection between all 256 bytes and 256 Unicode characters. The bytes
// the code page leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98) map to U+0081 ... U+0098.
char32_t cp1250ToUnicode(unsigned char byte);

// The byte for a character, or nothing when Windows-1250 cannot store it.
std::optional<unsigned char> unicodeToCp1250(char32_t codePoint);
bool isStorableInCp1250(char32_t codePoint);

std::string cp1250ToUtf8(std::string_view bytes);

}  // namespace szlg
