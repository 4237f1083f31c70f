#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A second reading of the database format, of opening, saving and importing a database, written
// from their description alone and sharing no code with the program: the fuzz targets hold the
// program to it field by field, so that a fault that a save and a load make alike (and a round
// trip cannot see) still shows. Plain and slow on purpose: every rule is written out as it is
// stated, in one place, with nothing clever to get wrong twice.
namespace szlg::fuzz::model {

struct Verse {
    unsigned kod = 0;       // genre mask, 0 to 255
    unsigned odbiorca = 0;  // 0 both, 1 man, 2 woman
    std::string rym;
    std::string wers;

    friend bool operator==(const Verse&, const Verse&) = default;
};

struct Table {
    std::vector<std::string> headers;
    std::vector<Verse> verses;  // position 1 first

    friend bool operator==(const Table&, const Table&) = default;
};

// Why a file is not opened: larger than 16 MiB, or more verse or header lines than the table
// holds (with how many lines of that kind the file has).
struct Refusal {
    enum class Kind { TooLarge, TooManyVerses, TooManyHeaders };
    Kind kind;
    std::size_t lines = 0;
};

std::variant<Table, Refusal> load(std::string_view bytes);

// The line of a verse that comes without a rhyme of its own gets this one.
std::string derivedRhyme(std::string_view wers);

// What a save writes, or the positions of the verses that no line gives back (then nothing is
// written), or that the file would be too large to open again.
struct Saved {
    std::string bytes;
    std::vector<int> unwritable;
    bool tooLarge = false;
};

Saved save(const Table& table);

// The genre mask that a saved verse of this mask and audience reads back with: the same, or all
// five genres where no code field holds the mask with the audience.
unsigned maskReadBack(unsigned mask, unsigned audience);

// What opening a table in the editor and saving it at once does to it: the first verse is
// committed from the window, whose genre boxes show no mask above 31.
void commitFirstVerse(Table& table);

// What import makes of a CSV or JSON file: the table, or the refusal with the rows that it must
// name (a CSV file's rows; for JSON, whose rows are lines, rowsKnown is false).
struct Imported {
    std::optional<Table> table;
    std::set<std::size_t> refusedRows;
    bool rowsKnown = true;
};

Imported import(std::string_view bytes);

}  // namespace szlg::fuzz::model
