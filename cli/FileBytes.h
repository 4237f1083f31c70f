#pragma once

#include "Commands.h"
#include "Load.h"

#include <string>
#include <string_view>
#include <variant>

namespace szlg::cli {

// A database file's bytes, read as the editor reads them, except that a file over the editor's
// size limit is read whole too (up to a limit of its own): a check reports the editor's limit
// and still looks at the rest. "-" is standard input.
std::variant<std::string, BladWczytania> readFileForCheck(std::string_view arg, Streams& io);

}  // namespace szlg::cli
