#include "Load.h"

#include "Format.h"
#include "Rhyme.h"

#include <algorithm>
#include <vector>

namespace szlg {

namespace {

// A verse line averages some 40 bytes; the guess spares the table most of its regrowth.
constexpr std::size_t BajtyNaWers = 32;

// Adds the verse of a line, with the rhyme that the line gives. Whether it gives one is the
// answer: deriving one is left to the caller, out of the loop over the lines, which then stays
// small enough for the compiler to keep in registers.
bool dodajWers(TTabelaWersow& tabela, std::string_view linia)
{
    const RozkladWersu r = RozlozWers(linia);
    const KodIOdbiorca kod = DekodujKod(r.kodLinii);
    tabela.dodaj(kod.kod, r.rym, r.wers.substr(0, DlugoscWersu), kod.odbiorca);
    return !r.rym.empty();
}

void wyznaczRym(TTabelaWersow& tabela, int slot)
{
    const TWidokWersu wers = tabela[slot];
    tabela.ustaw(slot, TWersBazy{wers.Kod, WyznaczRym(wers.Wers), wers.Wers, wers.Odbiorca});
}

}  // namespace

std::variant<TBazaWersow, BladWczytania> DekodujBaze(std::string bytes)
{
    using Rodzaj = BladWczytania::Rodzaj;
    if (bytes.size() > MaksRozmiarPliku)
        return BladWczytania{Rodzaj::ZaDuzyPlik, {}, MaksRozmiarPliku};

    const std::size_t przewidziane = std::min(bytes.size() / BajtyNaWers + 1, std::size_t{MaksLiczbaWersow});
    TBazaWersow baza{TTabelaWersow(std::move(bytes), przewidziane), {}, true};
    std::size_t wersy = 0;
    std::size_t naglowki = 0;
    std::vector<int> bezRymu;
    CiecieLinii linie(baza.Baza.bajty());
    while (const auto linia = linie.nastepna()) {
        if (JestNaglowkiem(linia->tekst)) {
            if (++naglowki <= MaksLiczbaNaglowkow)
                baza.Naglowki.emplace_back(linia->tekst);
        } else if (++wersy <= MaksLiczbaWersow && !dodajWers(baza.Baza, linia->tekst)) {
            bezRymu.push_back(static_cast<int>(wersy));
        }
    }
    if (wersy > MaksLiczbaWersow)
        return BladWczytania{Rodzaj::ZaDuzoWersow, {}, wersy};
    if (naglowki > MaksLiczbaNaglowkow)
        return BladWczytania{Rodzaj::ZaDuzoNaglowkow, {}, naglowki};
    for (const int slot : bezRymu)
        wyznaczRym(baza.Baza, slot);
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
