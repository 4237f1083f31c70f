/*
 * Turns the bytes of a verse database file into a table, or says in a BladWczytania why it cannot.
 * CzytajBaze gets the bytes through CzytajPlik and hands them to DekodujBaze, which moves them
 * into the table, splits them into lines and stores headers and verses as it meets them. Verses
 * without a rhyme wait in a list until the limits are checked. DekodujTakzeNaLF runs the same
 * decoding again over a loaded table's bytes.
 */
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
    // The temporary TWersBazy copies the texts out of the view before ustaw changes the table and
    // ends the view's life.
    tabela.ustaw(slot, TWersBazy{wers.Kod, WyznaczRym(wers.Wers), wers.Wers, wers.Odbiorca});
}

}  // namespace

std::variant<TBazaWersow, BladWczytania> DekodujBaze(std::string bytes, OpcjeDekodowania opcje)
{
    using Rodzaj = BladWczytania::Rodzaj;
    // Checked first, so that offsets into the bytes stay far below bit 31, which the table's slots
    // use as the Wlasny flag.
    if (bytes.size() > MaksRozmiarPliku)
        return BladWczytania{Rodzaj::ZaDuzyPlik, {}, MaksRozmiarPliku};

    // Worked out before bytes is moved from: 3200 bytes reserve 3200 / 32 + 1 = 101 slots.
    const std::size_t przewidziane = std::min(bytes.size() / BajtyNaWers + 1, std::size_t{MaksLiczbaWersow});
    TBazaWersow baza{TTabelaWersow(std::move(bytes), przewidziane), {}, true};
    std::size_t wersy = 0;
    std::size_t naglowki = 0;
    std::vector<int> bezRymu;
    // Cuts the table's own bytes, because dodaj takes only views into those.
    CiecieLinii linie(baza.Baza.bajty(), opcje.lfKonczyLinie);
    while (const auto linia = linie.nastepna()) {
        // Both counters run on past their limits, so that the error can give the full number,
        // while nothing more is stored.
        if (JestNaglowkiem(linia->tekst)) {
            if (++naglowki <= MaksLiczbaNaglowkow)
                baza.Naglowki.emplace_back(linia->tekst);
        } else if (++wersy <= MaksLiczbaWersow && !dodajWers(baza.Baza, linia->tekst)) {
            // Verses are appended in order, so the running count is also this verse's slot.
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

std::optional<TBazaWersow> DekodujTakzeNaLF(const TBazaWersow& wczytana)
{
    const std::string& bajty = wczytana.Baza.bajty();
    const std::string_view dane = std::string_view(bajty).substr(0, bajty.find(ZnakKoncaDanych));
    // Each LF is judged by the byte before it; one at the very start has none and is tested apart.
    const bool samotneLF =
        std::adjacent_find(dane.begin(), dane.end(),
                           [](char przed, char c) { return c == KoniecLinii[1] && przed != KoniecLinii[0]; })
            != dane.end()
        || (!dane.empty() && dane.front() == KoniecLinii[1]);
    if (!samotneLF)
        return std::nullopt;
    auto wynik = DekodujBaze(bajty, {.lfKonczyLinie = true});
    auto* podzielona = std::get_if<TBazaWersow>(&wynik);
    // A second reading that breaks a limit, or finds no more verses than the first, is dropped.
    if (!podzielona || podzielona->Baza.liczbaWersow() <= wczytana.Baza.liczbaWersow())
        return std::nullopt;
    return std::move(*podzielona);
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
