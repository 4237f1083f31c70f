#include "Save.h"

#include "Format.h"

namespace szlg {

namespace {

constexpr std::string_view KoniecLinii = "\r\n";

bool maZnakKonczacyLinie(std::string_view tekst)
{
    return tekst.find_first_of(std::string_view("\r\x1A", 2)) != std::string_view::npos;
}

bool daSieZapisac(const TWersBazy& rekord)
{
    return DlugoscLiniiZapisu(rekord) <= DlugoscLiniiWersu && !maZnakKonczacyLinie(rekord.Wers)
        && !maZnakKonczacyLinie(rekord.Rym) && rekord.Rym.view().find('|') == std::string_view::npos;
}

template <typename Sink>
void zapiszLinie(const TBazaWersow& baza, Sink&& sink, const PostepZapisu& postep)
{
    for (const std::string& naglowek : baza.Naglowki) {
        sink(naglowek);
        sink(KoniecLinii);
    }
    for (int pozycja = 1; pozycja < baza.LiczbaWersow; ++pozycja) {
        sink(LiniaWersu(baza.Baza[pozycja]));
        sink(KoniecLinii);
        if (postep)
            postep(pozycja);
    }
}

}  // namespace

std::vector<int> WersyNieDoZapisu(const TBazaWersow& baza)
{
    std::vector<int> pozycje;
    for (int pozycja = 1; pozycja < baza.LiczbaWersow; ++pozycja)
        if (!daSieZapisac(baza.Baza[pozycja]))
            pozycje.push_back(pozycja);
    return pozycje;
}

std::string ZapisBazy(const TBazaWersow& baza)
{
    std::string bytes;
    zapiszLinie(baza, [&](std::string_view s) { bytes += s; }, {});
    return bytes;
}

std::optional<BladZapisu> ZapiszBaze(const TBazaWersow& baza, const std::string& sciezka,
                                     const PostepZapisu& postep, RawWrite rawWrite)
{
    if (auto pozycje = WersyNieDoZapisu(baza); !pozycje.empty())
        return BladZapisu{BladZapisu::Rodzaj::WersyNieDoZapisu, std::move(pozycje)};

    AtomicFile plik(sciezka, std::move(rawWrite));
    if (const auto blad = plik.open())
        return BladZapisu{BladZapisu::Rodzaj::Plik, {}, *blad};
    zapiszLinie(baza, [&](std::string_view s) { plik.write(s); }, postep);
    if (const auto blad = plik.commit())
        return BladZapisu{BladZapisu::Rodzaj::Plik, {}, *blad};
    return std::nullopt;
}

}  // namespace szlg
