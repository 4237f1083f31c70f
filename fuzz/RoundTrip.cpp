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

}  // namespace

void checkLoadAndSave(std::string bytes)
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
}

}  // namespace szlg::fuzz
