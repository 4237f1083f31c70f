/*
 * Words are cut out of a Windows-1250 text with a table, built once at program start, that gives
 * each byte its kind. slowaTekstu runs through the text once and notes each word as a start and a
 * length in bytes, so the results point back into the text they came from.
 */
#include "Words.h"

#include "Cp1250Case.h"

#include <array>

namespace szlg {

namespace {

enum class Rodzaj : unsigned char { Inny, Litera, Cyfra, Lacznik };

constexpr unsigned char Apostrof = 0x27;
constexpr unsigned char ApostrofPrawy = 0x92;  // ’, which word processors put for '
constexpr unsigned char ScisleSzeroko = 0xDF;  // ß, a small letter without a capital

// Every capital has its small letter in Cp1250Case; a letter is either.
std::array<Rodzaj, 256> rodzajeZnakow()
{
    std::array<Rodzaj, 256> rodzaje{};
    for (int b = 0; b < 256; ++b) {
        // A byte that changes when made small is a capital, and this one step marks both it and
        // its small letter.
        const unsigned char small = smallLetterCp1250(static_cast<unsigned char>(b));
        if (small != b) {
            rodzaje[b] = Rodzaj::Litera;
            rodzaje[small] = Rodzaj::Litera;
        }
    }
    rodzaje[ScisleSzeroko] = Rodzaj::Litera;
    for (int b = '0'; b <= '9'; ++b)
        rodzaje[b] = Rodzaj::Cyfra;
    rodzaje['-'] = rodzaje[Apostrof] = rodzaje[ApostrofPrawy] = Rodzaj::Lacznik;
    return rodzaje;
}

const std::array<Rodzaj, 256> Rodzaje = rodzajeZnakow();

Rodzaj rodzaj(std::string_view tekst, std::size_t i)
{
    // A place past the end counts as Inny, so the loop below can look one byte ahead without a
    // check.
    return i < tekst.size() ? Rodzaje[static_cast<unsigned char>(tekst[i])] : Rodzaj::Inny;
}

bool czescSlowa(Rodzaj r)
{
    return r == Rodzaj::Litera || r == Rodzaj::Cyfra;
}

}  // namespace

std::vector<TSlowo> slowaTekstu(std::string_view tekst)
{
    std::vector<TSlowo> slowa;
    std::size_t i = 0;
    while (i < tekst.size()) {
        if (!czescSlowa(rodzaj(tekst, i))) {
            ++i;
            continue;
        }
        const std::size_t poczatek = i;
        bool liczba = false;
        while (i < tekst.size()) {
            const Rodzaj r = rodzaj(tekst, i);
            // A joiner belongs to a word only between two of its parts: "biało-czerwony" is one
            // word, while in "kot-" the word ends before the hyphen. The step here moves onto the
            // byte after the joiner, which is then counted below.
            if (r == Rodzaj::Lacznik && czescSlowa(rodzaj(tekst, i + 1))) {
                ++i;
            } else if (!czescSlowa(r)) {
                break;
            }
            liczba = liczba || rodzaj(tekst, i) == Rodzaj::Cyfra;
            ++i;
        }
        // One digit drops the whole run, so "kot-2" gives no word, not even "kot". Single letters
        // are left out too.
        if (!liczba && i - poczatek > 1)
            slowa.push_back({poczatek, i - poczatek});
    }
    return slowa;
}

}  // namespace szlg
