#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace szlg::fuzz {

// Bytes as a small base and a run of edits to it (a verse changed, inserted or removed): after
// each edit the overview kept up to date, and one built anew, must give the model's partners,
// orphans, duplicate groups, coverage and distribution of partner counts. The first difference,
// described, or nothing.
std::optional<std::string> overviewDifference(std::string_view bytes);

}  // namespace szlg::fuzz
