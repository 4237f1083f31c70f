#include "Load.h"

#include "Format.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace szlg {

namespace {

constexpr std::uint8_t KodPustegoSlotu = 31;
constexpr std::string_view WersZastepczy = "^^^";

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

void wypelnijZaWersami(SlotyBazy& baza, int liczbaWersow)
{
    baza[liczbaWersow] = TWersBazy{KodPustegoSlotu, {}, {}, OdbiorcaOboje};
    for (int slot = liczbaWersow + 1; slot <= LiczbaSlotow; ++slot) {
        TWersBazy& zastepczy = baza[slot];
        zastepczy.Kod = KodPustegoSlotu;
        zastepczy.Rym.clear();
        zastepczy.Wers = WersZastepczy;
        zastepczy.Odbiorca = OdbiorcaOboje;
    }
}

}  // namespace

WynikWczytania DekodujBaze(std::string_view bytes)
{
    using Rodzaj = BladWczytania::Rodzaj;
    if (bytes.size() > MaksRozmiarPliku)
        return BladWczytania{Rodzaj::ZaDuzyPlik, 0, MaksRozmiarPliku};

    WczytanaBaza wynik;
    std::size_t wersy = 0;
    std::size_t naglowki = 0;
    CiecieLinii linie(bytes);
    while (const auto linia = linie.nastepna()) {
        if (JestNaglowkiem(linia->tekst)) {
            if (++naglowki <= MaksLiczbaNaglowkow)
                wynik.Naglowki.emplace_back(linia->tekst);
        } else if (++wersy <= MaksLiczbaWersow) {
            DekodujWers(linia->tekst, wynik.Baza[static_cast<int>(wersy)]);
        }
    }
    if (wersy > MaksLiczbaWersow)
        return BladWczytania{Rodzaj::ZaDuzoWersow, 0, wersy};
    if (naglowki > MaksLiczbaNaglowkow)
        return BladWczytania{Rodzaj::ZaDuzoNaglowkow, 0, naglowki};

    wynik.LiczbaWersow = static_cast<int>(wersy) + 1;
    wypelnijZaWersami(wynik.Baza, wynik.LiczbaWersow);
    return wynik;
}

std::variant<std::string, BladWczytania> CzytajPlik(const std::string& sciezka, std::size_t maks)
{
    using Rodzaj = BladWczytania::Rodzaj;
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> plik(std::fopen(sciezka.c_str(), "rb"));
    if (!plik)
        return BladWczytania{Rodzaj::NieMoznaOtworzyc, errno};
    std::error_code blad;
    if (std::filesystem::is_directory(sciezka, blad))
        return BladWczytania{Rodzaj::NieMoznaOtworzyc, EISDIR};

    std::string bytes;
    if (const auto rozmiar = std::filesystem::file_size(sciezka, blad); !blad)
        bytes.reserve(std::min<std::uintmax_t>(rozmiar, maks));
    char bufor[64 * 1024];
    for (;;) {
        const std::size_t n = std::fread(bufor, 1, sizeof bufor, plik.get());
        if (bytes.size() + n > maks)
            return BladWczytania{Rodzaj::ZaDuzyPlik, 0, maks};
        bytes.append(bufor, n);
        if (n < sizeof bufor)
            break;
    }
    if (std::ferror(plik.get()))
        return BladWczytania{Rodzaj::BladOdczytu, errno};
    return bytes;
}

WynikWczytania CzytajBaze(const std::string& sciezka)
{
    auto bytes = CzytajPlik(sciezka);
    if (auto* blad = std::get_if<BladWczytania>(&bytes))
        return *blad;
    return DekodujBaze(std::get<std::string>(bytes));
}

}  // namespace szlg
