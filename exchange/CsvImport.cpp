#include "CsvForm.h"

#include "Audience.h"
#include "VerseTable.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

namespace szlg::exchange {

namespace {

constexpr int NotGiven = -1;
// What a spreadsheet that took a UTF-8 file for Latin-1 makes of its byte-order mark: three
// letters, "ï»¿", which it writes back in UTF-8.
constexpr std::string_view BomReadAsLatin1 = "\xC3\xAF\xC2\xBB\xC2\xBF";
constexpr std::size_t MostHeaderCells = 4 * ColumnCount;

bool endsRow(char c)
{
    return c == '\r' || c == '\n';
}

// RFC 4180 as spreadsheets write it, read strictly: a cell is quoted whole or not at all, a
// quote inside quotes is written twice, and a CR, an LF or both end a row; blank lines are no
// rows. Blanks at a cell's ends are part of it, since a verse's trailing blank decides its
// rhyme. Cells are views into the file's bytes, copied only to undo doubled quotes.
class CsvReader {
public:
    explicit CsvReader(ImportSink& sink) : sink_(sink) {}

    void read(std::string_view bytes);

private:
    struct Cell {
        std::size_t start;
        std::size_t size;
        bool unquoted;  // in unquoted_ rather than in the file's bytes
    };

    bool readCell(std::size_t& at);
    void keepWithinRoom();
    std::size_t quotedCell(std::size_t at);
    void endRow();
    void readHeaderRow();
    void readRow();
    void readHeaderLine(ImportRow& row);
    void readVerse(ImportRow& row);
    std::optional<int> genreMask(std::size_t rowNumber);
    std::optional<int> audience(std::size_t rowNumber);
    int maskCell(std::size_t rowNumber, int genres);
    std::size_t position() const;

    std::string_view cellAt(std::size_t i) const
    {
        const Cell& c = cells_[i];
        return (c.unquoted ? std::string_view(unquoted_) : bytes_).substr(c.start, c.size);
    }
    std::string_view cell(std::size_t column) const
    {
        return cellOf_[column] == NotGiven ? std::string_view{} : cellAt(static_cast<std::size_t>(cellOf_[column]));
    }
    void problem(std::size_t row, std::string reason) { sink_.problem(row, std::move(reason)); }
    void malformed(std::string_view what);

    ImportSink& sink_;
    std::string_view bytes_;

    std::vector<Cell> cells_;  // of the row being read
    std::string unquoted_;     // the cells of the row that held doubled quotes, undone
    std::size_t rows_ = 0;     // rows read to their end
    std::size_t headerCells_ = 0;
    std::size_t cellsBeyond_ = 0;  // of the row being read, counted but not kept
    std::array<int, ColumnCount> cellOf_{};
    bool columnsKnown_ = false;
    bool malformed_ = false;
};

void CsvReader::read(std::string_view bytes)
{
    bytes_ = bytes;
    std::size_t at = 0;
    while (true) {
        while (at < bytes.size() && endsRow(bytes[at]))
            ++at;
        if (at == bytes.size())
            break;
        do {
            if (!readCell(at))
                return;
            keepWithinRoom();
        } while (at < bytes.size() && bytes[at++] == ',');
        endRow();
    }
    if (rows_ == 0)
        problem(1, "no header row: the file is empty");
}

// The cell at `at`, which is left at what follows it: a comma, a row's end or the file's end.
bool CsvReader::readCell(std::size_t& at)
{
    if (at < bytes_.size() && bytes_[at] == '"') {
        at = quotedCell(at);
        if (malformed_)
            return false;
        if (at < bytes_.size() && bytes_[at] != ',' && !endsRow(bytes_[at])) {
            cells_.pop_back();  // the cell is not whole: the message counts it as the one at fault
            malformed("text after the closing quote of a cell");
            return false;
        }
        return true;
    }
    const std::size_t start = at;
    while (at < bytes_.size() && bytes_[at] != ',' && !endsRow(bytes_[at]) && bytes_[at] != '"')
        ++at;
    if (at < bytes_.size() && bytes_[at] == '"') {
        malformed("a quote in a cell that does not start with one (inside quotes, write it twice)");
        return false;
    }
    cells_.push_back({start, at - start, false});
    return true;
}

// A quoted cell from its opening quote: where its closing quote ends.
std::size_t CsvReader::quotedCell(std::size_t at)
{
    const std::size_t start = at + 1;
    bool doubled = false;
    for (at = start;; at += 2) {
        const void* quote = std::memchr(bytes_.data() + at, '"', bytes_.size() - at);
        if (!quote) {
            malformed("a quoted cell that is never closed");
            return bytes_.size();
        }
        at = static_cast<std::size_t>(static_cast<const char*>(quote) - bytes_.data());
        if (at + 1 == bytes_.size() || bytes_[at + 1] != '"')
            break;
        doubled = true;
    }
    // A cell too long for any text is refused for its length: its quotes need no undoing.
    if (!doubled || at - start > LongestTextUtf8) {
        cells_.push_back({start, at - start, false});
        return at + 1;
    }
    const std::size_t from = unquoted_.size();
    for (std::size_t i = start; i < at; ++i) {
        unquoted_ += bytes_[i];
        i += bytes_[i] == '"';
    }
    cells_.push_back({from, unquoted_.size() - from, true});
    return at + 1;
}

// A row holds no more cells than the header row has, and the header row no more than a few beyond
// the columns there are: the cells beyond are counted and dropped as they come, so that a row of
// millions of commas costs no memory of its own.
void CsvReader::keepWithinRoom()
{
    const std::size_t room = rows_ == 0 ? MostHeaderCells : headerCells_;
    if (cells_.size() <= room)
        return;
    if (cells_.back().unquoted)
        unquoted_.resize(cells_.back().start);
    cells_.pop_back();
    ++cellsBeyond_;
}

void CsvReader::malformed(std::string_view what)
{
    malformed_ = true;
    problem(rows_ + 1,
            "malformed CSV in column " + std::to_string(cells_.size() + cellsBeyond_ + 1) + ": " + std::string(what));
}

void CsvReader::endRow()
{
    ++rows_;
    if (rows_ == 1)
        readHeaderRow();
    else if (columnsKnown_)
        readRow();
    cells_.clear();
    unquoted_.clear();
    cellsBeyond_ = 0;
}

void CsvReader::readHeaderRow()
{
    cellOf_.fill(NotGiven);
    headerCells_ = cells_.size();
    if (cellsBeyond_ > 0) {
        problem(1, std::to_string(cells_.size() + cellsBeyond_) + " columns, where a database has "
                       + std::to_string(ColumnCount));
        return;
    }
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const std::string_view name = cellAt(i);
        const auto known = std::find(ColumnNames.begin(), ColumnNames.end(), name);
        if (i == 0 && name.starts_with(BomReadAsLatin1)) {
            problem(1, "the byte-order mark was read as Latin-1 (\"" + std::string(BomReadAsLatin1)
                           + "\"), and the file saved again so: save it as UTF-8");
            continue;
        }
        if (known == ColumnNames.end()) {
            problem(1, "unknown column " + inQuotes(name));
            continue;
        }
        int& at = cellOf_[static_cast<std::size_t>(known - ColumnNames.begin())];
        if (at != NotGiven)
            problem(1, "column " + inQuotes(name) + " given twice");
        else
            at = static_cast<int>(i);
    }
    columnsKnown_ = true;
    for (std::size_t column = 0; column < ColumnCount; ++column) {
        if (cellOf_[column] == NotGiven && column != ColumnPosition && column != ColumnMask) {
            problem(1, "no column " + inQuotes(ColumnNames[column]));
            columnsKnown_ = false;
        }
    }
}

void CsvReader::readRow()
{
    if (cellsBeyond_ == 0 && std::all_of(cells_.begin(), cells_.end(), [](const Cell& c) { return c.size == 0; }))
        return;
    if (cells_.size() + cellsBeyond_ != headerCells_) {
        problem(rows_, std::to_string(cells_.size() + cellsBeyond_) + " cells, where the header row has "
                           + std::to_string(headerCells_));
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
    for (std::size_t column = ColumnFirstGenre; column < ColumnCount; ++column) {
        if (column != ColumnVerse && !cell(column).empty())
            problem(row.row, std::string(ColumnNames[column]) + ": " + inQuotes(cell(column))
                                 + " in a header row, where only verse holds text");
    }
    sink_.row(row);
}

void CsvReader::readVerse(ImportRow& row)
{
    const auto genres = genreMask(row.row);
    const auto odbiorca = audience(row.row);
    row.rhyme = cell(ColumnRhyme);
    row.position = position();
    row.mask = genres ? maskCell(row.row, *genres) : 0;
    row.audience = odbiorca.value_or(OdbiorcaOboje);
    sink_.row(row);
}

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
    if (error != std::errc{} || end != value.data() + value.size() || mask < 0 || mask > 255) {
        problem(rowNumber, "mask: " + inQuotes(value) + " is no number from 0 to 255");
        return genres;
    }
    if ((mask & WszystkieGatunki) != genres) {
        problem(rowNumber, "mask: " + std::to_string(mask)
                               + " does not agree with the genre cells; empty it to take the genre cells alone");
        return genres;
    }
    return mask;
}

// Only the damage check reads the position, to find the verse that a moved row came from: a
// cell that is no position is no problem, and gives none.
std::size_t CsvReader::position() const
{
    const std::string_view value = cell(ColumnPosition);
    std::size_t position = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), position);
    return error == std::errc{} && end == value.data() + value.size() ? position : 0;
}

}  // namespace

void readCsv(std::string_view bytes, ImportSink& sink)
{
    CsvReader(sink).read(bytes);
}

}  // namespace szlg::exchange
