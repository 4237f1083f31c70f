#include "ImportDamage.h"

#include "Cp1250.h"
#include "SpreadsheetDamage.h"

namespace szlg::exchange {

namespace {

void checkCell(ImportProblems& problems, std::size_t row, std::string_view field, std::string_view before,
               std::string_view after)
{
    const auto damage = spreadsheetDamage(before, after);
    if (!damage)
        return;
    problems.add(row, std::string(field) + " " + inQuotes(cp1250ToUtf8(before)) + " became "
                          + inQuotes(cp1250ToUtf8(after)) + ": was the column read as "
                          + (*damage == SpreadsheetDamage::Date ? "a date" : "a number")
                          + "? Import the columns as text, or pass --keep-changes");
}

}  // namespace

ImportProblems spreadsheetChanges(const Comparison& comparison, const ComparedDatabase& before,
                                  const ComparedDatabase& after, const ImportedDatabase& imported)
{
    ImportProblems problems;
    for (const AlignedStep& step : comparison.verses) {
        if (step.kind != AlignedStep::Kind::Changed)
            continue;
        const TWidokWersu old = before.verse(step.before);
        const TWidokWersu now = after.verse(step.after);
        const std::size_t row = imported.verseRows[step.after];
        checkCell(problems, row, "verse", old.Wers, now.Wers);
        if (!after.derived(step.after))
            checkCell(problems, row, "rhyme", old.Rym, now.Rym);
    }
    return problems;
}

}  // namespace szlg::exchange
