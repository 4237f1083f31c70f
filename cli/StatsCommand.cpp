/*
 * Loads one database, builds a single summary of its verses and prints it as JSON or as a text
 * report; only the report carries the file's name.
 */
#include "Commands.h"

#include "Cli.h"
#include "FileArguments.h"
#include "Overview.h"
#include "StatsOutput.h"

namespace szlg::cli {

int statsCommand(const CommandLine& line, Streams& io)
{
    const std::string& name = line.operands[0];
    const auto baza = loadDatabase(name, io);
    if (!baza)
        return ExitError;
    const TPrzegladBazy przeglad(baza->Baza);
    if (line.has("--json"))
        printStatsJson(przeglad, io.out);
    else
        printStats(przeglad, inputName(name), io.out);
    return ExitOk;
}

}  // namespace szlg::cli
