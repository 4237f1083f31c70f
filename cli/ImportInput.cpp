#include "ImportInput.h"

#include "FileArguments.h"
#include "Printable.h"
#include "Reasons.h"

#include <ostream>

namespace szlg::cli {

using exchange::ImportProblem;

namespace {

// UTF-8 takes up to three bytes for a character of Windows-1250, and JSON six for a control
// byte: an import of the largest database the editor opens is larger than the database.
constexpr std::size_t ImportLimit = 8 * MaksRozmiarPliku;

}  // namespace

std::optional<std::string> readImportBytes(std::string_view arg, Streams& io)
{
    auto bytes = readInput(arg, ImportLimit, io);
    if (const auto* blad = std::get_if<BladWczytania>(&bytes)) {
        reportFileError(io.err, inputName(arg), describe(*blad));
        return std::nullopt;
    }
    return std::move(std::get<std::string>(bytes));
}

std::optional<std::variant<ImportedDatabase, ImportProblems>> readImport(std::string_view arg, Streams& io)
{
    const auto bytes = readImportBytes(arg, io);
    if (!bytes)
        return std::nullopt;
    return exchange::importFile(*bytes);
}

void reportProblems(const ImportProblems& problems, std::string_view in, std::string_view consequence,
                    std::ostream& err)
{
    const std::string name = printable(inputName(in));
    for (const ImportProblem& problem : problems.first)
        err << name << ":" << problem.row << ": " << printable(problem.reason) << "\n";
    err << "szlg: " << name << ": " << problems.count << (problems.count == 1 ? " problem" : " problems");
    if (problems.count > problems.first.size())
        err << " (the first " << problems.first.size() << " shown)";
    err << "; " << consequence << "\n";
}

}  // namespace szlg::cli
