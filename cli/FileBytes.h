#pragma once

#include "Load.h"

#include <filesystem>
#include <string>
#include <variant>

namespace szlg::cli {

// A database file's bytes, read as the editor reads them, except that a file over the editor's
// size limit is read whole too (up to a limit of its own): a check reports the editor's limit
// and still looks at the rest.
std::variant<std::string, BladWczytania> readFileForCheck(const std::filesystem::path& path);

}  // namespace szlg::cli
