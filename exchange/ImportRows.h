#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace szlg::exchange {

// Something in a file to import that keeps it from being written, and where it stands: the row
// of a CSV file as a spreadsheet numbers it, or the line of a JSON file.
struct ImportProblem {
    std::size_t row;
    std::string reason;
};

// What a refused import reports: the first problems in the order of their rows, and how many
// there were in all. A file of millions of bad rows keeps no more than the first few.
struct ImportProblems {
    static constexpr std::size_t Kept = 20;
    std::vector<ImportProblem> first;
    std::size_t count = 0;

    // Keeps the problem when it is among the first Kept by row; of one row, the first given first.
    void add(std::size_t row, std::string reason);
};

// A header line or a verse as a file to import gives it, its texts still UTF-8 and valid only
// while the reader hands the row on. The reader of each form checks the cells that only that
// form has; the texts and the limits of the database are checked for both forms alike.
struct ImportRow {
    std::size_t row = 0;
    bool header = false;
    std::string_view text;  // the header line, or the verse
    std::string_view rhyme;
    int mask = 0;              // the genre mask, 0 to 255
    int audience = 0;          // the value of TWersBazy::Odbiorca
    std::size_t position = 0;  // the verse's position as the file gives it, or 0 where it gives none
    std::size_t element = 0;   // in JSON, where lines may hold many rows: its index in its array, from 1
};

// Where a problem of the row stands besides its line: "verses[12]: " in JSON, nothing in CSV.
inline std::string elementOf(const ImportRow& row)
{
    if (row.element == 0)
        return {};
    return std::string(row.header ? "headers[" : "verses[") + std::to_string(row.element - 1) + "]: ";
}

// Where a form's reader puts what it finds: its rows in the order of the file, and the problems
// of its cells as it meets them.
class ImportSink {
public:
    virtual void row(const ImportRow& row) = 0;
    virtual void problem(std::size_t row, std::string reason) = 0;

protected:
    ~ImportSink() = default;
};

// No text of a database takes more than its file's 16 MiB in Windows-1250, nor more than three
// times that in UTF-8: a longer one is refused before it is copied, so that no copy of it
// outgrows the memory an import keeps to.
inline constexpr std::size_t LongestText = 16u * 1024u * 1024u;
inline constexpr std::size_t LongestTextUtf8 = 3 * LongestText;

// A name or a value as the problems quote it: UTF-8 text, of which the first 60 characters are
// enough to find it by, followed by "…" where there is more.
inline constexpr std::size_t LongestQuote = 60;
inline std::string inQuotes(std::string_view text)
{
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            continue;  // within a character
        if (++characters > LongestQuote)
            return "\"" + std::string(text.substr(0, at)) + "\u2026\"";
    }
    return "\"" + std::string(text) + "\"";
}

}  // namespace szlg::exchange
