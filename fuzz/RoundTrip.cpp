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

// The bytes as opening them in the editor would take them, held to the model; nothing when
// they are refused, as the model refuses them.
std::optional<TBazaWersow> load(std::string bytes)
{
    const auto expected = model::load(bytes);
    auto result = loadBytes(std::move(bytes));
    checkLoadAgainstModel(result, expected);
    if (std::holds_alternative<BladWczytania>(result))
        return std::nullopt;
    checkLayout(std::get<TBazaWersow>(result));
    return std::get<TBazaWersow>(std::move(result));
}

}  // namespace

void checkLoadAndSave(std::string bytes)
{
    const auto table = load(std::move(bytes));
    if (!table)
        return;
    const model::Saved expected = model::save(plainTable(*table));
    Written written = saveBytes(*table);
    checkSaveAgainstModel(written, expected);
    // A table with verses that no line reads back is refused by a save, rightly: nothing to compare.
    if (!written.unwritable.empty() || expected.tooLarge)
        return;
    const auto reloaded = load(std::move(written.bytes));
    if (!reloaded)
        violation("the bytes that a save wrote are refused");
    checkReloaded(*table, *reloaded);
}

}  // namespace szlg::fuzz
