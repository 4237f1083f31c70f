#include "Save.h"

#include "Format.h"
#include "Genres.h"

#include <algorithm>

namespace szlg {

namespace {

// Room for the written form: every header line and every verse with its longest line. Sized to
// the table rather than to the longest table, the buffer touches no more pages than it fills.
std::size_t miejsceNaZapis(const TBazaWersow& baza)
{
    constexpr std::size_t KodISeparatory = 3 + 2;
    std::size_t rozmiar = 0;
    for (const std::string& naglowek : baza.Naglowki)
        rozmiar += naglowek.size() + KoniecLinii.size();
    for (int pozycja = 1; pozycja <= baza.LiczbaZaladowanychWersow(); ++pozycja) {
        const TWidokWersu wers = baza.Baza[pozycja];
        rozmiar += KodISeparatory + wers.Rym.size() + wers.Wers.size() + KoniecLinii.size();
    }
    return rozmiar;
}

// Writes in pieces small enough that a slow disk shows its progress, and after each piece
// reports the last verse whose line is now whole in the file. Unwatched, it writes at once.
void zapiszKawalkami(AtomicFile& plik, const TZapis& zapis, const PostepZapisu& postep)
{
    constexpr std::size_t Kawalek = 16 * 1024;
    const std::string_view bajty = zapis.bajty;
    const std::size_t kawalek = postep ? Kawalek : std::max<std::size_t>(bajty.size(), 1);
    auto zapisane = zapis.konceWersow.begin();
    for (std::size_t od = 0; od < bajty.size(); od += kawalek) {
        const std::size_t ile = std::min(kawalek, bajty.size() - od);
        plik.write(bajty.substr(od, ile));
        const auto dalej = std::upper_bound(zapisane, zapis.konceWersow.end(), od + ile);
        if (postep && dalej != zapisane)
            postep(static_cast<int>(dalej - zapis.konceWersow.begin()));
        zapisane = dalej;
    }
}

bool zmienionyOd(const std::optional<FileIdentity>& znany, const std::optional<FileIdentity>& teraz)
{
    return znany != teraz;
}

}  // namespace

TZapis ZapisBazy(const TBazaWersow& baza)
{
    TZapis zapis;
    const int wersy = baza.LiczbaZaladowanychWersow();
    zapis.bajty.resize(miejsceNaZapis(baza));
    zapis.konceWersow.reserve(static_cast<std::size_t>(wersy));
    char* const poczatek = zapis.bajty.data();
    char* p = poczatek;
    for (const std::string& naglowek : baza.Naglowki) {
        p = std::copy(naglowek.begin(), naglowek.end(), p);
        p = std::copy(KoniecLinii.begin(), KoniecLinii.end(), p);
    }
    for (int pozycja = 1; pozycja <= wersy; ++pozycja) {
        if (const auto dlugosc = LiniaZapisu(baza.Baza[pozycja], p))
            p += *dlugosc;
        else
            zapis.nieDoZapisu.push_back(pozycja);
        zapis.konceWersow.push_back(static_cast<std::size_t>(p - poczatek));
    }
    zapis.bajty.resize(static_cast<std::size_t>(p - poczatek));
    return zapis;
}

TWersBazy ZatwierdzonyBezZmian(const TWersBazy& rekord)
{
    TWersBazy zatwierdzony = rekord;
    zatwierdzony.Kod = MaskaPokazana(rekord.Kod);
    return zatwierdzony;
}

void ZatwierdzPierwszyWers(TBazaWersow& baza)
{
    if (baza.LiczbaZaladowanychWersow() > 0)
        baza.Baza.ustaw(1, ZatwierdzonyBezZmian(baza.Baza[1]));
}

std::optional<BladZapisu> ZapiszBaze(const TBazaWersow& baza, const std::filesystem::path& sciezka,
                                     const OpcjeZapisu& opcje)
{
    using Rodzaj = BladZapisu::Rodzaj;
    TZapis zapis = ZapisBazy(baza);
    if (!zapis.nieDoZapisu.empty())
        return BladZapisu{Rodzaj::WersyNieDoZapisu, std::move(zapis.nieDoZapisu)};
    // Header lines kept whole and the code and rhyme added to plain lines can make the written
    // file larger than the file that was read.
    if (zapis.bajty.size() > MaksRozmiarPliku)
        return BladZapisu{Rodzaj::ZaDuzyPlik, {}};

    const auto zastapic = [&] { return opcje.zastapicZmieniony && opcje.zastapicZmieniony(); };
    AtomicFile plik(sciezka, opcje.zapis);
    if (const auto blad = plik.open())
        return BladZapisu{Rodzaj::Plik, {}, *blad};
    if (opcje.znanyPlik && zmienionyOd(opcje.znanyPlik, plik.targetIdentity()) && !zastapic())
        return BladZapisu{Rodzaj::Porzucony, {}};
    zapiszKawalkami(plik, zapis, opcje.postep);
    if (const auto blad = plik.finish())
        return BladZapisu{Rodzaj::Plik, {}, *blad};
    if (opcje.znanyPlik && zmienionyOd(plik.targetIdentity(), identityOf(plik.resolvedTarget())) && !zastapic())
        return BladZapisu{Rodzaj::Porzucony, {}};
    if (const auto blad = plik.commit())
        return BladZapisu{Rodzaj::Plik, {}, *blad};
    return std::nullopt;
}

}  // namespace szlg
