#include "RoundTrip.h"

#include "Model.h"
#include "ModelChecks.h"
#include "Subject.h"
#include "TableChecks.h"

#include <optional>
#include <utility>
#include <variant>

namespace szlg::fuzz {

namespace {

// The bytes as opening them in the editor would take them, held to the model, and the model's
// table; nothing when they are refused, as the model refuses them.
struct Loaded {
    TBazaWersow table;
    model::Table expected;
};

std::optional<Loaded> load(std::string bytes)
{
    auto expected = model::load(bytes);
    auto result = loadBytes(std::move(bytes));
    checkLoadAgainstModel(result, expected);
    if (std::holds_alternative<BladWczytania>(result))
        return std::nullopt;
    checkLayout(std::get<TBazaWersow>(result));
    return Loaded{std::get<TBazaWersow>(std::move(result)), std::get<model::Table>(std::move(expected))};
}

// What opening the table and saving it at once writes, when it writes all of it.
std::optional<std::string> resaved(TBazaWersow table)
{
    commitFirstVerse(table);
    Written written = saveBytes(table);
    if (!written.unwritable.empty())
        return std::nullopt;
    return std::move(written.bytes);
}

// Exported in either form and imported back, a table is written as opening and saving it writes
// it, wherever those bytes read back as what was opened (a second resave changes nothing).
void checkExportAndImport(const TBazaWersow& table)
{
    const auto once = resaved(table);
    if (!once)
        return;
    auto reloaded = loadBytes(*once);
    if (!std::holds_alternative<TBazaWersow>(reloaded) || resaved(std::get<TBazaWersow>(reloaded)) != once)
        return;
    for (const bool csv : {true, false}) {
        ImportOutcome imported = importBytes(exportBytes(table, csv));
        if (!imported.table)
            violation(csv ? "import refuses the CSV export of a table that resaves"
                          : "import refuses the JSON export of a table that resaves");
        if (resaved(std::move(*imported.table)) != once)
            violation(csv ? "the CSV export imported back is saved otherwise than the table"
                          : "the JSON export imported back is saved otherwise than the table");
    }
}

}  // namespace

void checkLoadAndSave(std::string bytes, bool throughExchange)
{
    const auto loaded = load(std::move(bytes));
    if (!loaded)
        return;
    const model::Saved expected = model::save(loaded->expected);
    Written written = saveBytes(loaded->table);
    checkSaveAgainstModel(written, expected);
    // A table with verses that no line reads back is refused by a save, rightly: nothing to compare.
    if (!written.unwritable.empty() || expected.tooLarge)
        return;
    // The bytes are the model's own; reading them back is held to the round trip alone: holding
    // it to the model too would cost a quarter of each run, for bytes that can come as input.
    auto reloaded = loadBytes(std::move(written.bytes));
    if (!std::holds_alternative<TBazaWersow>(reloaded))
        violation("the bytes that a save wrote are refused");
    checkLayout(std::get<TBazaWersow>(reloaded));
    checkReloaded(loaded->table, std::get<TBazaWersow>(reloaded));
    if (throughExchange)
        checkExportAndImport(loaded->table);
}

}  // namespace szlg::fuzz
