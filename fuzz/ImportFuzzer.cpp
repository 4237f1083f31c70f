#include "Model.h"
#include "ModelChecks.h"
#include "Subject.h"
#include "TableChecks.h"

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <variant>

namespace {

using namespace szlg;
using namespace szlg::fuzz;

// Rows are a CSV file's rows or a JSON file's lines, not the table's slots.
[[noreturn]] void rowViolation(const char* what, std::size_t row)
{
    std::fprintf(stderr, "  at row %zu\n", row);
    violation(what);
}

// A refusal names at least one problem, each with its reason, and each at a row that the model
// refuses too.
void checkRefusal(const ImportOutcome& outcome, const model::Imported& expected)
{
    if (outcome.problemRows.empty())
        violation("refused without a problem");
    if (!outcome.everyProblemSaysWhy)
        violation("a problem without its reason");
    for (const std::size_t row : outcome.problemRows) {
        if (row == 0)
            violation("a problem without its row");
        if (expected.rowsKnown && !expected.refusedRows.contains(row))
            rowViolation("a problem at a row that the model accepts", row);
    }
}

}  // namespace

// Any bytes, as CSV or JSON by their first character, held to the model: import refuses what
// it refuses, at its rows, or gives its table; that table saves as the model saves it, and
// loading what was written gives the same table back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const model::Imported expected = model::import(bytes);
    ImportOutcome imported = importBytes(bytes);
    if (!imported.table) {
        if (expected.table)
            rowViolation("import refuses what the model accepts",
                         imported.problemRows.empty() ? 0 : imported.problemRows.front());
        checkRefusal(imported, expected);
        return 0;
    }
    if (!expected.table)
        rowViolation("import accepts what the model refuses", *expected.refusedRows.begin());
    TBazaWersow& table = *imported.table;
    checkLayout(table);
    checkSameTable(table, *expected.table, "an imported verse other than the model's");

    model::Table committed = *expected.table;
    model::commitFirstVerse(committed);
    commitFirstVerse(table);
    const model::Saved save = model::save(committed);
    if (!save.unwritable.empty())
        violation("the model cannot write a verse that it accepts", save.unwritable.front());
    Written written = saveBytes(table);
    checkSaveAgainstModel(written, save);
    if (save.tooLarge)
        return 0;
    const auto readBack = model::load(written.bytes);
    auto reloaded = loadBytes(std::move(written.bytes));
    checkLoadAgainstModel(reloaded, readBack);
    if (!std::holds_alternative<TBazaWersow>(reloaded))
        violation("the bytes written for an accepted database are refused by a load");
    checkReloaded(table, std::get<TBazaWersow>(reloaded));
    return 0;
}
