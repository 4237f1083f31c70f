#include "Commands.h"

#include "Cli.h"
#include "CsvForm.h"
#include "DumpOutput.h"
#include "FileArguments.h"
#include "Reasons.h"

#include <ostream>
#include <sstream>

namespace szlg::cli {

using exchange::csvOf;
using exchange::printDump;

namespace {

std::string exported(const TBazaWersow& baza, bool csv)
{
    // JSON is the default: csv is false with --json and with neither option.
    if (csv)
        return csvOf(baza);
    std::ostringstream json;
    printDump(baza, json);
    return std::move(json).str();
}

}  // namespace

int exportCommand(const CommandLine& line, Streams& io)
{
    if (line.has("--csv") && line.has("--json")) {
        io.err << "szlg export: --csv and --json together\n";
        return UsageError;
    }
    if (line.output && sameFile(line.operands[0], *line.output)) {
        reportFileError(io.err, *line.output, "is the database being exported; name another file after -o");
        return ExitError;
    }
    const auto baza = loadDatabase(line.operands[0], io);
    if (!baza)
        return ExitError;
    const std::string bytes = exported(*baza, line.has("--csv"));
    return writeOutput(line.output.value_or(std::string(StandardStream)), bytes, io) ? ExitOk : ExitError;
}

}  // namespace szlg::cli
