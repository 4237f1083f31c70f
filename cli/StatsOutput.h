#pragma once

#include "Overview.h"

#include <iosfwd>
#include <string_view>

namespace szlg::cli {

// `szlg stats` of a database named `name`: its verse count, coverage, orphans, duplicate groups
// and the distribution of partner counts, for people or as one JSON object.
void printStats(const TPrzegladBazy& przeglad, std::string_view name, std::ostream& out);
void printStatsJson(const TPrzegladBazy& przeglad, std::ostream& out);

}  // namespace szlg::cli
