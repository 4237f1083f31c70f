#pragma once

#include "Load.h"
#include "Save.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace szlg::cli {

// Why a file or a database was not read or written, in a few English words.
std::string describe(const FileError& error);
std::string describe(const BladWczytania& blad);
std::string describe(const BladZapisu& blad);

// Why writing to standard output failed.
std::string writeErrorReason(const FileError& error);

// The one line on err for a file that cannot be read or written: "szlg: NAME: reason".
void reportFileError(std::ostream& err, std::string_view name, std::string_view reason);

// Loads a database for a command; on refusal, says why on err in one line and returns nothing.
std::optional<TBazaWersow> loadOrReport(const std::filesystem::path& path, std::ostream& err);

// "1, 2, 3" for the first ten positions, then "…".
std::string listPositions(const std::vector<int>& positions);

}  // namespace szlg::cli
