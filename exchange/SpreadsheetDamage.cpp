/*
 * Tells whether a changed text cell is the old one as a spreadsheet rewrites it, and finds signs
 * of damage in a text that has no old one beside it. spreadsheetDamage() tries one kind after
 * another and returns the first that fits. Each check for a number, sum, percentage or time parses
 * both texts to a plain value and compares the values, while dates are judged by their shape.
 * readsAsAValue() asks the same parsers about one text alone. The functions share no state; texts
 * are one byte to a character, and parsers that strip something return views into the caller's
 * text.
 */
#include "SpreadsheetDamage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace szlg::exchange {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A blank as spreadsheets group digits with: the space, and the no-break space of Windows-1250.
bool isBlank(char c)
{
    return c == ' ' || c == '\xA0';
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The value of a number as a spreadsheet may write it: digits, at most one decimal separator
// (decimal), any other of ',' and '.' or a blank between digit groups, an optional sign and
// exponent. "+48 600 100 200" is such a number, which a spreadsheet writes as 48600100200.
std::optional<long double> numberValue(std::string_view text, char decimal)
{
    // Collects the number in the one form strtold is given below: sign, digits, '.' and exponent,
    // without group separators.
    std::string plain;
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        plain += text[at++];
    bool digits = false;
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (isDigit(c)) {
            plain += c;
            digits = true;
        } else if (c == decimal && !point) {
            // Written as '.' whichever separator was asked for: "1 234,50" read with ',' becomes
            // "1234.50".
            plain += '.';
            point = true;
        } else if ((c == ',' || c == '.' || isBlank(c)) && c != decimal && !point && digits && at + 1 < text.size()
                   && isDigit(text[at + 1])) {
            // A separator is dropped only before the decimal one and with digits on both sides, so
            // "1,,2" is no number. The length of the groups is not checked, which is what lets
            // "600 100 200" and "1 2 3" through.
            continue;  // between digit groups
        } else {
            break;
        }
    }
    // Refuses an empty text, a sign alone and a separator alone.
    if (!digits)
        return std::nullopt;
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        plain += 'e';
        ++at;
        if (at < text.size() && (text[at] == '-' || text[at] == '+'))
            plain += text[at++];
        const std::size_t exponent = at;
        while (at < text.size() && isDigit(text[at]))
            plain += text[at++];
        // An 'E' needs digits after it, so "5E" and "5E+" are no numbers.
        if (at == exponent)
            return std::nullopt;
    }
    // Anything left over makes the whole text no number: "12 pcs" stops at its blank, because no
    // digit follows.
    if (at != text.size() || plain.size() > 400)
        return std::nullopt;
    return std::strtold(plain.c_str(), nullptr);
}

// The tolerance is relative to the larger value. In the example below the two differ by about
// 4.57E+9 and 5e-3 allows about 6.17E+9, so they match; without an exponent only 1e-15 of the
// value is allowed, room for the rounding of products such as 50 * 0.01. Two zeros match, as the
// comparison includes equality.
bool sameNumber(long double a, long double b, bool rounded)
{
    // Scientific notation keeps three significant digits: 1234567890123 shows as 1.23E+12.
    const long double tolerance = rounded ? 5e-3L : 1e-15L;
    return std::fabs(a - b) <= tolerance * std::max(std::fabs(a), std::fabs(b));
}

// Both texts are numbers, read with either decimal separator, of the same value times scale.
bool sameValue(std::string_view before, std::string_view after, long double scale = 1)
{
    // Only the new text decides this: an exponent there means that digits may have been rounded
    // away.
    const bool rounded = after.find_first_of("Ee") != std::string_view::npos;
    // A lone "," or "." may group digits or start the fraction, so every pairing is tried. For
    // "1,50" and "1.5" the first reading gives 150 against 1.5 and 15, the second gives 1.5 and
    // matches.
    for (const char decimalBefore : {'.', ','}) {
        const auto a = numberValue(before, decimalBefore);
        if (!a)
            continue;
        for (const char decimalAfter : {'.', ','})
            if (const auto b = numberValue(after, decimalAfter); b && sameNumber(*a * scale, *b, rounded))
                return true;
    }
    return false;
}

bool isNumber(std::string_view text)
{
    return numberValue(text, '.') || numberValue(text, ',');
}

// Without a mark at its start or end, and the blanks beside it.
std::optional<std::string_view> withoutMark(std::string_view text, std::string_view mark)
{
    // The mark must leave something behind, so "%" alone has no value. What is left may still be
    // empty after trimming, as with "% ", so callers check it themselves.
    if (text.size() > mark.size() && text.starts_with(mark))
        return trimmed(text.substr(mark.size()));
    if (text.size() > mark.size() && text.ends_with(mark))
        return trimmed(text.substr(0, text.size() - mark.size()));
    return std::nullopt;
}

bool percentDamage(std::string_view before, std::string_view after)
{
    const auto value = withoutMark(before, "%");
    if (!value || !isNumber(*value))
        return false;
    // With the mark kept, the numbers are compared as they stand ("50%" and "50.00%"); without it
    // the new text is the fraction, 50 * 0.01 = 0.5.
    if (const auto again = withoutMark(after, "%"))
        return sameValue(*value, *again);
    return sameValue(*value, after, 0.01L);
}

// Compared byte for byte at either end of the text, so the letter codes count only in capitals.
constexpr std::array<std::string_view, 8> MoneyMarks = {"$", "\x80", "\xA3", "z\xB3", "PLN", "USD", "EUR", "GBP"};

std::optional<std::string_view> moneyValue(std::string_view text)
{
    for (const std::string_view mark : MoneyMarks)
        if (const auto value = withoutMark(text, mark); value && isNumber(*value))
            return value;
    return std::nullopt;
}

bool moneyDamage(std::string_view before, std::string_view after)
{
    const auto value = moneyValue(before);
    if (!value)
        return false;
    const auto again = moneyValue(after);
    // The new text may have lost its mark, so it is then read as a bare number: "$100" matches
    // both "$100.00" and "100".
    return sameValue(*value, again ? *again : after);
}

// Seconds since midnight of "12:30", "12:30:00", "0:30:00 PM".
std::optional<long> timeValue(std::string_view text)
{
    bool afternoon = false;
    bool twelveHours = false;
    // withoutMark() also takes a mark off the front; the second test keeps only texts that end
    // with one, since "PM 12:30" is no time here.
    for (const auto& [mark, pm] : {std::pair{"AM", false}, {"PM", true}, {"am", false}, {"pm", true}})
        if (const auto rest = withoutMark(text, mark); rest && text.ends_with(mark)) {
            text = *rest;
            afternoon = pm;
            twelveHours = true;
        }
    long parts[3] = {0, 0, 0};
    std::size_t count = 0;
    std::size_t at = 0;
    while (count < 3) {
        const std::size_t start = at;
        long value = 0;
        // At most two digits to a part, so the third digit of "123:00" is met where a colon must
        // stand and the text is refused.
        for (; at < text.size() && isDigit(text[at]) && at - start < 2; ++at)
            value = value * 10 + (text[at] - '0');
        if (at == start)
            return std::nullopt;
        parts[count++] = value;
        if (at == text.size())
            break;
        if (text[at++] != ':')
            return std::nullopt;
    }
    // Hours and minutes are required, seconds are optional and stay 0. Hour 24 is accepted without
    // a mark, hour 12 is the highest with one.
    if (at != text.size() || count < 2 || parts[1] > 59 || parts[2] > 59 || parts[0] > (twelveHours ? 12 : 24))
        return std::nullopt;
    // Hour 12 counts as 0 before the afternoon is added: "12:30 AM" gives 1800 seconds, while
    // "12:30 PM" and "0:30 PM" both give 45000.
    if (twelveHours)
        parts[0] = parts[0] % 12 + (afternoon ? 12 : 0);
    return (parts[0] * 60 + parts[1]) * 60 + parts[2];
}

bool timeDamage(std::string_view before, std::string_view after)
{
    const auto time = timeValue(before);
    if (!time)
        return false;
    const auto again = timeValue(after);
    return again && *again == *time;
}

// Day, month and year as a spreadsheet reads them: two or three groups of digits joined by
// "/", "-" or ".", such as 1/2, 12-05 or 2024-01-31.
struct DateShape {
    char separator = 0;
    std::vector<int> groups;
};

// Checks the shape only, not the calendar, so 99/99 passes too. Leading zeros vanish in the
// values: 01/02 and 1/2 give the same groups.
std::optional<DateShape> dateShape(std::string_view text)
{
    DateShape shape;
    std::size_t at = 0;
    while (true) {
        const std::size_t start = at;
        int value = 0;
        for (; at < text.size() && isDigit(text[at]); ++at) {
            if (at - start == 4)
                return std::nullopt;  // no day, month or year has more digits
            value = value * 10 + (text[at] - '0');
        }
        // An empty group refuses an empty text, a leading or doubled separator and a trailing one,
        // as in "1/2/".
        if (at == start)
            return std::nullopt;
        shape.groups.push_back(value);
        if (at == text.size())
            break;
        // The first separator found binds the rest, so "1/2-2024" is refused just below, as is a
        // fourth group.
        if (shape.separator == 0 && (text[at] == '/' || text[at] == '-' || text[at] == '.'))
            shape.separator = text[at];
        if (text[at] != shape.separator || shape.groups.size() == 3)
            return std::nullopt;
        ++at;
    }
    if (shape.groups.size() != 2 && shape.groups.size() != 3)
        return std::nullopt;
    return shape;
}

// A date as a spreadsheet writes it back: its serial number, or digits and month names with
// separators ("02.01.2024", "1-Feb", "2 sty 2024"), short.
bool writtenDate(std::string_view text)
{
    // The digit is required so that plain words, which pass the character test below, are not
    // taken for a date.
    if (text.empty() || text.size() > 24 || std::none_of(text.begin(), text.end(), isDigit))
        return false;
    // Bytes from 0x80 on are let through for month names with letters beyond ASCII.
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return isDigit(c) || u >= 0x80 || isAsciiLetter(c) || c == ' ' || c == '/' || c == '-' || c == '.' || c == ',';
    });
}

bool dateDamage(std::string_view before, std::string_view after)
{
    const auto date = dateShape(before);
    if (!date || !writtenDate(after))
        return false;
    // The same shape is another date typed in, unless only its zeros changed.
    const auto again = dateShape(after);
    // "1/2" to "01/02" is damage, as the groups are equal; "1/2" to "1/3" is an edit. With another
    // separator or number of groups, as in "1/2/2024", the values are not compared, since day,
    // month and year may have changed places.
    return !again || again->separator != date->separator || again->groups.size() != date->groups.size()
           || again->groups == date->groups;
}

bool lostLetters(std::string_view before, std::string_view after)
{
    // The replacement keeps the length, so comparing sizes first spares a copy for most edits.
    return before.size() == after.size() && after.find('?') != std::string_view::npos
           && asSavedInAscii(before) == after;
}

constexpr std::array<std::string_view, 7> ErrorValues = {"#NAME?", "#VALUE!", "#REF!", "#DIV/0!",
                                                         "#N/A",   "#NUM!",   "#NULL!"};

bool isErrorValue(std::string_view text)
{
    if (std::find(ErrorValues.begin(), ErrorValues.end(), text) != ErrorValues.end())
        return true;
    // LibreOffice's own: Err:502 and the like.
    return text.size() == 7 && text.starts_with("Err:") && std::all_of(text.begin() + 4, text.end(), isDigit);
}

// A letter of Windows-1250 text: the ASCII ones, those from 0xC0 on but two signs, and a few others.
bool isLetter(char c)
{
    // char may be signed, in which case bytes from 0x80 on would be negative and fail the range
    // test.
    const auto u = static_cast<unsigned char>(c);
    constexpr std::string_view Others =
        "\x8A\x8C\x8D\x8E\x8F\x9A\x9C\x9D\x9E\x9F\xA3\xA5\xAA\xAF\xB3\xB9\xBA\xBC\xBE\xBF";
    return isAsciiLetter(c) || (u >= 0xC0 && u != 0xD7 && u != 0xF7) || Others.find(c) != std::string_view::npos;
}

}  // namespace

// Returns a view into the same characters, which must outlive it; a text of blanks alone comes
// back empty.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string asSavedInAscii(std::string_view text)
{
    std::string saved(text);
    std::replace_if(
        saved.begin(), saved.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }, '?');
    return saved;
}

bool readsAsAValue(std::string_view text)
{
    // Trimmed first, so a value with blanks around it still counts. A lone "=" counts here too,
    // while spreadsheetDamage() wants something after it.
    text = trimmed(text);
    return text.starts_with('=') || isNumber(text) || dateShape(text) || timeValue(text) || moneyValue(text)
           || (withoutMark(text, "%") && isNumber(*withoutMark(text, "%")));
}

std::optional<SpreadsheetDamage> spreadsheetDamage(std::string_view before, std::string_view after)
{
    // A cell that was empty held nothing to damage, so filling it in is an edit.
    if (before == after || before.empty())
        return std::nullopt;
    // Numbers go first because some have the shape of a date as well: "1.20" rewritten as "1.2" is
    // reported as Number, not Date.
    if (sameValue(before, after))
        return SpreadsheetDamage::Number;
    if (percentDamage(before, after))
        return SpreadsheetDamage::Percent;
    if (moneyDamage(before, after))
        return SpreadsheetDamage::Money;
    if (timeDamage(before, after))
        return SpreadsheetDamage::Time;
    if (dateDamage(before, after))
        return SpreadsheetDamage::Date;
    // The result is not worked out here, so any new text that matched nothing above counts once
    // the old one was a formula.
    if (before.starts_with('=') && before.size() > 1)
        return SpreadsheetDamage::Formula;
    if (lostLetters(before, after))
        return SpreadsheetDamage::LostLetters;
    // The old text must have had the blanks: adding them to a text without any is no damage.
    if (trimmed(before) != before && trimmed(before) == trimmed(after))
        return SpreadsheetDamage::Blanks;
    return std::nullopt;
}

std::optional<VisibleDamage> visibleDamage(std::string_view text)
{
    if (isErrorValue(text))
        return VisibleDamage::ErrorValue;
    // Takes each run of "?" as one, so "Gda?sk" and a word with two lost letters in a row are both
    // found. A run at the end of a word, as in "Co?", is left alone as punctuation.
    for (std::size_t at = text.find('?'); at != std::string_view::npos; at = text.find('?', at)) {
        const std::size_t end = std::min(text.find_first_not_of('?', at), text.size());
        if (at > 0 && end < text.size() && isLetter(text[at - 1]) && isLetter(text[end]))
            return VisibleDamage::LostLetter;
        // Going on after the run moves the search forward each time, so the loop ends.
        at = end;
    }
    return std::nullopt;
}

}  // namespace szlg::exchange
