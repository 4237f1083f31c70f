#include "TableChecks.h"

#include "Load.h"
#include "Save.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace {

using namespace szlg;

// Puts the bytes into the table as opening them in the editor would; false when they are refused.
bool load(std::string_view bytes, TBazaWersow& table)
{
    WynikWczytania result = DekodujBaze(bytes);
    if (const auto* refusal = std::get_if<BladWczytania>(&result)) {
        fuzz::checkRefusal(*refusal, bytes.size());
        return false;
    }
    table.Przejmij(std::get<WczytanaBaza>(std::move(result)));
    fuzz::checkLayout(table);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Kept from input to input: a table is 5000 slots, and allocating two more per input costs a
    // fifth of the fuzzer's speed. Each load replaces all of a table's contents.
    static TBazaWersow table;
    static TBazaWersow reloaded;
    if (!load({reinterpret_cast<const char*>(data), size}, table))
        return 0;
    // A table with verses that cannot be written is refused by a save, rightly: nothing to compare.
    if (!WersyNieDoZapisu(table).empty())
        return 0;
    const std::string written = ZapisBazy(table);
    if (!load(written, reloaded))
        fuzz::violation("the bytes that a save wrote are refused");
    fuzz::checkReloaded(table, reloaded);
    return 0;
}
