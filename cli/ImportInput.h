#pragma once

#include "Commands.h"
#include "Import.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace szlg::cli {

using exchange::ImportedDatabase;
using exchange::ImportProblems;

// The bytes of a file to import, or nothing when the file cannot be read (said on err).
std::optional<std::string> readImportBytes(std::string_view arg, Streams& io);

// A file to import, read and checked: the database, or its problems, or nothing when the file
// cannot be read (said on err).
std::optional<std::variant<ImportedDatabase, ImportProblems>> readImport(std::string_view arg, Streams& io);

// The problems of a file to import as import reports them, "IN:ROW: reason" each, then
// "szlg: IN: N problems" and what follows from them.
void reportProblems(const ImportProblems& problems, std::string_view in, std::string_view consequence,
                    std::ostream& err);

}  // namespace szlg::cli
