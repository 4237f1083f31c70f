#include "Commands.h"

#include "Audience.h"
#include "Cli.h"
#include "FileArguments.h"
#include "Format.h"
#include "Printable.h"
#include "Save.h"

#include <ostream>

namespace szlg::cli {

namespace {

// The lines whose code field is not the verse's code number: a load reads two characters, so a
// code number from 100 on is written in a form that reads back (a file's own "-1" as it was),
// or as the genres that the editor's boxes show.
void reportRewrittenCodes(const TBazaWersow& baza, std::string_view out, std::ostream& err)
{
    const int naglowki = baza.LiczbaNaglowkow() - 1;
    for (int pozycja = 1; pozycja < baza.LiczbaWersow(); ++pozycja) {
        const TWidokWersu wers = baza.Baza[pozycja];
        const TPoleKodu pole = PoleKodu(wers.Kod, wers.Odbiorca);
        if (pole.rodzaj == TPoleKodu::Rodzaj::Liczba)
            continue;
        const std::string_view znaki(pole.znaki, 2);
        err << "szlg: " << printable(outputName(out)) << ":" << naglowki + pozycja << ": verse " << pozycja
            << ": genre mask " << static_cast<int>(wers.Kod) << " with audience "
            << exchange::AudienceNames.at(wers.Odbiorca) << " has no two-digit code number; "
            << (pole.rodzaj == TPoleKodu::Rodzaj::ZeZnakiem
                    ? "written with the code field \"" + std::string(znaki) + "\", which reads back as it"
                    : "written as all five genres, \"" + std::string(znaki) + "\", as the editor shows it")
            << "\n";
    }
}

}  // namespace

int resaveCommand(const CommandLine& line, Streams& io)
{
    auto baza = loadDatabase(line.operands[0], io);
    if (!baza)
        return ExitError;
    ZatwierdzPierwszyWers(*baza);
    if (!saveDatabase(*baza, line.operands[1], io))
        return ExitError;
    reportRewrittenCodes(*baza, line.operands[1], io.err);
    return ExitOk;
}

}  // namespace szlg::cli
