/*
 * Writes a comparison either as lines for a reader or as one JSON object for a program. Both forms
 * go through the header steps first and the verse steps after them, and fetch the texts from the
 * two databases by the indices in each step, so before and after must be the ones that were
 * compared. Indices count from 0, the numbers written out from 1. File texts are Windows-1250 and
 * pass through quoted for the lines and jsonString for the JSON.
 */
#include "ComparisonOutput.h"

#include "Audience.h"
#include "Cp1250.h"
#include "Genres.h"
#include "Json.h"
#include "Printable.h"

#include <algorithm>
#include <ostream>

namespace szlg::cli {

using exchange::AlignedStep;
using exchange::AudienceNames;
using exchange::ChangeCounts;
using exchange::changedFields;
using exchange::JsonBytesPerCp1250Byte;
using exchange::putJsonChars;
using exchange::VerseField;

namespace {

using Kind = AlignedStep::Kind;

// A text from a file in quotes, its backslashes written twice, so that a tab, printed as \t,
// cannot be told for a backslash and a t.
std::string quoted(std::string_view cp1250)
{
    std::string text = cp1250ToUtf8(cp1250);
    // The search resumes two places on, past the inserted backslash and the one it doubles: in a\b
    // it finds index 1, makes a\\b and goes on at index 3. Stepping by one would find the same
    // backslash again without end. The doubling comes before printable, whose own escapes must
    // keep their single backslash.
    for (std::size_t at = text.find('\\'); at != std::string::npos; at = text.find('\\', at + 2))
        text.insert(at, 1, '\\');
    return "\"" + printable(text) + "\"";
}

std::string genreNames(std::uint8_t mask)
{
    std::string names;
    for (const TGatunek& gatunek : Gatunki) {
        if (!(mask & gatunek.bit))
            continue;
        if (!names.empty())
            names += ", ";
        names += gatunek.nazwa;
    }
    // Bits above the five genres have no name, so the whole mask is given as a number after the
    // names that do apply.
    if (mask > WszystkieGatunki)
        names += (names.empty() ? "" : ", ") + std::string("mask ") + std::to_string(mask);
    return names.empty() ? "none" : names;
}

std::string fieldText(VerseField field, const TWidokWersu& wers, bool derived)
{
    switch (field) {
    case VerseField::Genres: return "genres " + genreNames(wers.Kod);
    // at() throws on an audience number outside the names instead of reading past them.
    case VerseField::Audience: return "audience " + std::string(AudienceNames.at(wers.Odbiorca));
    case VerseField::Rhyme: return "rhyme " + quoted(wers.Rym) + (derived ? " (derived)" : "");
    case VerseField::Verse: break;
    }
    return "verse " + quoted(wers.Wers);
}

constexpr VerseField AllFields[] = {VerseField::Genres, VerseField::Audience, VerseField::Rhyme, VerseField::Verse};

// Writes one side of a change, such as "+5: audience man (of verse "...")" for index 4 when only
// the audience differs.
void printVerse(char sign, std::size_t index, const ComparedDatabase& side, const std::vector<VerseField>& fields,
                std::ostream& out)
{
    out << sign << index + 1 << ':';
    const char* separator = " ";
    for (const VerseField field : fields) {
        out << separator << fieldText(field, side.verse(index), side.derived(index));
        separator = "; ";
    }
    // A change that leaves the verse's text names it all the same: the position alone tells
    // a reader little.
    if (std::find(fields.begin(), fields.end(), VerseField::Verse) == fields.end())
        out << " (of " << fieldText(VerseField::Verse, side.verse(index), false) << ')';
    out << '\n';
}

std::string jsonString(std::string_view cp1250)
{
    // Room for the worst case, in which each byte grows to JsonBytesPerCp1250Byte, plus the two
    // quotes. Filling with quotes puts the opening one in place already.
    std::string json(cp1250.size() * JsonBytesPerCp1250Byte + 2, '"');
    // Writes behind the opening quote and returns where it stopped; the closing quote goes there
    // and the resize cuts off the unused rest. An empty text leaves just the two quotes.
    char* end = putJsonChars(json.data() + 1, cp1250);
    *end++ = '"';
    json.resize(static_cast<std::size_t>(end - json.data()));
    return json;
}

// Genres and audience stay plain numbers, so mask bits without a genre name are not lost.
std::string jsonVerse(const ComparedDatabase& side, std::size_t index)
{
    const TWidokWersu wers = side.verse(index);
    return "{\"genres\": " + std::to_string(wers.Kod) + ", \"audience\": " + std::to_string(wers.Odbiorca)
           + ", \"rhyme\": " + jsonString(wers.Rym) + ", \"derived\": " + (side.derived(index) ? "true" : "false")
           + ", \"verse\": " + jsonString(wers.Wers) + "}";
}

// Meant for steps from a Comparison, which holds no kept ones; a Kept step would be named
// "removed".
std::string_view changeName(Kind kind)
{
    return kind == Kind::Changed ? "changed" : kind == Kind::Added ? "added" : "removed";
}

std::string jsonCounts(const ChangeCounts& counts)
{
    return "{\"changed\": " + std::to_string(counts.changed) + ", \"added\": " + std::to_string(counts.added)
           + ", \"removed\": " + std::to_string(counts.removed) + "}";
}

}  // namespace

void printChanges(const Comparison& comparison, const ComparedDatabase& before, const ComparedDatabase& after,
                  std::ostream& out)
{
    // A changed line is neither Added nor Removed, so it passes both tests and prints its old text
    // and then its new one.
    for (const AlignedStep& step : comparison.headers) {
        if (step.kind != Kind::Added)
            out << "-header " << step.before + 1 << ": " << quoted(before.headers()[step.before]) << '\n';
        if (step.kind != Kind::Removed)
            out << "+header " << step.after + 1 << ": " << quoted(after.headers()[step.after]) << '\n';
    }
    const std::vector<VerseField> all(std::begin(AllFields), std::end(AllFields));
    for (const AlignedStep& step : comparison.verses) {
        // Both sides of a changed verse print the same list of differing fields, so the two lines
        // can be read against each other; an added or removed verse shows all four.
        const std::vector<VerseField> fields =
            step.kind == Kind::Changed ? changedFields(before.verse(step.before), after.verse(step.after)) : all;
        if (step.kind != Kind::Added)
            printVerse('-', step.before, before, fields, out);
        if (step.kind != Kind::Removed)
            printVerse('+', step.after, after, fields, out);
    }
    out << summaryOf(comparison) << '\n';
}

void printChangesJson(const Comparison& comparison, const ComparedDatabase& before, const ComparedDatabase& after,
                      std::ostream& out)
{
    out << "{\"verses\": " << jsonCounts(comparison.verseCounts)
        << ", \"headers\": " << jsonCounts(comparison.headerCounts) << ", \"changes\": [";
    // Shared by both loops through start, which captures it by reference: the first change follows
    // a bare line break, and each later one, header or verse, a comma as well.
    const char* separator = "\n  ";
    // Opens a change's object and leaves it open; the loops add the old and new values and write
    // the closing brace.
    const auto start = [&](std::string_view what, const AlignedStep& step) {
        out << separator << "{\"what\": \"" << what << "\", \"change\": \"" << changeName(step.kind) << '"';
        if (step.kind != Kind::Added)
            out << ", \"before\": " << step.before + 1;
        if (step.kind != Kind::Removed)
            out << ", \"after\": " << step.after + 1;
        separator = ",\n  ";
    };
    for (const AlignedStep& step : comparison.headers) {
        start("header", step);
        if (step.kind != Kind::Added)
            out << ", \"old\": " << jsonString(before.headers()[step.before]);
        if (step.kind != Kind::Removed)
            out << ", \"new\": " << jsonString(after.headers()[step.after]);
        out << '}';
    }
    for (const AlignedStep& step : comparison.verses) {
        start("verse", step);
        // Only a changed verse has two sides to compare, so added and removed ones carry no
        // "fields".
        if (step.kind == Kind::Changed) {
            out << ", \"fields\": [";
            const char* comma = "";
            for (const VerseField field : changedFields(before.verse(step.before), after.verse(step.after))) {
                out << comma << '"' << fieldName(field) << '"';
                comma = ", ";
            }
            out << ']';
        }
        if (step.kind != Kind::Added)
            out << ", \"old\": " << jsonVerse(before, step.before);
        if (step.kind != Kind::Removed)
            out << ", \"new\": " << jsonVerse(after, step.after);
        out << '}';
    }
    // Without changes the array closes at once as "[]"; otherwise the bracket goes on a line of
    // its own.
    out << (comparison.same() ? "]}\n" : "\n]}\n");
}

}  // namespace szlg::cli
