#include "SpreadsheetDamage.h"

#include <gtest/gtest.h>

namespace szlg::exchange {
namespace {

TEST(Spreadsheet, damageIsAValueWrittenAgain)
{
    struct Case {
        const char* before;
        const char* after;
        std::optional<SpreadsheetDamage> damage;
    };
    const Case cases[] = {
        {"007", "7", SpreadsheetDamage::Number},
        {"1/2", "02.01.2026", SpreadsheetDamage::Date},
        {"1/2", "2026-02-01", SpreadsheetDamage::Date},
        {"1/2", "1-Feb", SpreadsheetDamage::Date},
        {"2024-01-31", "31.01.2024", SpreadsheetDamage::Date},
        {"1/2", "45689", SpreadsheetDamage::Date},
        {"1234567890123", "1.23E+12", SpreadsheetDamage::Number},
        {"1234567890123", "1,23E+12", SpreadsheetDamage::Number},
        {"1,5", "1.5", SpreadsheetDamage::Number},
        {"1.5", "1,5", SpreadsheetDamage::Number},
        {"2,50", "2.5", SpreadsheetDamage::Number},
        // edits, not damage
        {"007", "008", std::nullopt},
        {"1/2", "3/4", std::nullopt},
        {"1234567890123", "9.99E+12", std::nullopt},
        {"Ala ma kota", "Ala ma psa", std::nullopt},
        {"007", "James Bond", std::nullopt},
        {"7", "7", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spreadsheetDamage(c.before, c.after), c.damage) << c.before << " -> " << c.after;
}

}  // namespace
}  // namespace szlg::exchange
