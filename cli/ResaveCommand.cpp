#include "Commands.h"

#include "Cli.h"
#include "Reasons.h"

#include <ostream>

namespace szlg::cli {

int resaveCommand(const Args& args, std::ostream&, std::ostream& err)
{
    if (args.size() != 2) {
        err << "usage: szlg resave IN OUT\n";
        return kExitError;
    }
    auto wczytana = loadOrReport(args[0], err);
    if (!wczytana)
        return kExitError;
    TBazaWersow baza;
    baza.Przejmij(std::move(*wczytana));
    // The editor shows the first verse on opening and commits it on saving: a genre mask that
    // its five boxes cannot show comes back as all five genres.
    if (baza.LiczbaWersow > 1)
        baza.Baza[1].Kod = MaskaPokazana(baza.Baza[1].Kod);
    if (const auto blad = ZapiszBaze(baza, args[1])) {
        err << "szlg: " << args[1] << ": " << describe(*blad) << "\n";
        return kExitError;
    }
    return kExitOk;
}

}  // namespace szlg::cli
