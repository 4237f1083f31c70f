/*
 * Words pass between Windows-1250 and the dictionary's own set, which zNazwy picks once from the
 * affix file's SET. For ISO 8859-2 a pair of byte tables, built once at program start by way of
 * Unicode, translates a word byte by byte; for UTF-8 the shared converters do the work. A word
 * that cannot be carried over whole gives nothing, so a caller gets no half-converted word.
 */
#include "DictionaryEncoding.h"

#include "Cp1250.h"
#include "Utf8.h"

#include <array>

namespace szlg {

namespace {

// ISO 8859-2 from 0xA0 on; below, its characters are the code points of its bytes.
constexpr char16_t Iso8859_2Gorna[96] = {
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7, 0x00A8, 0x0160, 0x015E, 0x0164, 0x0179, 0x00AD,
    0x017D, 0x017B, 0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7, 0x00B8, 0x0161, 0x015F, 0x0165,
    0x017A, 0x02DD, 0x017E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9,
    0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A,
    0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3,
    0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Outside 0 to 255, so that it cannot be taken for a byte; this is why the tables hold int.
constexpr int Brak = -1;

char32_t iso8859_2ToUnicode(unsigned char byte)
{
    return byte < 0xA0 ? byte : Iso8859_2Gorna[byte - 0xA0];
}

struct Tablice {
    std::array<int, 256> doIso;  // a Windows-1250 byte's ISO 8859-2 byte, or Brak
    std::array<int, 256> zIso;   // and back
};

Tablice tablice()
{
    Tablice t;
    t.doIso.fill(Brak);
    t.zIso.fill(Brak);
    // Filled from the ISO side, one byte at a time: 0xB1 is U+0105 (ą), which Windows-1250 holds
    // at 0xB9, so zIso[0xB1] becomes 0xB9 and doIso[0xB9] becomes 0xB1. Bytes without a partner
    // keep Brak.
    for (int iso = 0; iso < 256; ++iso)
        if (const auto cp = unicodeToCp1250(iso8859_2ToUnicode(static_cast<unsigned char>(iso)))) {
            t.zIso[iso] = *cp;
            t.doIso[*cp] = iso;
        }
    return t;
}

const Tablice Iso = tablice();

std::optional<std::string> przez(const std::array<int, 256>& tablica, std::string_view tekst)
{
    std::string wynik(tekst.size(), '\0');
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        // The cast matters where char is signed: a byte from 0x80 up would otherwise give an index
        // far outside the table.
        const int bajt = tablica[static_cast<unsigned char>(tekst[i])];
        if (bajt == Brak)
            return std::nullopt;
        wynik[i] = static_cast<char>(bajt);
    }
    return wynik;
}

}  // namespace

std::optional<TKodowanieSlownika> TKodowanieSlownika::zNazwy(std::string_view set)
{
    // The names are compared exactly, so another spelling, such as "utf-8", gives nothing.
    if (set == "UTF-8")
        return TKodowanieSlownika(true);
    if (set == "ISO8859-2")
        return TKodowanieSlownika(false);
    return std::nullopt;
}

std::optional<std::string> TKodowanieSlownika::doSlownika(std::string_view cp1250) const
{
    return utf8_ ? std::optional(cp1250ToUtf8(cp1250)) : przez(Iso.doIso, cp1250);
}

std::optional<std::string> TKodowanieSlownika::zeSlownika(std::string_view slowo) const
{
    if (!utf8_)
        return przez(Iso.zIso, slowo);
    std::string cp1250;
    if (exchange::utf8ToCp1250(slowo, cp1250))
        return std::nullopt;
    return cp1250;
}

}  // namespace szlg
