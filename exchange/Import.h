#pragma once

#include "ImportRows.h"
#include "VerseTable.h"

#include <string_view>
#include <variant>
#include <vector>

namespace szlg::exchange {

// A database read from a file that export wrote, or one edited since, with the row of the file
// that gave each verse, its position as the file gives it (0 for none), and whether it left the
// rhyme to be derived.
struct ImportedDatabase {
    TBazaWersow baza;
    std::vector<std::size_t> verseRows;
    std::vector<std::size_t> versePositions;
    std::vector<bool> derivedRhymes;
};

// A database from a file that export wrote, or one edited since: CSV or JSON, told apart by its
// first character. Either the document, with every verse such that a save writes it and a
// load reads it back, or the first problems found and their count. Memory: the bytes, the
// document and a few rows; time linear in the size.
std::variant<ImportedDatabase, ImportProblems> importFile(std::string_view bytes);

// Whether the bytes are a file that import takes rather than a database file: JSON, CSV whose
// first row names the kind column, or UTF-16 text, which import refuses with a hint.
bool isExchangeForm(std::string_view bytes);

// The same, with the first problems alone (at most ImportProblems::Kept of them).
std::variant<TBazaWersow, std::vector<ImportProblem>> importDatabase(std::string_view bytes);

}  // namespace szlg::exchange
