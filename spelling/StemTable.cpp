/*
 * A word file becomes one block of bytes: a head, an entry for each stem, a hash table of slots,
 * then the words with their flags. zPlikuSlow parses the lines and lays out that block; zBloku
 * takes a kept one back after checking its head and size. Both end in the same form, which uklad()
 * splits into its parts for each lookup. The numbers are stored as they lie in memory, so a change
 * to Naglowek or Wpis changes the form on disk too.
 */
#include "StemTable.h"

#include "NameHash.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace szlg {

namespace {

constexpr char Znak[8] = {'S', 'Z', 'L', 'G', 'T', 'E', 'M', '1'};
// At 4 bytes a slot this is 1 GiB of slots. It also keeps the shifts of a 32-bit one, as in kazdy,
// within range.
constexpr std::uint32_t NajwiecejBitow = 28;

// The word is a copy, as a capitalised form stands nowhere in the file; the flags still point into
// the file's text, which must outlive the line.
struct Linia {
    std::string slowo;
    std::string_view flagi;
    bool tylkoWersaliki;
};

// A word file's line as Hunspell reads it, when it is only a word and its flags: nothing for a
// morphological field, an escaped slash or a line end of another system.
std::optional<std::pair<std::string_view, std::string_view>> slowoIFlagi(std::string_view linia)
{
    // front() needs a line that is not empty, which linie sees to.
    if (linia.find_first_of(" \t\r\\") != std::string_view::npos || linia.front() == '/')
        return std::nullopt;
    // "kot/AB" gives "kot" and "AB"; without a slash the whole line is the word and the flags are
    // empty.
    const std::size_t ukosnik = std::min(linia.find('/'), linia.size());
    const std::string_view flagi = linia.substr(std::min(ukosnik + 1, linia.size()));
    // Both lengths are kept in one byte each in Wpis.
    if (ukosnik > 255 || flagi.size() > 255)
        return std::nullopt;
    return std::pair{linia.substr(0, ukosnik), flagi};
}

std::optional<std::vector<Linia>> linie(std::string_view dic, const TWielkoscLiter& wielkosc)
{
    const std::size_t pierwsza = std::min(dic.find('\n'), dic.size());
    const std::string_view liczba = dic.substr(0, pierwsza);
    // The first line must be a plain number, but its value is not used: the entries are counted
    // from the lines themselves.
    if (liczba.empty() || !std::all_of(liczba.begin(), liczba.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::vector<Linia> wynik;
    for (std::size_t i = pierwsza + 1; i < dic.size();) {
        const std::size_t koniec = std::min(dic.find('\n', i), dic.size());
        const std::string_view linia = dic.substr(i, koniec - i);
        i = koniec + 1;
        if (linia.empty())
            continue;  // an empty stem gives no word
        const auto czesci = slowoIFlagi(linia);
        if (!czesci)
            return std::nullopt;
        const auto [slowo, flagi] = *czesci;
        wynik.push_back({std::string(slowo), flagi, false});
        // The extra form carries the same flags and is marked, so that a lookup can tell it from a
        // stem written in the file.
        if (auto ukryta = wielkosc.formaDlaWersalikow(slowo, !flagi.empty()))
            wynik.push_back({std::move(*ukryta), flagi, true});
    }
    return wynik;
}

template <typename T>
void dopisz(std::string& dane, const T& wartosc)
{
    dane.append(reinterpret_cast<const char*>(&wartosc), sizeof(T));
}

}  // namespace

std::uint64_t TTematy::skrot(std::string_view slowo)
{
    return nameHash(slowo);
}

std::optional<TTematy> TTematy::zPlikuSlow(std::string_view dic, const TWielkoscLiter& wielkosc)
{
    const auto wpisane = linie(dic, wielkosc);
    if (!wpisane)
        return std::nullopt;
    // Zeroed whole, so the spare field is written as zero too.
    Naglowek n{};
    std::copy(std::begin(Znak), std::end(Znak), n.znak);
    n.wpisy = static_cast<std::uint32_t>(wpisane->size());
    n.bityMiejsc = 4;
    // Ten entries, for example: 16 slots give 48, less than 50, so the table grows to 32; nine fit
    // in 16, as 48 is not less than 45. The slots left empty are what ends a search.
    while ((std::uint64_t{1} << n.bityMiejsc) * 3 < std::uint64_t{n.wpisy} * 5)  // at most 60% full
        ++n.bityMiejsc;
    if (n.bityMiejsc > NajwiecejBitow)
        return std::nullopt;
    std::vector<std::uint32_t> miejsca(std::size_t{1} << n.bityMiejsc, 0);
    const std::uint32_t maska = static_cast<std::uint32_t>(miejsca.size() - 1);
    std::string slowa;
    std::string wpisy;
    for (std::uint32_t i = 0; i < n.wpisy; ++i) {
        const Linia& l = (*wpisane)[i];
        dopisz(wpisy, Wpis{static_cast<std::uint32_t>(slowa.size()), static_cast<std::uint8_t>(l.slowo.size()),
                           static_cast<std::uint8_t>(l.flagi.size()), static_cast<std::uint8_t>(l.tylkoWersaliki), 0});
        slowa += l.slowo;
        slowa += l.flagi;
        // The search for a free slot starts where the hash points and wraps round at the end.
        // Words spelt alike thus lie along one path in the order of their lines, and kazdy,
        // walking the same path, meets them all.
        std::uint32_t m = static_cast<std::uint32_t>(skrot(l.slowo)) & maska;
        while (miejsca[m] != 0)
            m = (m + 1) & maska;
        // One more than the entry's index, since zero marks an empty slot.
        miejsca[m] = i + 1;
    }
    n.bajtySlow = static_cast<std::uint32_t>(slowa.size());
    std::string dane;
    dane.reserve(sizeof(Naglowek) + wpisy.size() + miejsca.size() * sizeof(std::uint32_t) + slowa.size());
    dopisz(dane, n);
    dane += wpisy;
    dane.append(reinterpret_cast<const char*>(miejsca.data()), miejsca.size() * sizeof(std::uint32_t));
    dane += slowa;
    return TTematy(std::move(dane), 0);
}

std::string_view TTematy::caly() const
{
    // The view points into the block this table holds, so it must not outlive the table.
    return std::visit(
        [](const auto& b) -> std::string_view {
            if constexpr (std::is_same_v<std::decay_t<decltype(b)>, MappedFile>)
                return b.bytes();
            else
                return b;
        },
        blok_);
}

std::string_view TTematy::bajty() const
{
    return caly().substr(od_);
}

TTematy::Uklad TTematy::uklad() const
{
    // The offsets come from the head without a check of their own, so the block must be one that
    // zPlikuSlow built or zBloku accepted.
    const std::string_view b = bajty();
    Uklad u{czytaj<Naglowek>(b.data()), nullptr, nullptr, nullptr};
    u.wpisy = b.data() + sizeof(Naglowek);
    u.miejsca = u.wpisy + std::size_t{u.n.wpisy} * sizeof(Wpis);
    u.slowa = u.miejsca + (std::size_t{1} << u.n.bityMiejsc) * sizeof(std::uint32_t);
    return u;
}

std::optional<TTematy> TTematy::zBloku(std::variant<std::string, MappedFile> blok, std::string_view poczatek)
{
    TTematy tematy(std::move(blok), poczatek.size());
    // Comes before bajty(), whose substr would throw if the block were shorter than the key.
    if (!tematy.caly().starts_with(poczatek))
        return std::nullopt;
    const std::string_view b = tematy.bajty();
    if (b.size() < sizeof(Naglowek))
        return std::nullopt;
    const auto n = czytaj<Naglowek>(b.data());
    // The order counts: the number of bits is limited before it is used in a shift, and the
    // entries before they are multiplied. The size must match exactly: a file with the one line
    // "kot/AB" gives 24 bytes of head, 8 of entry, 64 of slots and 5 of text, 101 in all. The
    // entries are not looked at here; kazdy checks each one it reaches.
    if (!std::equal(std::begin(Znak), std::end(Znak), n.znak) || n.bityMiejsc > NajwiecejBitow
        || n.wpisy >= (std::uint64_t{1} << n.bityMiejsc)
        || b.size()
               != sizeof(Naglowek) + std::uint64_t{n.wpisy} * sizeof(Wpis)
                      + (std::uint64_t{1} << n.bityMiejsc) * sizeof(std::uint32_t) + n.bajtySlow)
        return std::nullopt;
    return tematy;
}

}  // namespace szlg
