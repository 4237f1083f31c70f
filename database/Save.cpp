#include "Save.h"

#include "Format.h"
#include "WyznaczRym.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace szlg {

namespace {

constexpr std::string_view KoniecLinii = "\r\n";

// True when the text holds a CR or a 0x1A. Saving checks every verse before it writes, so this
// looks at eight bytes at a time.
bool maZnakKonczacyLinie(std::string_view tekst)
{
    constexpr std::uint64_t jedynki = 0x0101010101010101ull;
    constexpr std::uint64_t wysokie = 0x8080808080808080ull;
    const auto maBajt = [](std::uint64_t slowo, char bajt) {
        const std::uint64_t x = slowo ^ (jedynki * static_cast<unsigned char>(bajt));
        return ((x - jedynki) & ~x & wysokie) != 0;
    };
    std::size_t i = 0;
    for (; i + 8 <= tekst.size(); i += 8) {
        std::uint64_t slowo;
        std::memcpy(&slowo, tekst.data() + i, sizeof slowo);
        if (maBajt(slowo, '\r') || maBajt(slowo, ZnakKoncaDanych))
            return true;
    }
    for (; i < tekst.size(); ++i)
        if (tekst[i] == '\r' || tekst[i] == ZnakKoncaDanych)
            return true;
    return false;
}

// An empty rhyme is written empty but comes back derived from the verse: the line has to fit
// with that rhyme too, or the table that the next load gives could not be saved again.
std::size_t dlugoscPoWczytaniu(const TWersBazy& rekord)
{
    if (!rekord.Rym.empty())
        return DlugoscLiniiZapisu(rekord);
    TWersBazy wczytany = rekord;
    WyznaczRym(wczytany);
    return DlugoscLiniiZapisu(wczytany);
}

bool daSieZapisac(const TWersBazy& rekord)
{
    return dlugoscPoWczytaniu(rekord) <= DlugoscLiniiWersu && !maZnakKonczacyLinie(rekord.Wers)
        && !maZnakKonczacyLinie(rekord.Rym) && rekord.Rym.view().find('|') == std::string_view::npos;
}

// The written form in memory, made in one pass over the table: the table is larger than the
// processor's cache, so a second pass to check the verses would cost as much as the first.
struct Zapis {
    std::string bajty;
    std::vector<std::size_t> konceWersow;  // where each verse's line ends in bajty
    std::vector<int> nieDoZapisu;
};

Zapis przygotujZapis(const TBazaWersow& baza)
{
    Zapis zapis;
    const int wersy = std::max(0, baza.LiczbaWersow - 1);
    zapis.bajty.reserve(static_cast<std::size_t>(wersy) * 48 + baza.Naglowki.size() * 82);
    zapis.konceWersow.reserve(static_cast<std::size_t>(wersy));
    for (const std::string& naglowek : baza.Naglowki) {
        zapis.bajty += naglowek;
        zapis.bajty += KoniecLinii;
    }
    char linia[MaksDlugoscLiniiZapisu];
    for (int pozycja = 1; pozycja <= wersy; ++pozycja) {
        const TWersBazy& rekord = baza.Baza[pozycja];
        if (!daSieZapisac(rekord))
            zapis.nieDoZapisu.push_back(pozycja);
        zapis.bajty.append(linia, LiniaWersuZKoncem(rekord, linia));
        zapis.konceWersow.push_back(zapis.bajty.size());
    }
    return zapis;
}

// Writes in pieces and reports every verse whose line has gone out, so that a slow disk shows
// its progress.
void zapiszKawalkami(AtomicFile& plik, const Zapis& zapis, const PostepZapisu& postep)
{
    constexpr std::size_t kawalek = 64 * 1024;
    const std::string_view bajty = zapis.bajty;
    std::size_t wersy = 0;
    for (std::size_t od = 0; od < bajty.size(); od += kawalek) {
        const std::size_t ile = std::min(kawalek, bajty.size() - od);
        plik.write(bajty.substr(od, ile));
        for (; wersy < zapis.konceWersow.size() && zapis.konceWersow[wersy] <= od + ile; ++wersy)
            if (postep)
                postep(static_cast<int>(wersy) + 1);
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
    return przygotujZapis(baza).bajty;
}

std::optional<BladZapisu> ZapiszBaze(const TBazaWersow& baza, const std::string& sciezka,
                                     const PostepZapisu& postep, RawWrite rawWrite)
{
    Zapis zapis = przygotujZapis(baza);
    if (!zapis.nieDoZapisu.empty())
        return BladZapisu{BladZapisu::Rodzaj::WersyNieDoZapisu, std::move(zapis.nieDoZapisu)};
    // Header lines kept whole and the code and rhyme added to plain lines can make the written
    // file larger than the file that was read.
    if (zapis.bajty.size() > MaksRozmiarPliku)
        return BladZapisu{BladZapisu::Rodzaj::ZaDuzyPlik, {}};

    AtomicFile plik(sciezka, std::move(rawWrite));
    if (const auto blad = plik.open())
        return BladZapisu{BladZapisu::Rodzaj::Plik, {}, *blad};
    zapiszKawalkami(plik, zapis, postep);
    if (const auto blad = plik.commit())
        return BladZapisu{BladZapisu::Rodzaj::Plik, {}, *blad};
    return std::nullopt;
}

}  // namespace szlg
