#include "Save.h"

#include "Format.h"
#include "Genres.h"

#include <algorithm>

namespace szlg {

namespace {

// A first guess at the room the written form takes: what the file took, and for each verse its
// code, separators and line end, and a rhyme that the file may have left out. Edited verses can
// need more, and the buffer grows then.
std::size_t miejsceNaZapis(const TBazaWersow& baza)
{
    constexpr std::size_t NaWers = MaksDlugoscLiniiZapisu - DlugoscWersu;
    std::size_t rozmiar = baza.Baza.bajty().size();
    for (const std::string& naglowek : baza.Naglowki)
        rozmiar += naglowek.size() + KoniecLinii.size();
    return rozmiar + static_cast<std::size_t>(baza.Baza.liczbaWersow()) * NaWers;
}

// CRs and 0x1A bytes in the text, counted 64 bytes at a time: a loop of a fixed length that
// the compiler turns into vector instructions, where memchr would stop at every line end.
std::size_t liczbaZnakowKonca(std::string_view tekst)
{
    constexpr std::size_t Blok = 64;
    std::size_t liczba = 0;
    std::size_t i = 0;
    for (; i + Blok <= tekst.size(); i += Blok) {
        unsigned char wBloku = 0;
        for (std::size_t j = 0; j < Blok; ++j)
            wBloku += JestZnakiemKonca(tekst[i + j]);
        liczba += wBloku;
    }
    for (; i < tekst.size(); ++i)
        liczba += JestZnakiemKonca(tekst[i]);
    return liczba;
}

// The verses whose texts hold a CR or a 0x1A. The file's own verses never do, so one pass over
// all the lines, which each end in one CR, tells whether any verse has to be looked at.
void dodajWersyZeZnakiemKonca(TZapis& zapis, const TBazaWersow& baza, std::size_t poczatekWersow)
{
    const std::size_t linie = static_cast<std::size_t>(baza.Baza.liczbaWersow()) - zapis.nieDoZapisu.size();
    if (liczbaZnakowKonca(std::string_view(zapis.bajty).substr(poczatekWersow)) == linie)
        return;
    for (int pozycja = 1; pozycja < baza.LiczbaWersow(); ++pozycja) {
        const TWidokWersu wers = baza.Baza[pozycja];
        if (MaZnakKonczacyLinie(wers.Wers) || MaZnakKonczacyLinie(wers.Rym))
            zapis.nieDoZapisu.push_back(pozycja);
    }
    std::sort(zapis.nieDoZapisu.begin(), zapis.nieDoZapisu.end());
    zapis.nieDoZapisu.erase(std::unique(zapis.nieDoZapisu.begin(), zapis.nieDoZapisu.end()), zapis.nieDoZapisu.end());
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

}  // namespace

TZapis ZapisBazy(const TBazaWersow& baza)
{
    TZapis zapis;
    zapis.bajty.resize(miejsceNaZapis(baza));
    zapis.konceWersow.reserve(static_cast<std::size_t>(baza.Baza.liczbaWersow()));
    std::size_t zajete = 0;
    for (int slot = 1; slot < baza.LiczbaNaglowkow(); ++slot) {
        const std::string& naglowek = baza.naglowek(slot);
        std::copy(naglowek.begin(), naglowek.end(), zapis.bajty.data() + zajete);
        zajete += naglowek.size();
        std::copy(KoniecLinii.begin(), KoniecLinii.end(), zapis.bajty.data() + zajete);
        zajete += KoniecLinii.size();
    }
    const std::size_t poczatekWersow = zajete;
    for (int pozycja = 1; pozycja < baza.LiczbaWersow(); ++pozycja) {
        if (zapis.bajty.size() - zajete < MaksDlugoscLiniiZapisu)
            zapis.bajty.resize(2 * zapis.bajty.size() + MaksDlugoscLiniiZapisu);
        if (const auto dlugosc = UkladLiniiZapisu(baza.Baza[pozycja], zapis.bajty.data() + zajete))
            zajete += *dlugosc;
        else
            zapis.nieDoZapisu.push_back(pozycja);
        zapis.konceWersow.push_back(zajete);
    }
    zapis.bajty.resize(zajete);
    dodajWersyZeZnakiemKonca(zapis, baza, poczatekWersow);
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
    if (baza.LiczbaWersow() > 1)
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
    AtomicFile plik(sciezka, opcje.wywolania);
    if (const auto blad = plik.open())
        return BladZapisu{Rodzaj::Plik, {}, *blad};
    if (opcje.znanyPlik && opcje.znanyPlik != plik.targetIdentity() && !zastapic())
        return BladZapisu{Rodzaj::Porzucony, {}};
    zapiszKawalkami(plik, zapis, opcje.postep);
    if (const auto blad = plik.finish())
        return BladZapisu{Rodzaj::Plik, {}, *blad};
    if (opcje.znanyPlik && plik.targetIdentity() != identityOf(plik.resolvedTarget()) && !zastapic())
        return BladZapisu{Rodzaj::Porzucony, {}};
    const auto blad = plik.commit();
    if (opcje.zapisanyPlik)
        *opcje.zapisanyPlik = plik.writtenIdentity();
    if (opcje.zapisaneBajty && plik.writtenIdentity())
        opcje.zapisaneBajty(zapis.bajty);
    if (blad)
        return BladZapisu{Rodzaj::Plik, {}, *blad};
    return std::nullopt;
}

}  // namespace szlg
