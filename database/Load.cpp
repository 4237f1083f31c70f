#include "Load.h"

#include "Format.h"
#include "Rhyme.h"

#include <algorithm>

namespace szlg {

namespace {

// A verse line averages some 40 bytes; the guess spares the table most of its regrowth.
constexpr std::size_t kBajtyNaWers = 32;

void dodajWers(TTabelaWersow& tabela, std::string_view linia)
{
    const RozkladWersu r = RozlozWers(linia);
    const KodIOdbiorca kod = DekodujKod(r.kodLinii);
    const std::string_view wers = r.wers.substr(0, DlugoscWersu);
    if (!r.rym.empty()) [[likely]]  // a file written by the editor gives every rhyme
        tabela.dodaj(kod.kod, r.rym, wers, kod.odbiorca);
    else
        tabela.dodaj(kod.kod, WyznaczRym(wers), wers, kod.odbiorca);
}

}  // namespace

std::variant<TBazaWersow, BladWczytania> DekodujBaze(std::string bytes)
{
    using Rodzaj = BladWczytania::Rodzaj;
    if (bytes.size() > MaksRozmiarPliku)
        return BladWczytania{Rodzaj::ZaDuzyPlik, {}, MaksRozmiarPliku};

    const std::size_t przewidziane = std::min(bytes.size() / kBajtyNaWers + 1, std::size_t{MaksLiczbaWersow});
    TBazaWersow baza{TTabelaWersow(std::move(bytes), przewidziane), {}, true};
    std::size_t wersy = 0;
    std::size_t naglowki = 0;
    CiecieLinii linie(baza.Baza.bajty());
    while (const auto linia = linie.nastepna()) {
        if (JestNaglowkiem(linia->tekst)) {
            if (++naglowki <= MaksLiczbaNaglowkow)
                baza.Naglowki.emplace_back(linia->tekst);
        } else if (++wersy <= MaksLiczbaWersow) {
            dodajWers(baza.Baza, linia->tekst);
        }
    }
    if (wersy > MaksLiczbaWersow)
        return BladWczytania{Rodzaj::ZaDuzoWersow, {}, wersy};
    if (naglowki > MaksLiczbaNaglowkow)
        return BladWczytania{Rodzaj::ZaDuzoNaglowkow, {}, naglowki};
    return baza;
}

std::variant<FileContents, BladWczytania> CzytajPlik(const std::filesystem::path& sciezka, std::size_t maks,
                                                     const RawRead& rawRead)
{
    auto wynik = readFile(sciezka, maks, rawRead);
    if (auto* blad = std::get_if<FileError>(&wynik)) {
        if (blad->reason == FileError::Reason::TooLarge)
            return BladWczytania{BladWczytania::Rodzaj::ZaDuzyPlik, {}, maks};
        return BladWczytania{BladWczytania::Rodzaj::Plik, std::move(*blad)};
    }
    return std::get<FileContents>(std::move(wynik));
}

std::variant<WczytanaBaza, BladWczytania> CzytajBaze(const std::filesystem::path& sciezka, const RawRead& rawRead)
{
    auto plik = CzytajPlik(sciezka, MaksRozmiarPliku, rawRead);
    if (auto* blad = std::get_if<BladWczytania>(&plik))
        return *blad;
    FileContents& zawartosc = std::get<FileContents>(plik);
    auto baza = DekodujBaze(std::move(zawartosc.bytes));
    if (auto* blad = std::get_if<BladWczytania>(&baza))
        return *blad;
    return WczytanaBaza{std::get<TBazaWersow>(std::move(baza)), zawartosc.identity};
}

}  // namespace szlg
