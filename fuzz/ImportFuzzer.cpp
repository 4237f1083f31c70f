#include "TableChecks.h"

#include "Import.h"
#include "Load.h"
#include "Save.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace {

using namespace szlg;

// A refusal names at least one problem, each at a row that exists.
void checkRefusal(const std::vector<cli::ImportProblem>& problems)
{
    if (problems.empty())
        fuzz::violation("refused without a problem");
    for (const cli::ImportProblem& problem : problems)
        if (problem.row == 0 || problem.reason.empty())
            fuzz::violation("a problem without its row or its reason");
}

}  // namespace

// Any bytes, as CSV or JSON by their first character. What import accepts is written as the
// command writes it, and loading that gives back the same table.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto imported = cli::importDatabase(std::string_view(reinterpret_cast<const char*>(data), size));
    if (const auto* problems = std::get_if<std::vector<cli::ImportProblem>>(&imported)) {
        checkRefusal(*problems);
        return 0;
    }
    TBazaWersow& table = std::get<TBazaWersow>(imported);
    fuzz::checkLayout(table);
    ZatwierdzPierwszyWers(table);
    TZapis written = ZapisBazy(table);
    if (!written.nieDoZapisu.empty())
        fuzz::violation("an accepted verse that a save refuses", written.nieDoZapisu.front());
    if (written.bajty.size() > MaksRozmiarPliku)
        return 0;
    auto reloaded = DekodujBaze(std::move(written.bajty));
    if (!std::holds_alternative<TBazaWersow>(reloaded))
        fuzz::violation("the bytes written for an accepted database are refused by a load");
    fuzz::checkReloaded(table, std::get<TBazaWersow>(reloaded));
    return 0;
}
