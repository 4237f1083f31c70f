/*
 * Reads a CSV file into rows for an ImportSink. libcsv splits the bytes and calls back for each
 * cell and each row end; the cells of one row gather in a buffer until endRow takes them. The
 * first row tells which cell holds which column, and every later one is read through that mapping
 * as a header line or a verse. Problems go to the same sink with their row number, and reading
 * goes on after them unless the CSV itself is malformed.
 */
#include "CsvForm.h"

#include "Audience.h"
#include "VerseTable.h"

#include <csv.h>

#include <algorithm>
#include <charconv>
#include <optional>

namespace szlg::cli {

namespace {

// Marks a column that the header row does not name; no cell index is negative.
constexpr int NotGiven = -1;

// RFC 4180 keeps blanks at a cell's ends; libcsv would trim them from unquoted cells, and a
// verse's trailing blank decides its rhyme.
int noBlanks(unsigned char)
{
    return 0;
}

// Serves for a single read: the row count and the column mapping carry over from row to row and
// are not reset.
class CsvReader {
public:
    explicit CsvReader(ImportSink& sink) : sink_(sink) {}

    void read(std::string_view bytes);

private:
    static void onCell(void* data, std::size_t size, void* self);
    static void onRowEnd(int, void* self);

    void endRow();
    void readHeaderRow();
    void readRow();
    void readHeaderLine(ImportRow& row);
    void readVerse(ImportRow& row);
    std::optional<int> genreMask(std::size_t rowNumber);
    std::optional<int> audience(std::size_t rowNumber);
    int maskCell(std::size_t rowNumber, int genres);

    // A cell runs from the end of the one before it to its own end. Cells "ab", "" and "c" give
    // the ends 2, 2, 3, so cell 1 is empty and cell 2 starts at 2. The view holds only until
    // endRow clears the buffer.
    std::string_view cellAt(std::size_t i) const
    {
        const std::size_t start = i == 0 ? 0 : cellEnds_[i - 1];
        return std::string_view(rowBytes_).substr(start, cellEnds_[i] - start);
    }
    // A column not given reads as empty. The index is within the row only because readRow first
    // checks the number of cells.
    std::string_view cell(std::size_t column) const
    {
        return cellOf_[column] == NotGiven ? std::string_view{} : cellAt(static_cast<std::size_t>(cellOf_[column]));
    }
    void problem(std::size_t row, std::string reason) { sink_.problem(row, std::move(reason)); }
    void malformed(std::string_view what);

    ImportSink& sink_;

    std::string rowBytes_;               // the cells of the row being read, one after another
    std::vector<std::size_t> cellEnds_;  // where each of them ends in rowBytes_
    // A quoted cell may hold line breaks, so this can differ from the line number in a text
    // editor.
    std::size_t rows_ = 0;               // rows read to their end
    std::size_t headerCells_ = 0;
    std::array<int, ColumnCount> cellOf_{};
    // Stays false when a required column is absent; later rows are then counted but not read,
    // which spares a problem for each of them.
    bool columnsKnown_ = false;
    bool malformed_ = false;
};

void CsvReader::read(std::string_view bytes)
{
    csv_parser parser;
    // Strict mode makes a misplaced quote an error, and CSV_STRICT_FINI does the same for a quote
    // still open at the end of the data.
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);  // fails only without a parser
    csv_set_space_func(&parser, noBlanks);
    const std::size_t parsed = csv_parse(&parser, bytes.data(), bytes.size(), onCell, onRowEnd, this);
    // Stopping short means an error, and on a parse error bytes[parsed] is the byte that libcsv
    // would not take, which tells the two cases apart. If all bytes were taken, csv_fini still has
    // to run, as it hands over a last row without a line break.
    if (parsed < bytes.size()) {
        if (csv_error(&parser) != CSV_EPARSE)
            malformed(csv_strerror(csv_error(&parser)));
        else if (bytes[parsed] == '"')
            malformed("a quote in a cell that does not start with one (inside quotes, write it twice)");
        else
            malformed("text after the closing quote of a cell");
    } else if (csv_fini(&parser, onCell, onRowEnd, this) != 0 || csv_error(&parser) == CSV_EPARSE) {
        malformed("a quoted cell that is never closed");
    }
    csv_free(&parser);
    // Without the test of malformed_, a file that breaks in its first row would be reported as
    // empty too.
    if (rows_ == 0 && !malformed_)
        problem(1, "no header row: the file is empty");
}

void CsvReader::onCell(void* data, std::size_t size, void* self)
{
    auto& reader = *static_cast<CsvReader*>(self);
    reader.rowBytes_.append(static_cast<const char*>(data), size);
    // Ends are kept rather than views, since a later append may move the buffer.
    reader.cellEnds_.push_back(reader.rowBytes_.size());
}

void CsvReader::onRowEnd(int, void* self)
{
    static_cast<CsvReader*>(self)->endRow();
}

void CsvReader::malformed(std::string_view what)
{
    malformed_ = true;
    // The broken row and cell have not been counted yet, hence the + 1: after 2 whole rows and 1
    // whole cell this names row 3, column 2.
    problem(rows_ + 1, "malformed CSV in column " + std::to_string(cellEnds_.size() + 1) + ": " + std::string(what));
}

void CsvReader::endRow()
{
    ++rows_;
    if (rows_ == 1)
        readHeaderRow();
    else if (columnsKnown_)
        readRow();
    // Cleared for skipped rows as well, or their cells would run into the next row.
    rowBytes_.clear();
    cellEnds_.clear();
}

void CsvReader::readHeaderRow()
{
    cellOf_.fill(NotGiven);
    headerCells_ = cellEnds_.size();
    for (std::size_t i = 0; i < cellEnds_.size(); ++i) {
        const std::string_view name = cellAt(i);
        const auto known = std::find(ColumnNames.begin(), ColumnNames.end(), name);
        if (known == ColumnNames.end()) {
            problem(1, "unknown column " + inQuotes(name));
            continue;
        }
        // The first cell with a name keeps the column; a second one is only reported.
        int& at = cellOf_[static_cast<std::size_t>(known - ColumnNames.begin())];
        if (at != NotGiven)
            problem(1, "column " + inQuotes(name) + " given twice");
        else
            at = static_cast<int>(i);
    }
    columnsKnown_ = true;
    for (std::size_t column = 0; column < ColumnCount; ++column) {
        // Position and mask may be left out. Any other absent column is reported, and the loop
        // goes on so that all of them are named at once.
        if (cellOf_[column] == NotGiven && column != ColumnPosition && column != ColumnMask) {
            problem(1, "no column " + inQuotes(ColumnNames[column]));
            columnsKnown_ = false;
        }
    }
}

void CsvReader::readRow()
{
    // A row whose cells are all empty is passed over in silence, whatever their number, so this
    // comes before the count is checked.
    if (rowBytes_.empty())
        return;
    if (cellEnds_.size() != headerCells_) {
        problem(rows_,
                std::to_string(cellEnds_.size()) + " cells, where the header row has " + std::to_string(headerCells_));
        return;
    }
    ImportRow row;
    row.row = rows_;
    row.text = cell(ColumnVerse);
    const std::string_view kind = cell(ColumnKind);
    if (kind == KindHeader)
        readHeaderLine(row);
    else if (kind == KindVerse)
        readVerse(row);
    else
        problem(rows_,
                "kind: " + inQuotes(kind) + " is neither " + inQuotes(KindHeader) + " nor " + inQuotes(KindVerse));
}

void CsvReader::readHeaderLine(ImportRow& row)
{
    row.header = true;
    // Starts at the first genre, leaving the columns before it unchecked. The row goes to the sink
    // even after a problem.
    for (std::size_t column = ColumnFirstGenre; column < ColumnCount; ++column) {
        if (column != ColumnVerse && !cell(column).empty())
            problem(row.row, std::string(ColumnNames[column]) + ": " + inQuotes(cell(column))
                                 + " in a header row, where only verse holds text");
    }
    sink_.row(row);
}

void CsvReader::readVerse(ImportRow& row)
{
    // Genres and audience are both read before either result is used, so one row can report faults
    // in both. After a bad genre cell the mask cell is not looked at, as there is nothing sound to
    // hold it against; the row still goes on, with mask 0.
    const auto genres = genreMask(row.row);
    const auto odbiorca = audience(row.row);
    row.rhyme = cell(ColumnRhyme);
    row.mask = genres ? maskCell(row.row, *genres) : 0;
    row.audience = odbiorca.value_or(OdbiorcaOboje);
    sink_.row(row);
}

// Goes on after a bad cell so that each one is reported; any of them leaves the whole mask without
// a value.
std::optional<int> CsvReader::genreMask(std::size_t rowNumber)
{
    int mask = 0;
    bool valid = true;
    for (std::size_t i = 0; i < Gatunki.size(); ++i) {
        const std::string_view value = cell(ColumnFirstGenre + i);
        if (value == "1") {
            mask |= Gatunki[i].bit;
        } else if (!value.empty() && value != "0") {
            problem(rowNumber, std::string(Gatunki[i].nazwa) + ": " + inQuotes(value) + " is neither 1 nor empty");
            valid = false;
        }
    }
    return valid ? std::optional<int>(mask) : std::nullopt;
}

// A name's index in AudienceNames is the audience number. The match is exact, so a capital letter
// or a blank at the end is a problem.
std::optional<int> CsvReader::audience(std::size_t rowNumber)
{
    const std::string_view value = cell(ColumnAudience);
    const auto known = std::find(AudienceNames.begin(), AudienceNames.end(), value);
    if (known != AudienceNames.end())
        return static_cast<int>(known - AudienceNames.begin());
    problem(rowNumber, "audience: " + inQuotes(value) + " is none of both, man, woman");
    return std::nullopt;
}

// A mask cell stands for a genre mask beyond the five genres, which the genre cells cannot
// show; it must agree with them in the five, so that a genre ticked or cleared beside it is
// not silently undone.
int CsvReader::maskCell(std::size_t rowNumber, int genres)
{
    const std::string_view value = cell(ColumnMask);
    if (value.empty())
        return genres;
    int mask = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), mask);
    // The number must fill the cell: "12a" stops early, " 12" and "+12" do not parse, and "-1"
    // parses but falls to the range test.
    if (error != std::errc{} || end != value.data() + value.size() || mask < 0 || mask > 255) {
        problem(rowNumber, "mask: " + inQuotes(value) + " is no number from 0 to 255");
        return genres;
    }
    // The five genres take up the bits that make 31. With genre cells adding up to 1, a mask of 33
    // agrees, as 33 & 31 is 1, while 34 leaves 2 and is refused.
    if ((mask & WszystkieGatunki) != genres) {
        problem(rowNumber, "mask: " + std::string(value)
                               + " does not agree with the genre cells; empty it to take the genre cells alone");
        return genres;
    }
    return mask;
}

}  // namespace

void readCsv(std::string_view bytes, ImportSink& sink)
{
    CsvReader(sink).read(bytes);
}

}  // namespace szlg::cli
