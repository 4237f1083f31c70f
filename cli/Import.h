#pragma once

#include "ImportRows.h"
#include "VerseTable.h"

#include <string_view>
#include <variant>
#include <vector>

namespace szlg::cli {

// A database from a file that export wrote, or one edited since: CSV or JSON, told apart by its
// first character. Either the document, with every verse such that a save writes it and a
// load reads it back, or every problem found, in the order of their rows.
std::variant<TBazaWersow, std::vector<ImportProblem>> importDatabase(std::string_view bytes);

}  // namespace szlg::cli
