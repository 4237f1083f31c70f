#include "ModelRules.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>

namespace szlg::fuzz::model {

namespace {

using Json = nlohmann::json;

// What import checks of every row, whichever form the file has: the texts must go into the
// file, the line of each verse must give it back, and the counts must fit.
class Rows {
public:
    // A set, so a row with several faults is listed once.
    void refuse(std::size_t row) { refused_.insert(row); }

    void header(std::size_t row, std::string_view utf8)
    {
        if (++headers_ == MaxHeaders + 1)
            refuse(row);
        const auto text = fileText(utf8);
        if (!text)
            return refuse(row);
        // A load skips what stands before the line's first byte above a blank.
        const auto lines = linesOf(*text);
        if (lines.empty() || !isHeaderLine(lines.front()))
            return refuse(row);
        // The header lines within the count must leave the file within its size, each with its
        // CR LF: the first that takes them beyond is refused, and none after it counts.
        if (headers_ > MaxHeaders || headerBytes_ > MaxFileBytes)
            return;
        headerBytes_ += lines.front().size() + 2;
        if (headerBytes_ > MaxFileBytes)
            return refuse(row);
        table_.headers.emplace_back(lines.front());
    }

    void verse(std::size_t row, unsigned mask, unsigned audience, std::string_view rhyme, std::string_view wers)
    {
        if (++verses_ == MaxVerses + 1)
            refuse(row);
        const auto rym = fileText(rhyme);
        const auto text = fileText(wers);
        if (!rym || !text || rym->size() > MaxRhyme || rym->find('|') != std::string::npos)
            return refuse(row);
        // The first verse is written as the genre boxes show it. A line's code field is two
        // characters: a code number from 100 on does not come back, but for a mask of 247 to
        // 255 with both audiences, which is written as a sign and a digit, "-9" to "-1".
        const unsigned written = verses_ == 1 ? std::min(mask, 31u) : mask;
        const unsigned code = codeOf(written, audience);
        const Verse read = decodedCode(code);
        const bool asSign = audience == 0 && written >= 256 - 9;
        if (!asSign && (code >= 100 || read.kod != written || read.odbiorca != audience))
            return refuse(row);
        const Verse verse{mask, audience, *rym, *text};
        if (!rhymeWritten({written, audience, *rym, *text}))
            return refuse(row);
        if (verses_ <= MaxVerses)
            table_.verses.push_back(verse);
    }

    Imported result(bool rowsKnown) const
    {
        Imported imported;
        imported.rowsKnown = rowsKnown;
        imported.refusedRows = refused_;
        if (refused_.empty())
            imported.table = table_;
        return imported;
    }

private:
    // Windows-1250, holding neither a CR, which would end the line, nor a 0x1A, which would end
    // the file's data.
    static std::optional<std::string> fileText(std::string_view utf8)
    {
        auto text = windows1250Of(utf8);
        if (text && (text->find('\r') != std::string::npos || text->find('\x1A') != std::string::npos))
            return std::nullopt;
        return text;
    }

    Table table_;
    std::set<std::size_t> refused_;
    std::size_t headers_ = 0;
    std::size_t headerBytes_ = 0;
    std::size_t verses_ = 0;
};

// CSV as RFC 4180 has it, strictly: a quote only around a whole cell, doubled inside it; a CR or
// an LF ends a row, and rows with no cell at all are skipped. Nothing is trimmed.
struct Csv {
    std::vector<std::vector<std::string>> rows;
    // When set, rows holds the complete rows before the broken one, whose number is therefore
    // rows.size() + 1.
    bool malformed = false;
};

Csv csvOf(std::string_view bytes)
{
    // RowStart and CellStart differ in what a line end means: nothing at the start of a row, an
    // empty last cell after a comma.
    enum class At { RowStart, CellStart, Plain, Quoted, QuoteInQuoted };
    Csv csv;
    std::vector<std::string> row;
    std::string cell;
    At at = At::RowStart;
    const auto endCell = [&] {
        row.push_back(cell);
        cell.clear();
        at = At::CellStart;
    };
    // Closes the open cell first, so "a," followed by a line end gives two cells, the second
    // empty.
    const auto endRow = [&] {
        endCell();
        csv.rows.push_back(row);
        row.clear();
        at = At::RowStart;
    };
    for (const char c : bytes) {
        const bool rowEnd = c == '\r' || c == '\n';
        switch (at) {
        case At::RowStart:
        case At::CellStart:
            // In CRLF the CR ends the row and the LF then arrives at RowStart, where it is
            // ignored. Blank lines vanish the same way and get no row number.
            if (rowEnd && at == At::CellStart)
                endRow();
            else if (c == ',')
                endCell();
            else if (c == '"')
                at = At::Quoted;
            else if (!rowEnd) {
                cell += c;
                at = At::Plain;
            }
            break;
        case At::Plain:
            if (c == '"') {
                csv.malformed = true;
                return csv;
            }
            if (rowEnd)
                endRow();
            else if (c == ',')
                endCell();
            else
                cell += c;
            break;
        case At::Quoted:
            if (c == '"')
                at = At::QuoteInQuoted;
            else
                cell += c;
            break;
        case At::QuoteInQuoted:
            // A doubled quote stands for one: the cell "a""b" in quotes reads as a"b.
            if (c == '"') {
                cell += c;
                at = At::Quoted;
            } else if (rowEnd) {
                endRow();
            } else if (c == ',') {
                endCell();
            } else {
                csv.malformed = true;
                return csv;
            }
            break;
        }
    }
    // The data may end without a line end. The last row is then closed here, also after a closing
    // quote or a trailing comma.
    if (at == At::Quoted)
        csv.malformed = true;
    else if (at != At::RowStart)
        endRow();
    return csv;
}

constexpr std::array<std::string_view, 11> Columns = {
    "kind",     "position", "DiscoPolo", "BoysBand", "Dance/Sexy", "Country&Western", "Muzyka biesiadna",
    "audience", "rhyme",    "verse",     "mask"};
// Indexes into Columns; the five genre columns stand together from FirstGenre on. Both must change
// together.
constexpr std::size_t Kind = 0, Position = 1, FirstGenre = 2, Audience = 7, Rhyme = 8, Text = 9, Mask = 10;
// In the order of the genre columns, so DiscoPolo adds 16 and Muzyka biesiadna adds 1.
constexpr unsigned GenreBits[] = {16, 8, 4, 2, 1};
// The index of a name is the audience number.
constexpr std::string_view AudienceNames[] = {"both", "man", "woman"};
constexpr std::size_t Missing = SIZE_MAX;

// A decimal number with an optional "-", from 0 to 255; nothing for anything else.
std::optional<unsigned> maskNumber(std::string_view text)
{
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    unsigned value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // The cap keeps a long run of digits from overflowing. Once at 1000 the value stays there,
        // above 255, and is refused.
        value = std::min(value * 10 + static_cast<unsigned>(c - '0'), 1000u);
    }
    // "-0" passes as 0; other negative numbers do not.
    if (value > 255 || (negative && value != 0))
        return std::nullopt;
    return value;
}

Imported importCsv(std::string_view bytes)
{
    const Csv csv = csvOf(bytes);
    Rows rows;
    if (csv.rows.empty() && !csv.malformed)
        rows.refuse(1);
    if (csv.malformed)
        rows.refuse(csv.rows.size() + 1);
    if (csv.rows.empty())
        return rows.result(true);

    std::array<std::size_t, Columns.size()> column;
    column.fill(Missing);
    const std::vector<std::string>& names = csv.rows.front();
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::size_t known = 0;
        while (known < Columns.size() && Columns[known] != names[i])
            ++known;
        if (known == Columns.size() || column[known] != Missing)
            rows.refuse(1);
        else
            column[known] = i;
    }
    for (std::size_t c = 0; c < Columns.size(); ++c)
        if (column[c] == Missing && c != Position && c != Mask)
            return rows.refuse(1), rows.result(true);

    for (std::size_t r = 1; r < csv.rows.size(); ++r) {
        const std::size_t number = r + 1;
        const std::vector<std::string>& cells = csv.rows[r];
        std::string all;
        for (const std::string& cell : cells)
            all += cell;
        // A row of more cells than the header row is refused even when they are all empty.
        if (all.empty() && cells.size() <= names.size())
            continue;
        if (cells.size() != names.size()) {
            rows.refuse(number);
            continue;
        }
        const auto cell = [&](std::size_t c) { return column[c] == Missing ? std::string() : cells[column[c]]; };
        if (cell(Kind) == "header") {
            for (std::size_t c = FirstGenre; c < Columns.size(); ++c)
                if (c != Text && !cell(c).empty())
                    rows.refuse(number);
            rows.header(number, cell(Text));
        } else if (cell(Kind) == "verse") {
            unsigned mask = 0;
            for (std::size_t g = 0; g < 5; ++g) {
                if (cell(FirstGenre + g) == "1")
                    mask |= GenreBits[g];
                else if (!cell(FirstGenre + g).empty() && cell(FirstGenre + g) != "0")
                    rows.refuse(number);
            }
            if (!cell(Mask).empty()) {
                const auto given = maskNumber(cell(Mask));
                if (!given || (*given & 31) != mask)
                    rows.refuse(number);
                else
                    mask = *given;
            }
            unsigned audience = 0;
            while (audience < 3 && AudienceNames[audience] != cell(Audience))
                ++audience;
            if (audience == 3) {
                rows.refuse(number);
                audience = 0;
            }
            rows.verse(number, mask, audience, cell(Rhyme), cell(Text));
        } else {
            rows.refuse(number);
        }
    }
    return rows.result(true);
}

// A number from 0 to most that JSON gives as an integer.
std::optional<unsigned> integer(const Json& value, unsigned most)
{
    // The library calls a non-negative integer unsigned and a negative one signed. A number
    // written as 5.0 is a float to it, and gives nothing.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= most)
        return static_cast<unsigned>(value.get<std::uint64_t>());
    if (value.is_number_integer() && value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= most)
        return static_cast<unsigned>(value.get<std::int64_t>());
    return std::nullopt;
}

// JSON in the form of `szlg dump`; a key given twice in the outer object or in a verse would
// lose one of its values unseen. The rows are counted here, not placed: JSON's rows are lines.
Imported importJson(std::string_view bytes)
{
    Rows rows;
    std::size_t row = 0;
    bool twice = false;
    // One set for each object now open, so equal keys in different objects do not clash.
    std::vector<std::set<std::string>> keys;
    std::string outer;
    Json database;
    try {
        database = Json::parse(bytes.begin(), bytes.end(), [&](int depth, Json::parse_event_t event, Json& parsed) {
            if (event == Json::parse_event_t::object_start)
                keys.emplace_back();
            else if (event == Json::parse_event_t::object_end)
                keys.pop_back();
            else if (event == Json::parse_event_t::key) {
                const std::string key = parsed.get<std::string>();
                if (depth == 1)
                    outer = key;
                // Depth 1 is a key of the outer object; depth 3 under "verses" is one of an object
                // in that array. The insert comes first in the condition, so the key is recorded
                // at any depth.
                twice |= !keys.back().insert(key).second && (depth == 1 || (depth == 3 && outer == "verses"));
            }
            return true;
        });
    } catch (const Json::exception&) {
        // Each fault outside a verse takes a new number, so that faults are counted apart in the
        // set.
        rows.refuse(++row);
        return rows.result(false);
    }
    if (twice)
        rows.refuse(++row);
    if (!database.is_object()) {
        rows.refuse(++row);
        return rows.result(false);
    }
    for (const auto& [key, value] : database.items())
        if (key != "headers" && key != "verses")
            rows.refuse(++row);
    // The contains test must come first, since operator[] on an object adds a missing key.
    if (!database.contains("headers") || !database["headers"].is_array())
        rows.refuse(++row);
    else
        for (const Json& header : database["headers"]) {
            if (header.is_string())
                rows.header(++row, header.get<std::string>());
            else
                rows.refuse(++row);
        }
    if (!database.contains("verses") || !database["verses"].is_array())
        return rows.refuse(++row), rows.result(false);
    for (const Json& verse : database["verses"]) {
        // One number for the verse, so all its faults below count as one refused row.
        ++row;
        if (!verse.is_object()) {
            rows.refuse(row);
            continue;
        }
        unsigned mask = 0;
        unsigned audience = 0;
        std::string rhyme;
        for (const auto& [key, value] : verse.items()) {
            if (key == "genres" || key == "audience") {
                const auto given = integer(value, key == "genres" ? 255 : 2);
                if (!given)
                    rows.refuse(row);
                (key == "genres" ? mask : audience) = given.value_or(0);
            } else if (key == "rhyme" || key == "verse") {
                if (!value.is_string())
                    rows.refuse(row);
                else if (key == "rhyme")
                    rhyme = value.get<std::string>();
            } else if (key != "position") {
                rows.refuse(row);
            }
        }
        // The rhyme may be missing and is then empty; position is accepted and ignored.
        if (!verse.contains("genres") || !verse.contains("audience") || !verse.contains("verse"))
            rows.refuse(row);
        // Other faults do not keep a verse from being checked and counted, but one without a text
        // string is not passed on.
        if (verse.contains("verse") && verse["verse"].is_string())
            rows.verse(row, mask, audience, rhyme, verse["verse"].get<std::string>());
    }
    return rows.result(false);
}

}  // namespace

Imported import(std::string_view bytes)
{
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.substr(0, ByteOrderMark.size()) == ByteOrderMark)
        bytes.remove_prefix(ByteOrderMark.size());
    // A text that starts with "[" goes to the JSON side too, where it is refused for not being an
    // object. Empty input goes to the CSV side, which refuses row 1.
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && (bytes[first] == '{' || bytes[first] == '['))
        return importJson(bytes);
    return importCsv(bytes);
}

}  // namespace szlg::fuzz::model
