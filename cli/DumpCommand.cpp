#include "Commands.h"

#include "Cli.h"
#include "DumpOutput.h"
#include "FileArguments.h"

#include <ostream>

namespace szlg::cli {

using exchange::printDump;

int dumpCommand(const CommandLine& line, Streams& io)
{
    const auto baza = loadDatabase(line.operands[0], io);
    if (!baza)
        return ExitError;
    printDump(*baza, io.out);
    return ExitOk;
}

}  // namespace szlg::cli
