/*
 * Checks, with tables of cases, how cell texts are judged for harm done by a spreadsheet.
 * spreadsheetDamage gets a text before and after and names the kind of rewriting, or gives nothing
 * for an ordinary edit. visibleDamage has only one text to go by, so it must leave doubtful ones
 * alone. A failed row prints its texts and the rest still run.
 */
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
    // Damage keeps the value and alters its writing: "50%" to "0.5" is Percent, while "50%" to
    // "60%" is an edit. A rounded number must agree in the digits it keeps, so 1.23E+12 matches
    // 1234567890123 and 9.99E+12 does not. Lost letters turn into one question mark per byte;
    // "G?sl?" has a real letter in one such place, so somebody typed it. Blanks count only when
    // they are lost.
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
        {"+48 600 100 200", "48600100200", SpreadsheetDamage::Number},
        {"1 000", "1000", SpreadsheetDamage::Number},
        {"50%", "50.00%", SpreadsheetDamage::Percent},
        {"50%", "0.5", SpreadsheetDamage::Percent},
        {"12:30", "12:30:00 PM", SpreadsheetDamage::Time},
        {"12:30", "12:30:00", SpreadsheetDamage::Time},
        {"0:15", "12:15:00 AM", SpreadsheetDamage::Time},
        {"$100", "$100.00", SpreadsheetDamage::Money},
        {"100 z\xB3", "100", SpreadsheetDamage::Money},
        {"=1+1", "2", SpreadsheetDamage::Formula},
        {" 10", "10", SpreadsheetDamage::Blanks},
        {"kot ", "kot", SpreadsheetDamage::Blanks},
        {"G\xEA\x9Cl\xB9", "G??l?", SpreadsheetDamage::LostLetters},
        // edits, not damage
        {"50%", "60%", std::nullopt},
        {"12:30", "13:30:00", std::nullopt},
        {"$100", "$200.00", std::nullopt},
        {"kot", " kot", std::nullopt},
        {"G\xEA\x9Cl\xB9", "G?sl?", std::nullopt},
        {"Kto?", "Kto", std::nullopt},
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

TEST(Spreadsheet, visibleDamageIsAnErrorValueOrLettersLost)
{
    // A question mark inside a word is a lost letter, but a single one at its end, as in "ci?
    // mocno", may be punctuation. Error values must match whole: "Err:5021" has a digit too many
    // and "#NAME" lacks its last sign.
    const std::pair<const char*, std::optional<VisibleDamage>> cases[] = {
        {"#NAME?", VisibleDamage::ErrorValue},
        {"#DIV/0!", VisibleDamage::ErrorValue},
        {"Err:502", VisibleDamage::ErrorValue},
        {"Kocham ci? mocno", std::nullopt},
        {"ma?y kot", VisibleDamage::LostLetter},
        {"G??l? ja??", VisibleDamage::LostLetter},
        {"Kto? Ty?", std::nullopt},
        {"?", std::nullopt},
        {"Err:5021", std::nullopt},
        {"#NAME", std::nullopt},
    };
    for (const auto& [text, damage] : cases)
        EXPECT_EQ(visibleDamage(text), damage) << text;
}

}  // namespace
}  // namespace szlg::exchange
