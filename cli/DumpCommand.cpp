#include "Commands.h"

#include "Cli.h"
#include "Json.h"
#include "PathText.h"
#include "Reasons.h"

#include <ostream>

namespace szlg::cli {

namespace {

void printJson(const TBazaWersow& baza, std::ostream& out)
{
    out << "{\"headers\": [";
    for (std::size_t i = 0; i < baza.Naglowki.size(); ++i)
        out << (i ? ", " : "") << jsonString(baza.Naglowki[i]);
    out << "], \"verses\": [";
    for (int pozycja = 1; pozycja < baza.LiczbaWersow(); ++pozycja) {
        const TWidokWersu w = baza.Baza[pozycja];
        out << (pozycja > 1 ? ",\n  " : "\n  ") << "{\"position\": " << pozycja
            << ", \"genres\": " << int{w.Kod} << ", \"audience\": " << int{w.Odbiorca}
            << ", \"rhyme\": " << jsonString(w.Rym) << ", \"verse\": " << jsonString(w.Wers) << "}";
    }
    out << (baza.LiczbaWersow() > 1 ? "\n" : "") << "]}\n";
}

}  // namespace

int dumpCommand(const Args& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 1) {
        err << "usage: szlg dump FILE\n";
        return kExitError;
    }
    const auto baza = loadOrReport(pathArgument(args[0]), err);
    if (!baza)
        return kExitError;
    printJson(*baza, out);
    return kExitOk;
}

}  // namespace szlg::cli
