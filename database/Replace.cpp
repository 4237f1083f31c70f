/*
 * Replaces a text in one verse or plans it for a whole table. ZaplanujZamiane picks the matching
 * verses and hands each to ZamienWWersie, which builds the new fields through ZamienWTekscie and
 * checks that they fit. The table is only read; the caller gets the plan.
 */
#include "Replace.h"

#include "Format.h"
#include "Matching.h"
#include "Search.h"

#include <optional>

namespace szlg {

namespace {

// Refuses a length only when it is over the room and has grown: with a room of 10, going from 12
// to 11 passes, from 12 to 13 does not.
std::optional<TOdmowaZamiany> brakMiejsca(TOdmowaZamiany::Powod powod, std::size_t bylo, std::size_t bedzie,
                                          std::size_t miejsce)
{
    if (bedzie > miejsce && bedzie > bylo)
        return TOdmowaZamiany{powod, bedzie, miejsce};
    return std::nullopt;
}

}  // namespace

std::string ZamienWTekscie(std::string_view tekst, std::string_view szukany, std::string_view nowy)
{
    const std::string male = MaleLitery(tekst);  // byte for byte where the text has them
    const std::string wzorzec = MaleLitery(szukany);
    std::string wynik;
    std::size_t od = 0;
    // The search goes on behind the replaced text and never enters the new one, so putting "aa"
    // for "a" ends. An empty pattern would match at 0 forever, hence the test.
    for (std::size_t at = male.find(wzorzec); !wzorzec.empty() && at != std::string::npos;
         at = male.find(wzorzec, od)) {
        wynik.append(tekst.substr(od, at - od));
        wynik.append(nowy);
        od = at + wzorzec.size();
    }
    wynik.append(tekst.substr(od));
    return wynik;
}

std::variant<TWersBazy, TOdmowaZamiany> ZamienWWersie(const TWidokWersu& wers, const TZamiana& zamiana)
{
    using Powod = TOdmowaZamiany::Powod;
    const std::string rym =
        zamiana.wRymie ? ZamienWTekscie(wers.Rym, zamiana.szukany, zamiana.nowy) : std::string(wers.Rym);
    const std::string tekst =
        zamiana.wWersie ? ZamienWTekscie(wers.Wers, zamiana.szukany, zamiana.nowy) : std::string(wers.Wers);
    if (rym.find(SeparatorPola) != std::string::npos)
        return TOdmowaZamiany{Powod::KreskaWRymie};
    if (auto odmowa = brakMiejsca(Powod::ZaDlugiRym, wers.Rym.size(), rym.size(), DlugoscRymu))
        return *odmowa;
    if (auto odmowa = brakMiejsca(Powod::ZaDlugiWers, wers.Wers.size(), tekst.size(), DlugoscWersu))
        return *odmowa;
    // Each field may fit its own width while the two together overrun the line.
    if (auto odmowa = brakMiejsca(Powod::ZaDlugieRymIWers, wers.Rym.size() + wers.Wers.size(),
                                  rym.size() + tekst.size(), MiejsceNaRymIWers))
        return *odmowa;
    return TWersBazy{wers.Kod, rym, tekst, wers.Odbiorca};
}

TPlanZamiany ZaplanujZamiane(const TTabelaWersow& baza, const TZamiana& zamiana)
{
    TPlanZamiany plan;
    const TSzukanie szukanie(zamiana.szukany, zamiana.wWersie, zamiana.wRymie);
    for (int slot = 1; slot <= baza.liczbaWersow(); ++slot) {
        const TWidokWersu wers = baza[slot];
        if (!szukanie.pasuje(wers))
            continue;
        auto wynik = ZamienWWersie(wers, zamiana);
        // A match whose replacement gives the same verse again is listed neither as a change nor
        // as a refusal.
        if (const auto* odmowa = std::get_if<TOdmowaZamiany>(&wynik))
            plan.odmowy.emplace_back(slot, *odmowa);
        else if (const TWersBazy& nowy = std::get<TWersBazy>(wynik); TWersBazy(wers) != nowy)
            plan.zmiany.emplace_back(slot, nowy);
    }
    return plan;
}

}  // namespace szlg
