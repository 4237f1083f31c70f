/*
 * Compares what the program made of a database with what the model made of it, for tables, loads
 * and saves. A load is first compared by whether it was refused, and only two accepted results go
 * on to the comparison of tables. Differences are printed to stderr before the violation is
 * raised, because the violation ends the run. Cheaper and broader tests, such as sizes, come
 * before the field by field ones, which rely on them to index both sides.
 */
#include "ModelChecks.h"

#include "TableChecks.h"

#include <cstdio>
#include <string_view>

namespace szlg::fuzz {

namespace {

void printVerse(const char* label, const model::Verse& verse)
{
    std::fprintf(stderr, "  %s: Kod=%u Odbiorca=%u", label, verse.kod, verse.odbiorca);
    printText("Rym", verse.rym);
    printText("Wers", verse.wers);
    std::fputc('\n', stderr);
}

model::Refusal::Kind kindOf(BladWczytania::Rodzaj rodzaj)
{
    using Rodzaj = BladWczytania::Rodzaj;
    using Kind = model::Refusal::Kind;
    // Plik has no counterpart in the model: the bytes are already in memory, so a failure to read
    // a file cannot be a right answer.
    switch (rodzaj) {
    case Rodzaj::ZaDuzyPlik: return Kind::TooLarge;
    case Rodzaj::ZaDuzoWersow: return Kind::TooManyVerses;
    case Rodzaj::ZaDuzoNaglowkow: return Kind::TooManyHeaders;
    case Rodzaj::Plik: break;
    }
    violation("decoding bytes failed as if reading a file had");
}

}  // namespace

void checkSameTable(const TBazaWersow& table, const model::Table& expected, const char* what)
{
    const std::vector<std::string>& headers = headersOf(table);
    // Equal sizes are what lets the loop below index both lists with one counter.
    if (headers.size() != expected.headers.size())
        violation("another number of header lines than the model's");
    for (std::size_t i = 0; i < headers.size(); ++i) {
        if (headers[i] != expected.headers[i]) {
            printText("found", headers[i]);
            printText("expected", expected.headers[i]);
            violation("a header line other than the model's", static_cast<int>(i + 1));
        }
    }
    // The program's counters stand one above the number of lines: two verses must give
    // liczbaWersow 3, and no header lines give liczbaNaglowkow 1.
    const Counts counts = countsOf(table);
    if (counts.liczbaNaglowkow != static_cast<int>(expected.headers.size()) + 1
        || counts.liczbaWersow != static_cast<int>(expected.verses.size()) + 1) {
        std::fprintf(stderr, "  LiczbaWersow %d, LiczbaNaglowkow %d; the model %zu verses, %zu header lines\n",
                     counts.liczbaWersow, counts.liczbaNaglowkow, expected.verses.size(), expected.headers.size());
        violation("counts other than the model's");
    }
    const std::vector<VerseFields> verses = versesOf(table);
    // The verses actually handed out are counted too, apart from the counter tested above.
    if (verses.size() != expected.verses.size()) {
        std::fprintf(stderr, "  %zu verses, the model %zu\n", verses.size(), expected.verses.size());
        violation(what);
    }
    for (std::size_t i = 0; i < verses.size(); ++i) {
        const VerseFields& found = verses[i];
        const model::Verse& verse = expected.verses[i];
        if (found.kod != verse.kod || found.odbiorca != verse.odbiorca || found.rym != verse.rym
            || found.wers != verse.wers) {
            printVerse("found", {found.kod, found.odbiorca, std::string(found.rym), std::string(found.wers)});
            printVerse("expected", verse);
            // Reported by position, which starts at 1, so the verse at index 0 is named as 1.
            violation(what, static_cast<int>(i + 1));
        }
    }
}

void checkLoadAgainstModel(const std::variant<TBazaWersow, BladWczytania>& loaded,
                           const std::variant<model::Table, model::Refusal>& expected)
{
    const auto* refusal = std::get_if<BladWczytania>(&loaded);
    const auto* expectedRefusal = std::get_if<model::Refusal>(&expected);
    // After these two tests either both sides refused or both hold a table, which the dereference
    // and the std::get calls below depend on.
    if (refusal && !expectedRefusal)
        violation("a load refuses what the model opens");
    if (!refusal && expectedRefusal)
        violation("a load opens what the model refuses");
    if (refusal) {
        if (kindOf(refusal->rodzaj) != expectedRefusal->kind)
            violation("a load refuses for another reason than the model");
        // The model defines a number of lines only for too many verses or headers, so for a file
        // that is too large the counts are not compared.
        if (expectedRefusal->kind != model::Refusal::Kind::TooLarge && refusal->liczba != expectedRefusal->lines)
            violation("a load refuses with another count of lines than the model's");
        return;
    }
    checkSameTable(std::get<TBazaWersow>(loaded), std::get<model::Table>(expected),
                   "a verse loaded other than the model reads it");
}

void checkSaveAgainstModel(const Written& written, const model::Saved& expected)
{
    // The whole lists must match, order included; the message gives only their lengths and first
    // positions, with 0 for an empty list.
    if (written.unwritable != expected.unwritable) {
        const auto first = [](const std::vector<int>& positions) { return positions.empty() ? 0 : positions.front(); };
        std::fprintf(stderr, "  refused %zu verses, the first %d; the model %zu, the first %d\n",
                     written.unwritable.size(), first(written.unwritable), expected.unwritable.size(),
                     first(expected.unwritable));
        violation("a save refuses other verses than the model");
    }
    // When both sides refuse the same verses there is no output to compare.
    if (!written.unwritable.empty() || written.bytes == expected.bytes)
        return;
    std::size_t at = 0;
    // Stops at the first differing byte, or at the end of the shorter text when one is the
    // beginning of the other.
    while (at < written.bytes.size() && at < expected.bytes.size() && written.bytes[at] == expected.bytes[at])
        ++at;
    // The search starts before the differing byte, so a line end at that very place is not taken
    // for the start of its line. For "ab\ncd" with a difference at 4, the line end is at 2 and the
    // excerpt starts at 3.
    const std::size_t line = expected.bytes.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = line == std::string::npos ? 0 : line + 1;
    // The excerpt runs up to 40 bytes from the difference on, enough to recognise the line without
    // printing the whole file.
    printText("written", std::string_view(written.bytes).substr(from, at - from + 40));
    printText("expected", std::string_view(expected.bytes).substr(from, at - from + 40));
    std::fputc('\n', stderr);
    violation("a save writes other bytes than the model");
}

}  // namespace szlg::fuzz
