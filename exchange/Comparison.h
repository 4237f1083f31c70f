#pragma once

#include "Alignment.h"
#include "Import.h"
#include "VerseTable.h"

#include <cstddef>
#include <string>
#include <vector>

namespace szlg::exchange {

// A database as a comparison sees it: what the editor shows of each verse, and which rhymes
// the file leaves to be derived. It reads the table it was made from, which must outlast it.
class ComparedDatabase {
public:
    ComparedDatabase() = default;
    // A database loaded from a .szlg file, whose table still holds the file's bytes.
    static ComparedDatabase loaded(const TBazaWersow& baza);
    // An imported database as it will read back once saved: its first verse committed, as the
    // save commits it, and its empty rhymes derived.
    static ComparedDatabase imported(const ImportedDatabase& imported);

    const std::vector<std::string>& headers() const { return baza_ ? baza_->Naglowki : NoHeaders; }
    std::size_t verseCount() const { return derived_.size(); }
    TWidokWersu verse(std::size_t index) const;
    bool derived(std::size_t index) const { return derived_[index]; }

private:
    static inline const std::vector<std::string> NoHeaders;

    const TBazaWersow* baza_ = nullptr;
    std::vector<bool> derived_;
    std::vector<ShortString<DlugoscRymu>> rhymes_;  // by verse, those the table leaves empty
    std::uint8_t firstMask_ = 0;                    // the first verse's: as loaded, or as the save commits it
};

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

// For a database compared with none: "a new file of 3 verses and 1 header line; ...", which says
// that no older verse was compared and how to have them compared.
std::string newFileSummaryOf(const Comparison& comparison);

// The fields of a verse, as a change names them: genres, audience, rhyme, verse.
enum class VerseField { Genres, Audience, Rhyme, Verse };
std::vector<VerseField> changedFields(const TWidokWersu& before, const TWidokWersu& after);
std::string_view fieldName(VerseField field);

}  // namespace szlg::exchange
