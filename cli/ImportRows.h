#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace szlg::cli {

// Something in a file to import that keeps it from being written, and where it stands: the row
// of a CSV file as a spreadsheet numbers it, or the line of a JSON file.
struct ImportProblem {
    std::size_t row;
    std::string reason;

    friend bool operator==(const ImportProblem&, const ImportProblem&) = default;
};

// A header line or a verse as a file to import gives it, its texts still UTF-8. The reader of
// each form checks the cells that only that form has; the texts and the limits of the database
// are checked for both forms alike.
struct ImportRow {
    std::size_t row = 0;
    bool header = false;
    std::string text;  // the header line, or the verse
    std::string rhyme;
    int mask = 0;      // the genre mask, 0 to 255
    int audience = 0;  // the value of TWersBazy::Odbiorca
};

struct ImportRows {
    std::vector<ImportRow> rows;
    std::vector<ImportProblem> problems;
};

// A name or a value as the problems quote it.
inline std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace szlg::cli
