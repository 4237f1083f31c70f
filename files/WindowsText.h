#pragma once

#include <string>
#include <string_view>

namespace szlg {

// UTF-16 as Windows hands it over, in UTF-8 as the rest of the program speaks it; an unpaired
// surrogate becomes U+FFFD.
std::string utf8FromWide(std::wstring_view text);

}  // namespace szlg
