#include "Commands.h"

#include "Cli.h"
#include "Comparison.h"
#include "ComparisonOutput.h"
#include "FileArguments.h"
#include "ImportInput.h"

#include <ostream>

namespace szlg::cli {

namespace {

bool endsWith(std::string_view name, std::string_view suffix)
{
    if (name.size() < suffix.size())
        return false;
    const std::string_view end = name.substr(name.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if ((end[i] | 0x20) != suffix[i])
            return false;
    return true;
}

// A .szlg file as the editor loads it, a .csv or .json file as import reads it.
std::optional<ComparedDatabase> readSide(std::string_view arg, Streams& io)
{
    if (!endsWith(arg, ".csv") && !endsWith(arg, ".json")) {
        const auto baza = loadDatabase(arg, io);
        return baza ? std::optional(comparedLoaded(*baza)) : std::nullopt;
    }
    const auto read = readImport(arg, io);
    if (!read)
        return std::nullopt;
    if (const auto* problems = std::get_if<ImportProblems>(&*read)) {
        reportProblems(*problems, arg, "not compared", io.err);
        return std::nullopt;
    }
    return comparedImported(std::get<ImportedDatabase>(*read));
}

}  // namespace

int diffCommand(const CommandLine& line, Streams& io)
{
    const auto before = readSide(line.operands[0], io);
    if (!before)
        return ExitError;
    const auto after = readSide(line.operands[1], io);
    if (!after)
        return ExitError;
    const Comparison comparison = compare(*before, *after);
    if (line.has("--json"))
        printChangesJson(comparison, *before, *after, io.out);
    else
        printChanges(comparison, *before, *after, io.out);
    return comparison.same() ? ExitOk : ExitFindings;
}

}  // namespace szlg::cli
