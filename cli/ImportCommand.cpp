#include "Commands.h"

#include "Cli.h"
#include "Import.h"
#include "Load.h"
#include "PathText.h"
#include "Printable.h"
#include "Reasons.h"
#include "Save.h"

#include <ostream>

namespace szlg::cli {

namespace {

constexpr std::size_t ProblemsShown = 20;

// UTF-8 takes up to three bytes for a character of Windows-1250, and JSON six for a control
// byte: an import of the largest database the editor opens is larger than the database.
constexpr std::size_t ImportLimit = 8 * MaksRozmiarPliku;

void reportProblems(const std::vector<ImportProblem>& problems, const std::string& in, const std::string& out,
                    std::ostream& err)
{
    for (std::size_t i = 0; i < problems.size() && i < ProblemsShown; ++i)
        err << printable(in) << ":" << problems[i].row << ": " << printable(problems[i].reason) << "\n";
    err << "szlg: " << printable(in) << ": " << problems.size() << (problems.size() == 1 ? " problem" : " problems");
    if (problems.size() > ProblemsShown)
        err << " (the first " << ProblemsShown << " shown)";
    err << "; " << printable(out) << " was not written\n";
}

}  // namespace

int importCommand(const Args& args, std::ostream&, std::ostream& err)
{
    if (args.size() != 2)
        return UsageError;
    const std::string& in = args[0];
    const std::string& target = args[1];
    auto bytes = CzytajPlik(pathArgument(in), ImportLimit);
    if (const auto* blad = std::get_if<BladWczytania>(&bytes)) {
        reportFileError(err, in, describe(*blad));
        return ExitError;
    }
    auto imported = importDatabase(std::get<FileContents>(bytes).bytes);
    if (const auto* problems = std::get_if<std::vector<ImportProblem>>(&imported)) {
        reportProblems(*problems, in, target, err);
        return ExitFindings;
    }
    auto& baza = std::get<TBazaWersow>(imported);
    // As saving at once after opening: the first verse is on screen and the save commits it.
    ZatwierdzPierwszyWers(baza);
    if (const auto blad = ZapiszBaze(baza, pathArgument(target))) {
        reportFileError(err, target, describe(*blad));
        return ExitError;
    }
    return ExitOk;
}

}  // namespace szlg::cli
