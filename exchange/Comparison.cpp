/*
 * Turns two databases into lists of changed, added and removed header lines and verses, and words
 * the result for the user. Each side is first wrapped as a ComparedDatabase, which overlays the
 * table's verses with a first mask and, for an import, derived rhymes. compare() then runs headers
 * and verses separately through the same template, which trims the equal ends, numbers what is
 * left and hands the numbers to align(). The counts are taken from the resulting steps, and the
 * summaries read only those counts.
 */
#include "Comparison.h"

#include "Format.h"
#include "Rhyme.h"
#include "Save.h"

#include <unordered_map>

namespace szlg::exchange {

namespace {

using Kind = AlignedStep::Kind;

// Expects steps without kept ones: whatever is neither Changed nor Added counts as removed.
ChangeCounts countOf(const std::vector<AlignedStep>& steps)
{
    ChangeCounts counts;
    for (const AlignedStep& step : steps)
        ++(step.kind == Kind::Changed ? counts.changed : step.kind == Kind::Added ? counts.added : counts.removed);
    return counts;
}

// Each item hashed once, and numbered by its first equal: the alignment compares numbers.
template <typename Item, typename Hash>
class ItemNumbers {
public:
    template <typename ItemAt>
    ItemIds of(std::size_t count, ItemAt itemAt)
    {
        ItemIds ids(count);
        // The map's size is read before the insertion, so a new item gets the next free number,
        // while a repeated one gets back its first: A, B, A gives 0, 1, 0.
        for (std::size_t i = 0; i < count; ++i)
            ids[i] = numbers_.try_emplace(itemAt(i), static_cast<std::uint32_t>(numbers_.size())).first->second;
        return ids;
    }

private:
    // Lives across calls of of(), so both sequences must go through the same object for their
    // numbers to be comparable.
    std::unordered_map<Item, std::uint32_t, Hash> numbers_;
};

struct VerseHash {
    std::size_t operator()(const TWidokWersu& w) const
    {
        const std::hash<std::string_view> text;
        // Covers the same four fields as the verses' equality. The mask sits above the audience's
        // byte: mask 3 with audience 2 adds 770.
        return text(w.Wers) * 31 + text(w.Rym) * 7 + (std::size_t{w.Kod} << 8 | w.Odbiorca);
    }
};

// The steps that change the one sequence into the other, without the kept ones. The common start
// and end, most of two versions of a database, are compared as they are; only the items between
// are numbered and aligned.
template <typename Item, typename Hash, typename BeforeAt, typename AfterAt>
std::vector<AlignedStep> changes(std::size_t before, std::size_t after, BeforeAt beforeAt, AfterAt afterAt)
{
    std::size_t first = 0;
    while (first < before && first < after && beforeAt(first) == afterAt(first))
        ++first;
    std::size_t last = 0;
    // The bounds stop the tail from taking items already counted in the common start. With A, A
    // before and A after, first is 1 and last stays 0, leaving one removed item.
    while (before - last > first && after - last > first && beforeAt(before - last - 1) == afterAt(after - last - 1))
        ++last;
    ItemNumbers<Item, Hash> numbers;
    const ItemIds a = numbers.of(before - first - last, [&](std::size_t i) { return beforeAt(first + i); });
    const ItemIds b = numbers.of(after - first - last, [&](std::size_t j) { return afterAt(first + j); });
    std::vector<AlignedStep> steps = align(a, b);
    std::erase_if(steps, [](const AlignedStep& step) { return step.kind == Kind::Kept; });
    // The alignment counted from the first differing item, so indices are moved back to
    // whole-sequence positions. The side that a step does not use stays 0. From A, B, C to A, B,
    // X, C, first is 2 and the added item's index 0 becomes 2.
    for (AlignedStep& step : steps) {
        step.before += step.kind == Kind::Added ? 0 : first;
        step.after += step.kind == Kind::Removed ? 0 : first;
    }
    return steps;
}

std::string counted(std::size_t n, std::string_view one, std::string_view many)
{
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace

ComparedDatabase ComparedDatabase::loaded(const TBazaWersow& baza)
{
    ComparedDatabase compared;
    compared.baza_ = &baza;
    const auto count = static_cast<std::size_t>(baza.Baza.liczbaWersow());
    compared.derived_.reserve(count);
    // The loader keeps no note of which rhymes it derived; the file's lines tell, in the same order.
    CiecieLinii linie(baza.Baza.bajty());
    while (compared.derived_.size() < count) {
        const auto linia = linie.nastepna();
        if (!linia)
            break;
        // Header lines are skipped so that entry i belongs to verse i; an empty rhyme field marks
        // the rhyme as derived.
        if (!JestNaglowkiem(linia->tekst))
            compared.derived_.push_back(RozlozWers(linia->tekst).rym.empty());
    }
    // Should the lines run out early, the remaining verses count as not derived, and verseCount()
    // still matches the table.
    compared.derived_.resize(count, false);
    if (count > 0)
        compared.firstMask_ = baza.Baza[1].Kod;
    return compared;
}

ComparedDatabase ComparedDatabase::imported(const ImportedDatabase& imported)
{
    ComparedDatabase compared;
    const TBazaWersow& baza = imported.baza;
    compared.baza_ = &baza;
    compared.derived_ = imported.derivedRhymes;
    compared.rhymes_.resize(compared.derived_.size());
    // Only rhymes that the table leaves empty are worked out; the other entries stay empty and
    // verse() does not use them.
    for (std::size_t i = 0; i < compared.derived_.size(); ++i)
        if (const TWidokWersu wers = baza.Baza[static_cast<int>(i) + 1]; wers.Rym.empty())
            compared.rhymes_[i] = WyznaczRym(wers.Wers);
    if (!compared.derived_.empty())
        compared.firstMask_ = ZatwierdzonyBezZmian(baza.Baza[1]).Kod;
    return compared;
}

TWidokWersu ComparedDatabase::verse(std::size_t index) const
{
    TWidokWersu wers = baza_->Baza[static_cast<int>(index) + 1];
    if (index == 0)
        wers.Kod = firstMask_;
    // Only an import fills rhymes_, so a loaded table's empty rhyme stays empty. The view points
    // into this object, which must outlive the returned verse.
    if (wers.Rym.empty() && !rhymes_.empty())
        wers.Rym = rhymes_[index].view();
    return wers;
}

Comparison compare(const ComparedDatabase& before, const ComparedDatabase& after)
{
    Comparison comparison;
    // Views of the lines, not copies: the numbering keeps them as its keys.
    comparison.headers = changes<std::string_view, std::hash<std::string_view>>(
        before.headers().size(), after.headers().size(),
        [&](std::size_t i) -> std::string_view { return before.headers()[i]; },
        [&](std::size_t j) -> std::string_view { return after.headers()[j]; });
    comparison.verses = changes<TWidokWersu, VerseHash>(
        before.verseCount(), after.verseCount(), [&](std::size_t i) { return before.verse(i); },
        [&](std::size_t j) { return after.verse(j); });
    comparison.headerCounts = countOf(comparison.headers);
    comparison.verseCounts = countOf(comparison.verses);
    return comparison;
}

std::string summaryOf(const Comparison& comparison)
{
    const ChangeCounts& v = comparison.verseCounts;
    const ChangeCounts& h = comparison.headerCounts;
    std::string summary = counted(v.changed, "verse", "verses") + " changed, " + std::to_string(v.added) + " added, "
                          + std::to_string(v.removed) + " removed; ";
    // Only the first number carries the noun: "1 verse changed, 0 added, 2 removed; header lines
    // unchanged".
    if (h.none())
        return summary + "header lines unchanged";
    return summary + counted(h.changed, "header line", "header lines") + " changed, " + std::to_string(h.added)
           + " added, " + std::to_string(h.removed) + " removed";
}

// Reads only the added counts, which hold everything when the older side is a default
// ComparedDatabase with no headers or verses.
std::string newFileSummaryOf(const Comparison& comparison)
{
    return "a new file of " + counted(comparison.verseCounts.added, "verse", "verses") + " and "
           + counted(comparison.headerCounts.added, "header line", "header lines")
           + "; nothing older compared: import over the database it was exported from to have every change checked";
}

// Fields come out in the order of the enum, and two equal verses give an empty list.
std::vector<VerseField> changedFields(const TWidokWersu& before, const TWidokWersu& after)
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

}  // namespace szlg::exchange
