#pragma once

#include "ImportRows.h"
#include "VerseTable.h"

#include <iosfwd>
#include <string_view>

namespace szlg::cli {

// The database as JSON (UTF-8): {"headers": [...], "verses": [{"position", "genres",
// "audience", "rhyme", "verse"}, ...]}, one verse to a line.
void writeJson(const TBazaWersow& baza, std::ostream& out);

// The rows of a JSON file in that form, with the problems of its values; a row is a line.
ImportRows readJson(std::string_view bytes);

}  // namespace szlg::cli
