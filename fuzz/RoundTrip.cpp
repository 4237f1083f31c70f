#include "RoundTrip.h"

#include "TableChecks.h"

#include "Load.h"
#include "Save.h"

#include <optional>
#include <utility>
#include <variant>

namespace szlg::fuzz {

namespace {

// The bytes as opening them in the editor would take them; nothing when they are refused.
std::optional<TBazaWersow> load(std::string bytes)
{
    const std::size_t size = bytes.size();
    auto result = DekodujBaze(std::move(bytes));
    if (const auto* refusal = std::get_if<BladWczytania>(&result)) {
        checkRefusal(*refusal, size);
        return std::nullopt;
    }
    checkLayout(std::get<TBazaWersow>(result));
    return std::get<TBazaWersow>(std::move(result));
}

}  // namespace

void checkLoadAndSave(std::string bytes)
{
    const auto table = load(std::move(bytes));
    if (!table)
        return;
    TZapis written = ZapisBazy(*table);
    // A table with verses that no line reads back as is refused by a save, rightly: nothing to compare.
    if (!written.nieDoZapisu.empty() || written.bajty.size() > MaksRozmiarPliku)
        return;
    const auto reloaded = load(std::move(written.bajty));
    if (!reloaded)
        violation("the bytes that a save wrote are refused");
    checkReloaded(*table, *reloaded);
}

}  // namespace szlg::fuzz
