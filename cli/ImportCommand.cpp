#include "Commands.h"

#include "Cli.h"
#include "Import.h"
#include "Load.h"
#include "Reasons.h"
#include "Save.h"

#include <ostream>

namespace szlg::cli {

namespace {

constexpr const char* kImportUsage = "usage: szlg import IN OUT\n";

constexpr const char* kImportHelp =
    "usage: szlg import IN OUT\n"
    "\n"
    "Reads IN, a database in either form that szlg export writes (CSV or JSON, told apart by\n"
    "its content), checks every row and writes OUT as the editor saves a database: replaced\n"
    "whole, or not at all. Rows may be added, removed and reordered: their order is the order\n"
    "of the verses, and position is ignored. An empty rhyme is written empty, and the editor\n"
    "derives it from the verse when it opens OUT.\n"
    "\n"
    "Nothing is written when a row has a problem: a text that Windows-1250 cannot store or\n"
    "that holds a CR or 0x1A, a rhyme over 10 characters or holding \"|\", a verse that does not\n"
    "fit in a line, a header line that would read back as a verse, more than 4999 verses or 50\n"
    "header lines, an unknown kind or audience, malformed CSV or JSON. Each is reported as\n"
    "  IN:ROW: reason\n"
    "ROW being the spreadsheet's row for CSV (the header row is 1) and the line for JSON; the\n"
    "first 20 of them, then their count.\n"
    "\n"
    "Exit status: 0 when OUT is written, 1 when IN has problems, 2 when a file cannot be read\n"
    "or written, or on a usage error.\n";

constexpr std::size_t kProblemsShown = 20;

// UTF-8 takes up to three bytes for a character of Windows-1250, and JSON six for a control
// byte: an import of the largest database the editor opens is larger than the database.
constexpr std::size_t kImportLimit = 8 * MaksRozmiarPliku;

void reportProblems(const std::vector<ImportProblem>& problems, const std::string& in, const std::string& out,
                    std::ostream& err)
{
    for (std::size_t i = 0; i < problems.size() && i < kProblemsShown; ++i)
        err << in << ":" << problems[i].row << ": " << problems[i].reason << "\n";
    err << "szlg: " << in << ": " << problems.size() << (problems.size() == 1 ? " problem" : " problems");
    if (problems.size() > kProblemsShown)
        err << " (the first " << kProblemsShown << " shown)";
    err << "; " << out << " was not written\n";
}

}  // namespace

int importCommand(const Args& args, std::ostream& out, std::ostream& err)
{
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kImportHelp;
        return kExitOk;
    }
    if (args.size() != 2) {
        err << kImportUsage;
        return kExitError;
    }
    const std::string& in = args[0];
    const std::string& target = args[1];
    auto bytes = CzytajPlik(in, kImportLimit);
    if (const auto* blad = std::get_if<BladWczytania>(&bytes)) {
        err << "szlg: " << in << ": " << describe(*blad) << "\n";
        return kExitError;
    }
    auto imported = importDatabase(std::get<FileContents>(bytes).bytes);
    if (const auto* problems = std::get_if<std::vector<ImportProblem>>(&imported)) {
        reportProblems(*problems, in, target, err);
        return kExitFindings;
    }
    auto& baza = std::get<TBazaWersow>(imported);
    // As saving at once after opening: the first verse is on screen and the save commits it.
    ZatwierdzPierwszyWers(baza);
    if (const auto blad = ZapiszBaze(baza, target)) {
        err << "szlg: " << target << ": " << describe(*blad) << "\n";
        return kExitError;
    }
    return kExitOk;
}

}  // namespace szlg::cli
