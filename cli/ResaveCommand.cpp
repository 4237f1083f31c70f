#include "Commands.h"

#include "Cli.h"
#include "PathText.h"
#include "Reasons.h"

#include <ostream>

namespace szlg::cli {

int resaveCommand(const Args& args, std::ostream&, std::ostream& err)
{
    if (args.size() != 2)
        return UsageError;
    auto baza = loadOrReport(pathArgument(args[0]), err);
    if (!baza)
        return ExitError;
    ZatwierdzPierwszyWers(*baza);
    if (const auto blad = ZapiszBaze(*baza, pathArgument(args[1]))) {
        reportFileError(err, args[1], describe(*blad));
        return ExitError;
    }
    return ExitOk;
}

}  // namespace szlg::cli
