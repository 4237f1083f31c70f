#include "SpreadsheetDamage.h"

#include <algorithm>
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

// The value of a number as a spreadsheet may write it: digits, at most one decimal separator
// (decimal), any other of ',' and '.' between digit groups, an optional sign and exponent.
std::optional<long double> numberValue(std::string_view text, char decimal)
{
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
            plain += '.';
            point = true;
        } else if ((c == ',' || c == '.') && c != decimal && !point && digits) {
            continue;  // a thousands separator
        } else {
            break;
        }
    }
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
        if (at == exponent)
            return std::nullopt;
    }
    if (at != text.size())
        return std::nullopt;
    return std::strtold(plain.c_str(), nullptr);
}

bool sameNumber(long double a, long double b, bool rounded)
{
    // Scientific notation keeps three significant digits: 1234567890123 shows as 1.23E+12.
    const long double tolerance = rounded ? 5e-3L : 1e-15L;
    return std::fabs(a - b) <= tolerance * std::max(std::fabs(a), std::fabs(b));
}

bool numberDamage(std::string_view before, std::string_view after)
{
    const bool rounded = after.find_first_of("Ee") != std::string_view::npos;
    for (const char decimalBefore : {'.', ','}) {
        const auto a = numberValue(before, decimalBefore);
        if (!a)
            continue;
        for (const char decimalAfter : {'.', ','})
            if (const auto b = numberValue(after, decimalAfter); b && sameNumber(*a, *b, rounded))
                return true;
    }
    return false;
}

// Day, month and year as a spreadsheet reads them: two or three groups of digits joined by
// "/", "-" or ".", such as 1/2, 12-05 or 2024-01-31.
struct DateShape {
    char separator = 0;
    std::vector<int> groups;
};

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
        if (at == start)
            return std::nullopt;
        shape.groups.push_back(value);
        if (at == text.size())
            break;
        if (shape.separator == 0 && (text[at] == '/' || text[at] == '-' || text[at] == '.'))
            shape.separator = text[at];
        if (text[at] != shape.separator)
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
    if (text.empty() || text.size() > 24 || std::none_of(text.begin(), text.end(), isDigit))
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return isDigit(c) || u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ' || c == '/'
               || c == '-' || c == '.' || c == ',';
    });
}

}  // namespace

std::optional<SpreadsheetDamage> spreadsheetDamage(std::string_view before, std::string_view after)
{
    if (before == after || before.empty())
        return std::nullopt;
    if (numberDamage(before, after))
        return SpreadsheetDamage::Number;
    if (const auto date = dateShape(before); date && writtenDate(after)) {
        // The same shape is another date typed in, unless only its zeros changed.
        const auto again = dateShape(after);
        if (!again || again->separator != date->separator || again->groups.size() != date->groups.size()
            || again->groups == date->groups)
            return SpreadsheetDamage::Date;
    }
    return std::nullopt;
}

}  // namespace szlg::exchange
