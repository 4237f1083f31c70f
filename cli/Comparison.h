#pragma once

#include "Alignment.h"
#include "Import.h"
#include "VerseTable.h"

#include <cstddef>
#include <string>
#include <vector>

namespace szlg::cli {

// A database as a comparison sees it: what the editor shows of each verse, and which rhymes
// the file leaves to be derived.
struct ComparedDatabase {
    std::vector<std::string> headers;  // Windows-1250, as the table holds them
    std::vector<TWersBazy> verses;     // with the rhymes derived where the file gives none
    std::vector<bool> derived;
};

// A database loaded from a .szlg file, whose table still holds the file's bytes.
ComparedDatabase comparedLoaded(const TBazaWersow& baza);
// An imported database as it will read back once saved: its first verse committed, as the save
// commits it, and its empty rhymes derived.
ComparedDatabase comparedImported(const ImportedDatabase& imported);

struct ChangeCounts {
    std::size_t changed = 0;
    std::size_t added = 0;
    std::size_t removed = 0;

    bool none() const { return changed + added + removed == 0; }
};

// The difference of two databases: header lines and verses each aligned by a longest common
// subsequence, in the order of the files, the headers first.
struct Comparison {
    std::vector<AlignedStep> headers;  // without the kept ones
    std::vector<AlignedStep> verses;
    ChangeCounts headerCounts;
    ChangeCounts verseCounts;

    bool same() const { return headerCounts.none() && verseCounts.none(); }
};

Comparison compare(const ComparedDatabase& before, const ComparedDatabase& after);

// "3 verses changed, 1 added, 0 removed; header lines unchanged"
std::string summaryOf(const Comparison& comparison);

// The fields of a verse, as a change names them: genres, audience, rhyme, verse.
enum class VerseField { Genres, Audience, Rhyme, Verse };
std::vector<VerseField> changedFields(const TWersBazy& before, const TWersBazy& after);
std::string_view fieldName(VerseField field);

}  // namespace szlg::cli
