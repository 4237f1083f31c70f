/*
 * Turns the text of an affix file into lists of prefixes and suffixes, and gives up as a whole on
 * a line it cannot take, so that the caller gets no half-read rules. czytajAfiksy draws lines from
 * one Linie cursor and lends that cursor to czytajKlase at a PFX or SFX head; the class takes its
 * own lines from it, and the outer loop goes on after them. pola cuts a line into fields, which
 * are views into the input, while the finished affixes own copies of their text.
 */
#include "AffixFile.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace szlg {

namespace {

// Lines that change only the suggestions or name the dictionary.
constexpr std::array<std::string_view, 16> TylkoDlaPodpowiedzi = {
    "TRY",        "REP",     "MAP",         "KEY",         "PHONE",        "WORDCHARS", "NOSUGGEST", "MAXNGRAMSUGS",
    "MAXCPDSUGS", "MAXDIFF", "ONLYMAXDIFF", "NOSPLITSUGS", "SUGSWITHDOTS", "NAME",      "VERSION",   "HOME",
};

// The fields of a line that the check reads: a class's head or line has five, a morphological
// description may follow.
struct Pola {
    std::array<std::string_view, 5> p{};
    std::size_t ile = 0;

    // A field the line did not have reads as an empty view, but the index must stay below five.
    std::string_view operator[](std::size_t i) const { return p[i]; }
    std::size_t size() const { return ile; }
    bool empty() const { return ile == 0; }
};

// Splits at spaces, tabs and carriage returns, so files with CRLF endings read alike. It stops
// after five fields and drops the rest of the line.
Pola pola(std::string_view linia)
{
    Pola wynik;
    const auto biale = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    for (std::size_t i = 0; i < linia.size() && wynik.ile < wynik.p.size();) {
        while (i < linia.size() && biale(linia[i]))
            ++i;
        const std::size_t poczatek = i;
        while (i < linia.size() && !biale(linia[i]))
            ++i;
        if (i > poczatek)
            wynik.p[wynik.ile++] = linia.substr(poczatek, i - poczatek);
    }
    return wynik;
}

// Makes one byte set per place: "[^i]e" gives two, the first with every byte but "i", the second
// with "e" alone. A lone "." gives no places at all, which a stem of whatever length meets. A
// bracket without its partner gives nullopt.
std::optional<std::vector<TZnakiWarunku>> warunek(std::string_view tekst)
{
    std::vector<TZnakiWarunku> miejsca;
    if (tekst == ".")
        return miejsca;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        TZnakiWarunku znaki;
        if (tekst[i] == '.') {
            znaki.set();
        } else if (tekst[i] == '[') {
            const std::size_t koniec = tekst.find(']', i);
            if (koniec == std::string_view::npos)
                return std::nullopt;
            const bool przeciw = i + 1 < koniec && tekst[i + 1] == '^';
            for (std::size_t j = i + 1 + (przeciw ? 1 : 0); j < koniec; ++j)
                znaki.set(static_cast<unsigned char>(tekst[j]));
            if (przeciw)
                znaki.flip();
            // Moves to the closing bracket; the loop's own step then passes it.
            i = koniec;
        } else if (tekst[i] == ']') {
            return std::nullopt;
        } else {
            znaki.set(static_cast<unsigned char>(tekst[i]));
        }
        miejsca.push_back(znaki);
    }
    return miejsca;
}

// In the stripped and added fields "0" stands for no text.
std::string bezZera(std::string_view pole)
{
    return pole == "0" ? std::string() : std::string(pole);
}

struct Linie {
    std::string_view reszta;

    std::optional<std::string_view> nastepna()
    {
        if (reszta.empty())
            return std::nullopt;
        // The last line may lack a newline: find then gives npos, which min turns into the length
        // of the rest. The min below likewise keeps remove_prefix from going one past the end.
        const std::size_t koniec = std::min(reszta.find('\n'), reszta.size());
        const std::string_view linia = reszta.substr(0, koniec);
        reszta.remove_prefix(std::min(koniec + 1, reszta.size()));
        return linia;
    }
};

// A class: its head ("SFX a Y 6") and as many lines as the head counts.
bool czytajKlase(const Pola& glowa, Linie& linie, std::vector<TAfiks>& afiksy, std::bitset<256>& flagi)
{
    std::size_t ile = 0;
    // The flag must be one byte, and its class must not have been read before. Prefixes and
    // suffixes have separate flag sets, so one letter may name a class of each kind.
    if (glowa.size() < 4 || glowa[1].size() != 1 || (glowa[2] != "Y" && glowa[2] != "N")
        || std::from_chars(glowa[3].data(), glowa[3].data() + glowa[3].size(), ile).ec != std::errc()
        || flagi.test(static_cast<unsigned char>(glowa[1][0])))
        return false;
    flagi.set(static_cast<unsigned char>(glowa[1][0]));
    for (; ile > 0; --ile) {
        const auto linia = linie.nastepna();
        // When the text ends before the counted lines do, the empty Pola fails the size test below
        // and the class is refused.
        const Pola p = linia ? pola(*linia) : Pola{};
        if (p.size() < 5 || p[0] != glowa[0] || p[1] != glowa[1] || p[3].find('/') != std::string_view::npos)
            return false;
        auto miejsca = warunek(p[4]);
        if (!miejsca)
            return false;
        afiksy.push_back({static_cast<unsigned char>(glowa[1][0]), glowa[2] == "Y", bezZera(p[2]), bezZera(p[3]),
                          std::move(*miejsca)});
    }
    return true;
}

}  // namespace

std::optional<TAfiksy> czytajAfiksy(std::string_view tekst)
{
    TAfiksy afiksy;
    std::bitset<256> flagiPrzedrostkow;
    std::bitset<256> flagiPrzyrostkow;
    Linie linie{tekst};
    while (const auto linia = linie.nastepna()) {
        const Pola p = pola(*linia);
        if (p.empty() || p[0].front() == '#')
            continue;
        // A SET without a name, or a second SET, misses this branch and falls through to the
        // refusal at the bottom, as it is not on the list of ignored lines.
        if (p[0] == "SET" && p.size() >= 2 && afiksy.kodowanie.empty())
            afiksy.kodowanie = p[1];
        else if (p[0] == "PFX" || p[0] == "SFX") {
            const bool przedrostki = p[0] == "PFX";
            if (!czytajKlase(p, linie, przedrostki ? afiksy.przedrostki : afiksy.przyrostki,
                             przedrostki ? flagiPrzedrostkow : flagiPrzyrostkow))
                return std::nullopt;
        } else if (std::find(TylkoDlaPodpowiedzi.begin(), TylkoDlaPodpowiedzi.end(), p[0]) == TylkoDlaPodpowiedzi.end())
            return std::nullopt;
    }
    return afiksy;
}

}  // namespace szlg
