#include "TableChecks.h"

#include "Load.h"
#include "Save.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <optional>
#include <utility>
#include <variant>

namespace {

using namespace szlg;

// The bytes as opening them in the editor would take them; nothing when they are refused.
std::optional<TBazaWersow> load(std::string bytes)
{
    const std::size_t size = bytes.size();
    auto result = DekodujBaze(std::move(bytes));
    if (const auto* refusal = std::get_if<BladWczytania>(&result)) {
        fuzz::checkRefusal(*refusal, size);
        return std::nullopt;
    }
    fuzz::checkLayout(std::get<TBazaWersow>(result));
    return std::get<TBazaWersow>(std::move(result));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto table = load(std::string(reinterpret_cast<const char*>(data), size));
    if (!table)
        return 0;
    TZapis written = ZapisBazy(*table);
    // A table with verses that no line reads back as is refused by a save, rightly: nothing to compare.
    if (!written.nieDoZapisu.empty() || written.bajty.size() > MaksRozmiarPliku)
        return 0;
    const auto reloaded = load(std::move(written.bajty));
    if (!reloaded)
        fuzz::violation("the bytes that a save wrote are refused");
    fuzz::checkReloaded(*table, *reloaded);
    return 0;
}
