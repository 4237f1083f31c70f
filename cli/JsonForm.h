#pragma once

#include "ImportRows.h"
#include "VerseTable.h"

#include <iosfwd>
#include <string_view>

namespace szlg::cli {

// The database as JSON (UTF-8): {"headers": [...], "verses": [{"position", "genres",
// "audience", "rhyme", "verse"}, ...]}, one verse to a line.
void writeJson(const TBazaWersow& baza, std::ostream& out);

// Reads a JSON file in that form into the sink; a row is a line.
void readJson(std::string_view bytes, ImportSink& sink);

}  // namespace szlg::cli
