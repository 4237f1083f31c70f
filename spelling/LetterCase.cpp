/*
 * Two 256-byte tables, one to small and one to capital letters, answer every question about case
 * here. The constructor fills them once, and after that they are only read. A word is first sorted
 * into one of the TPisownia kinds by counting its capitals and neutral bytes, and that kind
 * decides whether it gets an extra capitalised form.
 */
#include "LetterCase.h"

namespace szlg {

namespace {

// The pairs above ASCII: Ą Ł Ľ Ś Š Ş Ť Ź Ž Ż, then À to Þ but for ×, with their small letters.
constexpr unsigned char ParyGorne[][2] = {
    {0xA1, 0xB1}, {0xA3, 0xB3}, {0xA5, 0xB5}, {0xA6, 0xB6}, {0xA9, 0xB9},
    {0xAA, 0xBA}, {0xAB, 0xBB}, {0xAC, 0xBC}, {0xAE, 0xBE}, {0xAF, 0xBF},
};

}  // namespace

TWielkoscLiter::TWielkoscLiter()
{
    // Each byte starts as its own small and capital form, so whatever gets no pair below stays
    // neutral.
    for (int bajt = 0; bajt < 256; ++bajt)
        male_[bajt] = duze_[bajt] = static_cast<unsigned char>(bajt);
    const auto para = [this](int duza, int mala) {
        male_[duza] = static_cast<unsigned char>(mala);
        duze_[mala] = static_cast<unsigned char>(duza);
    };
    for (int litera = 'A'; litera <= 'Z'; ++litera)
        para(litera, litera + 0x20);
    for (const auto& p : ParyGorne)
        para(p[0], p[1]);
    // The range stops at 0xDE, which leaves out 0xDF (ß) and with it 0xFF.
    for (int litera = 0xC0; litera <= 0xDE; ++litera)
        if (litera != 0xD7)
            para(litera, litera + 0x20);
}

TPisownia TWielkoscLiter::pisownia(std::string_view slowo) const
{
    std::size_t wielkie = 0;
    std::size_t obojetne = 0;
    for (const char znak : slowo) {
        wielkie += wielka(static_cast<unsigned char>(znak)) ? 1 : 0;
        obojetne += obojetna(static_cast<unsigned char>(znak)) ? 1 : 0;
    }
    // The count is tested first, as front() must not be called on an empty word; such a word ends
    // as Male.
    const bool pierwszaWielka = wielkie > 0 && wielka(static_cast<unsigned char>(slowo.front()));
    if (wielkie == 0)
        return TPisownia::Male;
    // Asked before Wersaliki, so that a lone capital such as "K" counts as ZWielkiej.
    if (wielkie == 1 && pierwszaWielka)
        return TPisownia::ZWielkiej;
    // Neutral bytes do not spoil a word in capitals: "3D" has one capital and one neutral byte,
    // two in all, and is Wersaliki.
    if (wielkie + obojetne == slowo.size())
        return TPisownia::Wersaliki;
    return pierwszaWielka ? TPisownia::MieszanaZWielkiej : TPisownia::Mieszana;
}

std::optional<std::string> TWielkoscLiter::formaDlaWersalikow(std::string_view slowo, bool zAfiksami) const
{
    const TPisownia p = pisownia(slowo);
    if (p != TPisownia::Mieszana && p != TPisownia::MieszanaZWielkiej && !(p == TPisownia::Wersaliki && zAfiksami))
        return std::nullopt;
    std::string forma(slowo);
    // In this order, since naMale would undo the capital: "KoT" becomes "kot", then "Kot".
    naMale(forma);
    zWielkiej(forma);
    return forma;
}

void TWielkoscLiter::naMale(std::string& slowo) const
{
    for (char& znak : slowo)
        znak = static_cast<char>(male_[static_cast<unsigned char>(znak)]);
}

void TWielkoscLiter::zWielkiej(std::string& slowo) const
{
    if (!slowo.empty())
        slowo[0] = static_cast<char>(duze_[static_cast<unsigned char>(slowo[0])]);
}

}  // namespace szlg
