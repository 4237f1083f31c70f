#include "Commands.h"

#include "Cli.h"
#include "DumpOutput.h"
#include "PathText.h"
#include "Reasons.h"

#include <ostream>

namespace szlg::cli {

int dumpCommand(const Args& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 1)
        return UsageError;
    const auto baza = loadOrReport(pathArgument(args[0]), err);
    if (!baza)
        return ExitError;
    printDump(*baza, out);
    return ExitOk;
}

}  // namespace szlg::cli
