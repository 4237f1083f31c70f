#include "Commands.h"

#include "Cli.h"
#include "Reasons.h"

#include <ostream>

namespace szlg::cli {

int resaveCommand(const Args& args, std::ostream&, std::ostream& err)
{
    if (args.size() != 2)
        return UsageError;
    auto baza = loadOrReport(args[0], err);
    if (!baza)
        return ExitError;
    ZatwierdzPierwszyWers(*baza);
    if (const auto blad = ZapiszBaze(*baza, args[1])) {
        reportFileError(err, args[1], describe(*blad));
        return ExitError;
    }
    return ExitOk;
}

}  // namespace szlg::cli
