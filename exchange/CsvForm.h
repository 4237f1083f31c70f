#pragma once

#include "Genres.h"
#include "ImportRows.h"
#include "VerseTable.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace szlg::exchange {

// The columns of a database as CSV, in the order that export writes them: the kind of row, the
// verse's position, one column per genre, the audience, rhyme and verse; then, only when some
// verse's genre mask lies outside the five genres, that mask.
inline constexpr std::size_t ColumnKind = 0;
inline constexpr std::size_t ColumnPosition = 1;
inline constexpr std::size_t ColumnFirstGenre = 2;  // then one per entry of Gatunki, in its order
inline constexpr std::size_t ColumnAudience = ColumnFirstGenre + Gatunki.size();
inline constexpr std::size_t ColumnRhyme = ColumnAudience + 1;
inline constexpr std::size_t ColumnVerse = ColumnRhyme + 1;
inline constexpr std::size_t ColumnMask = ColumnVerse + 1;
inline constexpr std::size_t ColumnCount = ColumnMask + 1;

inline constexpr std::array<std::string_view, ColumnCount> ColumnNames = [] {
    std::array<std::string_view, ColumnCount> names{};
    names[ColumnKind] = "kind";
    names[ColumnPosition] = "position";
    for (std::size_t i = 0; i < Gatunki.size(); ++i)
        names[ColumnFirstGenre + i] = Gatunki[i].nazwa;
    names[ColumnAudience] = "audience";
    names[ColumnRhyme] = "rhyme";
    names[ColumnVerse] = "verse";
    names[ColumnMask] = "mask";
    return names;
}();

inline constexpr std::string_view KindHeader = "header";
inline constexpr std::string_view KindVerse = "verse";

// The database as CSV: UTF-8 with a byte-order mark, CR LF row ends, the header row first,
// then one row per header line and one per verse, in the order a save writes them.
std::string csvOf(const TBazaWersow& baza);

// Reads a CSV file (without its byte-order mark) into the sink; a row is the row that a
// spreadsheet shows, the header row being 1.
void readCsv(std::string_view bytes, ImportSink& sink);

}  // namespace szlg::exchange
