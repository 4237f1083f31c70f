#pragma once

#include "Model.h"

#include "Alignment.h"
#include "Load.h"
#include "VerseTable.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The program's entry points that the fuzz targets hold to the model, called from here alone, and
// its tables as the model writes them down.
namespace szlg::fuzz {

std::variant<TBazaWersow, BladWczytania> loadBytes(std::string bytes);
// The load that the editor offers for a file whose lines end in a lone LF: LF ends a line too.
std::variant<TBazaWersow, BladWczytania> loadBytesWithLfLineEnds(std::string bytes);

// The window's edits of a table's verses, by position: one replaced, one put in before the
// verse at the position (or after the last), one removed.
void replaceVerse(TBazaWersow& table, int position, const model::Verse& verse);
void insertVerse(TBazaWersow& table, int position, const model::Verse& verse);
void removeVerse(TBazaWersow& table, int position);

struct Written {
    std::string bytes;
    std::vector<int> unwritable;  // positions of the verses refused, rising
};
Written saveBytes(const TBazaWersow& table);

// What opening the table in the editor and saving it at once commits of it.
void commitFirstVerse(TBazaWersow& table);

struct ImportOutcome {
    std::optional<TBazaWersow> table;
    std::vector<std::size_t> problemRows;  // the row of each problem named, in the order given
    bool everyProblemSaysWhy = true;
};
ImportOutcome importBytes(std::string_view bytes);

// szlg diff's comparison of two loaded tables: each one's header lines and verses as it compares
// them (a rhyme that the file leaves to be derived, derived), and the steps that it reports,
// without the kept ones, with their counts.
struct Difference {
    std::vector<std::string> headersBefore, headersAfter;
    std::vector<model::Verse> versesBefore, versesAfter;
    std::vector<exchange::AlignedStep> headers, verses;
    struct Counts {
        std::size_t changed, added, removed;
    } headerCounts, verseCounts;
};
Difference compareTables(const TBazaWersow& before, const TBazaWersow& after);

// The table as szlg export writes it: CSV, or JSON.
std::string exportBytes(const TBazaWersow& table, bool csv);

// A table's header lines and verses, as views that last while it is not changed.
struct VerseFields {
    unsigned kod;
    unsigned odbiorca;
    std::string_view rym;
    std::string_view wers;
};
const std::vector<std::string>& headersOf(const TBazaWersow& table);
// The counts that the table keeps: LiczbaWersow, one past the last verse, and LiczbaNaglowkow,
// one past the last header line.
struct Counts {
    int liczbaWersow;
    int liczbaNaglowkow;
};
Counts countsOf(const TBazaWersow& table);
std::vector<VerseFields> versesOf(const TBazaWersow& table);

}  // namespace szlg::fuzz
