#include "Commands.h"

#include "Cli.h"
#include "PathText.h"
#include "Reasons.h"

#include <ostream>

namespace szlg::cli {

int resaveCommand(const Args& args, std::ostream&, std::ostream& err)
{
    if (args.size() != 2) {
        err << "usage: szlg resave IN OUT\n";
        return kExitError;
    }
    auto baza = loadOrReport(pathArgument(args[0]), err);
    if (!baza)
        return kExitError;
    ZatwierdzPierwszyWers(*baza);
    if (const auto blad = ZapiszBaze(*baza, pathArgument(args[1]))) {
        err << "szlg: " << args[1] << ": " << describe(*blad) << "\n";
        return kExitError;
    }
    return kExitOk;
}

}  // namespace szlg::cli
