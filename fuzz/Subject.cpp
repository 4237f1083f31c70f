/*
 * Passes the fuzz targets' calls on to the program and turns its results into the plain structures
 * that the checks compare. Loads, saves, edits and exports are mostly one call each, with model
 * verses turned into records on the way in. Imports and comparisons take more work: their results
 * are unpacked into outcomes that keep nothing of the program's intermediate objects.
 */
#include "Subject.h"

#include "Comparison.h"
#include "CsvForm.h"
#include "DumpOutput.h"
#include "Import.h"
#include "Save.h"

#include <sstream>
#include <utility>

namespace szlg::fuzz {

std::variant<TBazaWersow, BladWczytania> loadBytes(std::string bytes)
{
    return DekodujBaze(std::move(bytes));
}

std::variant<TBazaWersow, BladWczytania> loadBytesWithLfLineEnds(std::string bytes)
{
    return DekodujBaze(std::move(bytes), {.lfKonczyLinie = true});
}

namespace {

TWersBazy recordOf(const model::Verse& verse)
{
    // The casts keep the low eight bits, so a mask of 261 would be stored as 5.
    TWersBazy record{static_cast<std::uint8_t>(verse.kod), {}, {}, static_cast<std::uint8_t>(verse.odbiorca)};
    record.Rym = verse.rym;
    record.Wers = verse.wers;
    return record;
}

}  // namespace

void replaceVerse(TBazaWersow& table, int position, const model::Verse& verse)
{
    table.Baza.ustaw(position, recordOf(verse));
}

void insertVerse(TBazaWersow& table, int position, const model::Verse& verse)
{
    table.Baza.wstaw(position, recordOf(verse));
}

void removeVerse(TBazaWersow& table, int position)
{
    table.Baza.usun(position);
}

Written saveBytes(const TBazaWersow& table)
{
    TZapis written = ZapisBazy(table);
    return {std::move(written.bajty), std::move(written.nieDoZapisu)};
}

void commitFirstVerse(TBazaWersow& table)
{
    ZatwierdzPierwszyWers(table);
}

// Ends in one of two ways: a table with no problem rows, or no table and one row for each problem,
// repeats included.
ImportOutcome importBytes(std::string_view bytes)
{
    auto imported = exchange::importDatabase(bytes);
    ImportOutcome outcome;
    if (auto* table = std::get_if<TBazaWersow>(&imported)) {
        outcome.table = std::move(*table);
        return outcome;
    }
    for (const exchange::ImportProblem& problem : std::get<std::vector<exchange::ImportProblem>>(imported)) {
        outcome.problemRows.push_back(problem.row);
        // A single problem without a reason clears the flag for good.
        outcome.everyProblemSaysWhy &= !problem.reason.empty();
    }
    return outcome;
}

namespace {

std::vector<model::Verse> comparedVerses(const exchange::ComparedDatabase& database)
{
    std::vector<model::Verse> verses;
    for (std::size_t i = 0; i < database.verseCount(); ++i) {
        const TWidokWersu w = database.verse(i);
        // The texts are copied into strings because the compared databases are locals of
        // compareTables and end with it.
        verses.push_back({w.Kod, w.Odbiorca, std::string(w.Rym), std::string(w.Wers)});
    }
    return verses;
}

Difference::Counts countsOf(const exchange::ChangeCounts& counts)
{
    return {counts.changed, counts.added, counts.removed};
}

}  // namespace

Difference compareTables(const TBazaWersow& before, const TBazaWersow& after)
{
    const auto a = exchange::ComparedDatabase::loaded(before);
    const auto b = exchange::ComparedDatabase::loaded(after);
    exchange::Comparison comparison = exchange::compare(a, b);
    // The values follow the order of Difference's fields. Neighbours share a type, so swapping
    // before and after, or headers and verses, would still compile. Moving the steps out leaves
    // the counts in comparison intact for the last two.
    return {a.headers(),
            b.headers(),
            comparedVerses(a),
            comparedVerses(b),
            std::move(comparison.headers),
            std::move(comparison.verses),
            countsOf(comparison.headerCounts),
            countsOf(comparison.verseCounts)};
}

std::string exportBytes(const TBazaWersow& table, bool csv)
{
    if (csv)
        return exchange::csvOf(table);
    std::ostringstream json;
    exchange::printDump(table, json);
    // The stream is no longer needed, so its text is taken from it as an rvalue.
    return std::move(json).str();
}

const std::vector<std::string>& headersOf(const TBazaWersow& table)
{
    return table.Naglowki;
}

Counts countsOf(const TBazaWersow& table)
{
    return {table.LiczbaWersow(), table.LiczbaNaglowkow()};
}

std::vector<VerseFields> versesOf(const TBazaWersow& table)
{
    std::vector<VerseFields> verses;
    verses.reserve(static_cast<std::size_t>(table.Baza.liczbaWersow()));
    // Positions run from 1 to the count inclusive. This count is the number of verses itself,
    // unlike the table's LiczbaWersow, which is one past the last: three verses are read at 1, 2
    // and 3, while countsOf reports 4.
    for (int pozycja = 1; pozycja <= table.Baza.liczbaWersow(); ++pozycja) {
        const TWidokWersu w = table.Baza[pozycja];
        verses.push_back({w.Kod, w.Odbiorca, w.Rym, w.Wers});
    }
    return verses;
}

}  // namespace szlg::fuzz
