#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace szlg::exchange {

// How a spreadsheet that read a text cell with its default settings rewrote it. Texts are in
// Windows-1250, as the database holds them.
enum class SpreadsheetDamage {
    Number,       // leading zeros or digit groups dropped, a decimal comma or point changed, rounded
    Date,         // "1/2" and the like read as a date and written in the spreadsheet's own form
    Percent,      // "50%" written as "50.00%" or "0.5"
    Time,         // "12:30" written as "12:30:00" or "12:30:00 PM"
    Money,        // "$100" written as "$100.00" or "100"
    Formula,      // "=1+1" taken for a formula and written as its result
    Blanks,       // the blanks at a cell's start or end trimmed
    LostLetters,  // a letter that the file's character set lacks written as "?"
};

// Whether the new text of a cell is what a spreadsheet makes of the old one: the old text looks
// like a number, a date, a sum or a time, or has blanks at its ends or letters beyond ASCII,
// and the new one is the same written again in another form. A cell edited on purpose into
// another value is no damage.
std::optional<SpreadsheetDamage> spreadsheetDamage(std::string_view before, std::string_view after);

// Whether a spreadsheet could have rewritten the text as above, other than by its blanks or its
// letters: it looks like a number, a date, a sum, a time or a formula.
bool readsAsAValue(std::string_view text);

// What shows that a cell was damaged without its old text to compare with.
enum class VisibleDamage {
    ErrorValue,  // "#NAME?", "#VALUE!", "Err:502": a formula's result, not a text
    LostLetter,  // "?" between two letters, where letters were lost
};
std::optional<VisibleDamage> visibleDamage(std::string_view text);

// The text with every character beyond ASCII as "?", as a file saved in ASCII holds it.
std::string asSavedInAscii(std::string_view text);

// The text without the blanks at its ends, as a spreadsheet trims a cell.
std::string_view trimmed(std::string_view text);

}  // namespace szlg::exchange
