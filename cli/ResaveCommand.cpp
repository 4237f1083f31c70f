/*
 * Loads the database at the first operand and saves it to the second, stopping before the save if
 * loading fails.
 */
#include "Commands.h"

#include "Cli.h"
#include "FileArguments.h"
#include "Save.h"

namespace szlg::cli {

int resaveCommand(const CommandLine& line, Streams& io)
{
    auto baza = loadDatabase(line.operands[0], io);
    if (!baza)
        return ExitError;
    ZatwierdzPierwszyWers(*baza);
    return saveDatabase(*baza, line.operands[1], io) ? ExitOk : ExitError;
}

}  // namespace szlg::cli
