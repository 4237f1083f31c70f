#pragma once

#include <optional>
#include <string_view>

namespace szlg::exchange {

// How a spreadsheet that read a text cell with its default column types rewrote it.
enum class SpreadsheetDamage {
    Number,  // leading zeros dropped, a decimal comma or point changed, a long number rounded
    Date,    // "1/2" and the like read as a date and written in the spreadsheet's own form
};

// Whether the new text of a cell is what a spreadsheet makes of the old one when it reads it as
// a number or a date: the old text looks like one, and the new one is that number or date
// written again in another form. A cell edited on purpose into another value is no damage.
std::optional<SpreadsheetDamage> spreadsheetDamage(std::string_view before, std::string_view after);

}  // namespace szlg::exchange
