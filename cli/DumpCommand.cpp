#include "Commands.h"

#include "Cli.h"
#include "JsonForm.h"
#include "Reasons.h"

#include <ostream>

namespace szlg::cli {

int dumpCommand(const Args& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 1) {
        err << "usage: szlg dump FILE\n";
        return kExitError;
    }
    const auto baza = loadOrReport(args[0], err);
    if (!baza)
        return kExitError;
    writeJson(*baza, out);
    return kExitOk;
}

}  // namespace szlg::cli
