#include "Format.h"

#include "Rhyme.h"

#include <algorithm>

namespace szlg {

namespace {

bool isDecimal(char c)
{
    return c >= '0' && c <= '9';
}

bool isHex(char c)
{
    return isDecimal(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

int hexValue(char c)
{
    if (isDecimal(c))
        return c - '0';
    // Holds only for what isHex accepts: setting bit 0x20 makes a capital small, so F becomes f
    // and gives 15.
    return (c | 0x20) - 'a' + 10;
}

char* dopisz(char* p, std::string_view tekst)
{
    return std::copy_n(tekst.data(), tekst.size(), p);
}

}  // namespace

// One plain pass: verses are short, and find_first_of would call memchr for every character.
bool MaZnakKonczacyLinie(std::string_view tekst)
{
    return std::any_of(tekst.begin(), tekst.end(), JestZnakiemKonca);
}

CiecieLinii::CiecieLinii(std::string_view bytes, bool lfKonczyLinie)
    : pelne_(bytes), dane_(bytes), lfKonczyLinie_(lfKonczyLinie)
{
    // dane_ starts where pelne_ does, so an offset into it is also an offset into the file.
    if (const auto koniec = bytes.find(ZnakKoncaDanych); koniec != std::string_view::npos)
        dane_ = bytes.substr(0, koniec);
}

const char* CiecieLinii::koniecCzyLF(const char* od, std::size_t ile)
{
    const char* koniec = std::find_if(od, od + ile, [](char c) { return c == KoniecLinii[0] || c == KoniecLinii[1]; });
    // nullptr when neither is found, as from memchr, so that nastepna() treats both searches
    // alike.
    return koniec == od + ile ? nullptr : koniec;
}

bool JestNaglowkiem(std::string_view linia)
{
    return linia.size() > DlugoscLiniiWersu || (!linia.empty() && linia.front() == '#');
}

std::optional<std::uint8_t> KodPola(std::string_view linia)
{
    if (linia.size() >= 2 && isDecimal(linia[0]) && isDecimal(linia[1]))
        return static_cast<std::uint8_t>((linia[0] - '0') * 10 + (linia[1] - '0'));
    const std::string_view pole = linia.substr(0, 2);
    if (pole.empty())
        return std::nullopt;
    if (pole[0] == '$') {
        if (pole.size() < 2 || !isHex(pole[1]))
            return std::nullopt;
        // The field has room for one hex digit: $1F gives 1, and the F stays in the text part.
        return static_cast<std::uint8_t>(hexValue(pole[1]));
    }
    std::size_t i = 0;
    bool ujemny = false;
    if (pole[0] == '+' || pole[0] == '-') {
        ujemny = pole[0] == '-';
        i = 1;
    }
    if (i >= pole.size())
        return std::nullopt;
    int wartosc = 0;
    for (; i < pole.size(); ++i) {
        if (!isDecimal(pole[i]))
            return std::nullopt;
        wartosc = wartosc * 10 + (pole[i] - '0');
    }
    // The cast wraps a negative number into the byte: -5 becomes 251.
    return static_cast<std::uint8_t>(ujemny ? -wartosc : wartosc);
}

RozkladWersu RozlozWers(std::string_view linia)
{
    const std::optional<std::uint8_t> kod = KodPola(linia);
    // A line may be a one-character code such as 7, hence the min.
    const std::size_t pole = kod ? std::min<std::size_t>(2, linia.size()) : 0;
    const std::string_view tekst(linia.data() + pole, linia.size() - pole);
    const std::uint8_t kodLinii = kod.value_or(WszystkieGatunki);
    // Rhymes are short: a plain loop finds the "|" sooner than a library search starts up.
    std::size_t separator = 1;
    // The search skips the separator after the code: 12|abc|xyz has the text part |abc|xyz, so it
    // stops at 4 and the rhyme is abc. In 12||xyz it stops at 1 and the rhyme is empty.
    while (separator < tekst.size() && tekst[separator] != SeparatorPola)
        ++separator;
    if (separator < tekst.size())
        return {kod.has_value(),
                kodLinii,
                tekst,
                true,
                std::string_view(tekst.data() + 1, separator - 1),
                std::string_view(tekst.data() + separator + 1, tekst.size() - separator - 1)};
    return {kod.has_value(), kodLinii, tekst, false, {}, tekst};
}

KodIOdbiorca DekodujKod(std::uint8_t kodLinii)
{
    // Code 40 is mask 7 for OdbiorcaMezczyzna; 66 lies between the two ranges and stays a mask for
    // both audiences.
    if (kodLinii >= 33 && kodLinii <= 65)
        return {static_cast<std::uint8_t>(kodLinii - 33), OdbiorcaMezczyzna};
    if (kodLinii >= 67 && kodLinii <= 99)
        return {static_cast<std::uint8_t>(kodLinii - 67), OdbiorcaKobieta};
    return {kodLinii, OdbiorcaOboje};
}

TWersBazy DekodujWers(std::string_view linia)
{
    const RozkladWersu r = RozlozWers(linia);
    const KodIOdbiorca kod = DekodujKod(r.kodLinii);
    TWersBazy rekord{kod.kod, r.rym, r.wers, kod.odbiorca};
    if (rekord.Rym.empty())
        rekord.Rym = WyznaczRym(rekord.Wers);
    return rekord;
}

TPoleKodu PoleKodu(std::uint8_t kod, std::uint8_t odbiorca)
{
    using Rodzaj = TPoleKodu::Rodzaj;
    constexpr int NajmniejszyZeZnakiem = 256 - 9;  // "-9"
    const int liczba = KodZapisu(kod, odbiorca);
    if (liczba < 100)
        return {Rodzaj::Liczba, {static_cast<char>('0' + liczba / 10), static_cast<char>('0' + liczba % 10)}};
    if (odbiorca == OdbiorcaOboje && kod >= NajmniejszyZeZnakiem)
        return {Rodzaj::ZeZnakiem, {'-', static_cast<char>('0' + (256 - kod))}};
    const int pokazywany = KodZapisu(MaskaPokazana(kod), odbiorca);
    return {Rodzaj::Pokazywany, {static_cast<char>('0' + pokazywany / 10), static_cast<char>('0' + pokazywany % 10)}};
}

TUkladWersu UkladWersu(const TWidokWersu& wers)
{
    using Rodzaj = TUkladWersu::Rodzaj;
    const int kod = KodZapisu(wers.Kod, wers.Odbiorca);
    const std::size_t miejsce = MiejsceNaRymIWers;
    const auto uklad = [&](Rodzaj rodzaj) { return TUkladWersu{rodzaj, kod, miejsce}; };
    if (std::find(wers.Rym.begin(), wers.Rym.end(), SeparatorPola) != wers.Rym.end())
        return uklad(Rodzaj::RymZSeparatorem);
    if (wers.Rym.size() + wers.Wers.size() <= miejsce)
        return uklad(Rodzaj::ZRymem);
    if (wers.Wers.size() > miejsce)
        return uklad(Rodzaj::ZaDlugiWers);
    if (!wers.Rym.empty() && WyznaczRym(wers.Wers) != wers.Rym)
        return uklad(Rodzaj::ZaDlugieRymIWers);
    return uklad(Rodzaj::RymDoWyznaczenia);
}

std::optional<std::size_t> UkladLiniiZapisu(const TWidokWersu& wers, char* bufor)
{
    const TUkladWersu uklad = UkladWersu(wers);
    if (!uklad.miesciSie())
        return std::nullopt;
    const std::string_view rym = uklad.rodzaj == TUkladWersu::Rodzaj::ZRymem ? wers.Rym : std::string_view{};
    char* p = bufor;
    if (uklad.kod < 100) {
        *p++ = static_cast<char>('0' + uklad.kod / 10);
        *p++ = static_cast<char>('0' + uklad.kod % 10);
    } else {
        const TPoleKodu pole = PoleKodu(wers.Kod, wers.Odbiorca);
        *p++ = pole.znaki[0];
        *p++ = pole.znaki[1];
    }
    *p++ = SeparatorPola;
    // The table keeps a rhyme where the line puts it, right before a "|" and the verse: then the
    // three go across in one copy.
    const char* poRymie = rym.data() + rym.size();
    if (!rym.empty() && poRymie + 1 == wers.Wers.data() && *poRymie == SeparatorPola) {
        p = dopisz(p, {rym.data(), rym.size() + 1 + wers.Wers.size()});
    } else {
        p = dopisz(p, rym);
        *p++ = SeparatorPola;
        p = dopisz(p, wers.Wers);
    }
    p = dopisz(p, KoniecLinii);
    return static_cast<std::size_t>(p - bufor);
}

std::optional<std::size_t> LiniaZapisu(const TWidokWersu& wers, char* bufor)
{
    if (MaZnakKonczacyLinie(wers.Wers) || MaZnakKonczacyLinie(wers.Rym))
        return std::nullopt;
    return UkladLiniiZapisu(wers, bufor);
}

}  // namespace szlg
