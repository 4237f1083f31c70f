/*
 * Brings two databases into one form, finds where they differ and words the result. comparedLoaded
 * and comparedImported fill in the derived rhymes, so a saved file and an import can be held
 * against each other. compare then aligns headers and verses separately, drops the kept steps and
 * counts the rest. The steps hold only indices into the two databases, so a Comparison can be read
 * only together with the pair it was made from.
 */
#include "Comparison.h"

#include "Format.h"
#include "Rhyme.h"
#include "Save.h"

namespace szlg::cli {

namespace {

using Kind = AlignedStep::Kind;

// Expects the kept steps to be gone already: a Kept step would fall through to the last branch and
// count as removed.
ChangeCounts countOf(const std::vector<AlignedStep>& steps)
{
    ChangeCounts counts;
    for (const AlignedStep& step : steps)
        ++(step.kind == Kind::Changed ? counts.changed : step.kind == Kind::Added ? counts.added : counts.removed);
    return counts;
}

std::vector<AlignedStep> changesOnly(std::vector<AlignedStep> steps)
{
    std::erase_if(steps, [](const AlignedStep& step) { return step.kind == Kind::Kept; });
    return steps;
}

std::string counted(std::size_t n, std::string_view one, std::string_view many)
{
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace

ComparedDatabase comparedLoaded(const TBazaWersow& baza)
{
    ComparedDatabase compared;
    compared.headers = baza.Naglowki;
    compared.verses.reserve(static_cast<std::size_t>(baza.LiczbaZaladowanychWersow()));
    compared.derived.reserve(compared.verses.capacity());
    // Verses start at position 1 of the table, so index i of the vector is position i + 1.
    for (int pozycja = 1; pozycja < baza.LiczbaWersow(); ++pozycja)
        compared.verses.push_back(baza.Baza[pozycja]);
    // The loader keeps no note of which rhymes it derived; the file's lines tell, in the same order.
    CiecieLinii linie(baza.Baza.bajty());
    // Header lines are skipped so that derived[i] speaks of verses[i]; the size test stops at the
    // number of verses loaded.
    while (const auto linia = linie.nastepna())
        if (!JestNaglowkiem(linia->tekst) && compared.derived.size() < compared.verses.size())
            compared.derived.push_back(RozlozWers(linia->tekst).rym.empty());
    // Keeps both vectors the same length even if the lines run out first; what is added counts as
    // not derived.
    compared.derived.resize(compared.verses.size(), false);
    return compared;
}

ComparedDatabase comparedImported(const ImportedDatabase& imported)
{
    ComparedDatabase compared;
    compared.headers = imported.baza.Naglowki;
    compared.derived = imported.derivedRhymes;
    const TBazaWersow& baza = imported.baza;
    compared.verses.reserve(static_cast<std::size_t>(baza.LiczbaZaladowanychWersow()));
    for (int pozycja = 1; pozycja < baza.LiczbaWersow(); ++pozycja) {
        TWersBazy wers = baza.Baza[pozycja];
        if (pozycja == 1)
            wers = ZatwierdzonyBezZmian(wers);
        // Done after the commit, so that the first verse's rhyme comes from its committed text.
        if (wers.Rym.empty())
            wers.Rym = WyznaczRym(wers.Wers);
        compared.verses.push_back(wers);
    }
    return compared;
}

Comparison compare(const ComparedDatabase& before, const ComparedDatabase& after)
{
    Comparison comparison;
    comparison.headers =
        changesOnly(align(before.headers.size(), after.headers.size(),
                          [&](std::size_t i, std::size_t j) { return before.headers[i] == after.headers[j]; }));
    // Only the records are compared, not the derived flags: a rhyme written out in one file and
    // derived to the same text in the other is no change.
    comparison.verses = changesOnly(align(before.verses.size(), after.verses.size(), [&](std::size_t i, std::size_t j) {
        return before.verses[i] == after.verses[j];
    }));
    comparison.headerCounts = countOf(comparison.headers);
    comparison.verseCounts = countOf(comparison.verses);
    return comparison;
}

// With 1 verse changed and 2 removed, and no header steps, this gives "1 verse changed, 0 added, 2
// removed; header lines unchanged".
std::string summaryOf(const Comparison& comparison)
{
    const ChangeCounts& v = comparison.verseCounts;
    const ChangeCounts& h = comparison.headerCounts;
    std::string summary = counted(v.changed, "verse", "verses") + " changed, " + std::to_string(v.added) + " added, "
                          + std::to_string(v.removed) + " removed; ";
    if (h.none())
        return summary + "header lines unchanged";
    return summary + counted(h.changed, "header line", "header lines") + " changed, " + std::to_string(h.added)
           + " added, " + std::to_string(h.removed) + " removed";
}

// The fields come in the order of VerseField, and equal records give an empty list.
std::vector<VerseField> changedFields(const TWersBazy& before, const TWersBazy& after)
{
    std::vector<VerseField> fields;
    if (before.Kod != after.Kod)
        fields.push_back(VerseField::Genres);
    if (before.Odbiorca != after.Odbiorca)
        fields.push_back(VerseField::Audience);
    if (before.Rym != after.Rym)
        fields.push_back(VerseField::Rhyme);
    if (before.Wers != after.Wers)
        fields.push_back(VerseField::Verse);
    return fields;
}

std::string_view fieldName(VerseField field)
{
    switch (field) {
    case VerseField::Genres: return "genres";
    case VerseField::Audience: return "audience";
    case VerseField::Rhyme: return "rhyme";
    case VerseField::Verse: break;
    }
    return "verse";
}

}  // namespace szlg::cli
