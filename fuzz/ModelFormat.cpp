/*
 * Turns the bytes of a database file into headers and verses, and a table back into bytes. A load
 * goes from linesOf through isHeaderLine to verseOf, which takes code, rhyme and text apart; a
 * save goes the other way through rhymeWritten and writtenCodeField. Both directions rest on
 * CodeRanges and AudienceOffsets, which must change together. No state is kept between calls, but
 * the views that linesOf and rhymeWritten return point into their argument, which must outlive
 * them.
 */
#include "ModelRules.h"

#include <algorithm>
#include <cstdio>

namespace szlg::fuzz::model {

namespace {

constexpr char EndOfData = 0x1A;

// The code numbers by ranges: where each range starts and ends, the audience it gives and what
// is taken off the number to leave the genre mask.
struct CodeRange {
    unsigned first;
    unsigned last;
    unsigned audience;
    unsigned offset;
};
// The ranges cover 0 to 255 without a gap. 32 and 66 stand alone: they stay whole as the mask and
// mean both audiences, while 65 gives mask 32 for a man.
constexpr CodeRange CodeRanges[] = {
    {0, 31, 0, 0}, {32, 32, 0, 0}, {33, 65, 1, 33}, {66, 66, 0, 0}, {67, 99, 2, 67}, {100, 255, 0, 0},
};
// Indexed by audience, 0 to 2. Masks 0 to 32 come back from decodedCode with each audience: mask 5
// for a woman is 72, and 72 - 67 is 5.
constexpr unsigned AudienceOffsets[] = {0, 33, 67};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexDigit(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The whole field as "+"/"-" and decimal digits, or "$" and hex digits; the low 8 bits.
std::optional<unsigned> codeField(std::string_view field)
{
    if (field.empty())
        return std::nullopt;
    long value = 0;
    if (field[0] == '$') {
        if (field.size() < 2)
            return std::nullopt;
        for (const char c : field.substr(1)) {
            if (hexDigit(c) < 0)
                return std::nullopt;
            value = value * 16 + hexDigit(c);
        }
        return static_cast<unsigned>(value & 0xFF);
    }
    bool negative = false;
    if (field[0] == '+' || field[0] == '-') {
        negative = field[0] == '-';
        field.remove_prefix(1);
    }
    // A sign with nothing after it is no code, so verseOf leaves it in the text.
    if (field.empty())
        return std::nullopt;
    for (const char c : field) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (negative)
        value = -value;
    // The low byte of a negative number is its two's complement: "-9" gives 247 and "-1" gives
    // 255, which is how writtenCodeField stores the highest masks.
    return static_cast<unsigned>(value & 0xFF);
}

bool isVowel(unsigned char c)
{
    // Small letters only, so derivedRhyme treats a capital vowel as a consonant.
    return std::string_view("aeiouy\xB9\xEA\xF3").find(static_cast<char>(c)) != std::string_view::npos;
}

Verse verseOf(std::string_view line)
{
    std::string_view text = line;
    // A line without a code field gets all five genres for both audiences, and its first two
    // characters stay in the text.
    unsigned code = 31;
    if (const auto field = codeField(line.substr(0, 2))) {
        code = *field;
        // A line may be a single digit; taking substr from 2 would then throw.
        text = line.substr(std::min<std::size_t>(2, line.size()));
    }
    Verse verse = decodedCode(code);
    // The search skips the first character, which separates code from rhyme: "05|ana|kochana"
    // leaves "|ana|kochana", with the bar at 4 and the rhyme "ana". Without a second bar that
    // first character stays in the verse.
    const std::size_t bar = text.size() > 1 ? text.find('|', 1) : std::string_view::npos;
    if (bar == std::string_view::npos) {
        verse.wers = std::string(text.substr(0, MaxVerse));
    } else {
        verse.rym = std::string(text.substr(1, std::min(bar - 1, MaxRhyme)));
        verse.wers = std::string(text.substr(bar + 1, MaxVerse));
    }
    if (verse.rym.empty())
        verse.rym = derivedRhyme(verse.wers);
    return verse;
}

bool endsLineOrData(std::string_view text)
{
    // Either byte inside a verse would make linesOf cut its line short.
    return text.find('\r') != std::string_view::npos || text.find(EndOfData) != std::string_view::npos;
}

}  // namespace

std::vector<std::string_view> linesOf(std::string_view bytes)
{
    const std::string_view data = bytes.substr(0, bytes.find(EndOfData));
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    while (true) {
        // Empty lines vanish here too, so no returned line is empty. Without the cast, letters
        // above 0x7F would be skipped as negative where char is signed.
        while (at < data.size() && static_cast<unsigned char>(data[at]) <= 0x20)
            ++at;
        if (at == data.size())
            return lines;
        // Only a CR ends a line; an LF in the middle of one stays in it.
        const std::size_t end = std::min(data.find('\r', at), data.size());
        lines.push_back(data.substr(at, end - at));
        at = end;
        if (at < data.size())
            ++at;
        if (at < data.size() && data[at] == '\n')
            ++at;
    }
}

bool isHeaderLine(std::string_view line)
{
    return line.size() > LongestVerseLine || (!line.empty() && line[0] == '#');
}

unsigned codeOf(unsigned mask, unsigned audience)
{
    return mask + AudienceOffsets[audience];
}

Verse decodedCode(unsigned code)
{
    for (const CodeRange& range : CodeRanges)
        if (code >= range.first && code <= range.last)
            return {code - range.offset, range.audience, {}, {}};
    return {code, 0, {}, {}};
}

// Back from the end of the last word: the last vowel, what stands before it and the vowel
// before that, or the word's start; a blank or a "|" ends the word.
std::string derivedRhyme(std::string_view wers)
{
    std::string taken;  // from the end backwards
    int vowels = 0;
    // Consonants after the last vowel are left out: "kochana" gives "ana" and "kocham" gives
    // "ocha". A verse that ends in a blank gives an empty rhyme.
    for (std::size_t i = wers.size(); i-- > 0;) {
        const auto c = static_cast<unsigned char>(wers[i]);
        if (c == ' ' || c == '|')
            break;
        if (isVowel(c)) {
            ++vowels;
            if (vowels > 2)
                break;
            taken += static_cast<char>(c);
        } else if (vowels == 1) {
            taken += static_cast<char>(c);
        }
    }
    std::string rhyme(taken.rbegin(), taken.rend());
    // The text is in reading order by now, so an overlong rhyme loses its end.
    rhyme.resize(std::min(rhyme.size(), MaxRhyme));
    for (char& c : rhyme)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return rhyme;
}

std::variant<Table, Refusal> load(std::string_view bytes)
{
    // The size is that of the whole file, with what stands after the end-of-data byte.
    if (bytes.size() > MaxFileBytes)
        return Refusal{Refusal::Kind::TooLarge};
    Table table;
    std::size_t verseLines = 0;
    std::size_t headerLines = 0;
    const std::vector<std::string_view> lines = linesOf(bytes);
    table.verses.reserve(lines.size());
    for (const std::string_view line : lines) {
        if (isHeaderLine(line)) {
            ++headerLines;
            table.headers.emplace_back(line);
        } else {
            ++verseLines;
            table.verses.push_back(verseOf(line));
        }
    }
    // Checked after the loop, so that a refusal carries the full count; too many verses is
    // reported ahead of too many headers.
    if (verseLines > MaxVerses)
        return Refusal{Refusal::Kind::TooManyVerses, verseLines};
    if (headerLines > MaxHeaders)
        return Refusal{Refusal::Kind::TooManyHeaders, headerLines};
    return table;
}

std::string writtenCodeField(unsigned mask, unsigned audience)
{
    constexpr unsigned AllGenres = 31;
    const unsigned code = codeOf(mask, audience);
    char field[8];
    // A load reads two characters as the code: mask 5 for both audiences becomes "05", 250 becomes
    // "-6", and 120, which fits neither form, becomes "31".
    if (code < 100)
        std::snprintf(field, sizeof field, "%02u", code);
    else if (audience == 0 && mask >= 256 - 9)
        std::snprintf(field, sizeof field, "-%u", 256 - mask);
    else
        std::snprintf(field, sizeof field, "%02u", codeOf(AllGenres, audience));
    return field;
}

// "NN|rym|wers"; a line longer than a verse line reads as a header line, so then "NN||wers" when
// the rhyme is empty or the one that a load derives again.
std::optional<std::string_view> rhymeWritten(const Verse& verse)
{
    if (endsLineOrData(verse.rym) || endsLineOrData(verse.wers) || verse.rym.find('|') != std::string::npos)
        return std::nullopt;
    const std::size_t bars = 2;
    const std::size_t withoutRhyme = writtenCodeField(verse.kod, verse.odbiorca).size() + bars + verse.wers.size();
    if (withoutRhyme + verse.rym.size() <= LongestVerseLine)
        return verse.rym;
    // Dropping the rhyme loses nothing if a load derives the same one; any other rhyme makes the
    // verse unwritable.
    if (!verse.rym.empty() && verse.rym != derivedRhyme(verse.wers))
        return std::nullopt;
    if (withoutRhyme <= LongestVerseLine)
        return std::string_view();
    return std::nullopt;
}

unsigned maskReadBack(unsigned mask, unsigned audience)
{
    // The dereference holds because writtenCodeField gives two digits or a sign and a digit, which
    // codeField accepts.
    return decodedCode(*codeField(writtenCodeField(mask, audience))).kod;
}

Saved save(const Table& table)
{
    Saved saved;
    saved.bytes.reserve(table.verses.size() * (LongestVerseLine + 2));
    for (const std::string& header : table.headers) {
        saved.bytes += header;
        saved.bytes += "\r\n";
    }
    for (std::size_t i = 0; i < table.verses.size(); ++i) {
        const Verse& verse = table.verses[i];
        const auto rhyme = rhymeWritten(verse);
        if (!rhyme) {
            // The loop goes on so that every such position is listed; the bytes then lack these
            // verses and are no complete file.
            saved.unwritable.push_back(static_cast<int>(i + 1));
            continue;
        }
        saved.bytes += writtenCodeField(verse.kod, verse.odbiorca);
        saved.bytes += '|';
        saved.bytes += *rhyme;
        saved.bytes += '|';
        saved.bytes += verse.wers;
        saved.bytes += "\r\n";
    }
    saved.tooLarge = saved.unwritable.empty() && saved.bytes.size() > MaxFileBytes;
    return saved;
}

void commitFirstVerse(Table& table)
{
    // Capped, not masked: 40 becomes 31, where its low five bits would give 8.
    if (!table.verses.empty())
        table.verses.front().kod = std::min(table.verses.front().kod, 31u);
}

}  // namespace szlg::fuzz::model
