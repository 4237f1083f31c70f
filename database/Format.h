#pragma once

#include "Genres.h"
#include "VerseTable.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace szlg {

inline constexpr char ZnakKoncaDanych = 0x1A;            // Ctrl-Z: nothing after it is data
inline constexpr std::string_view KoniecLinii = "\r\n";  // how the editor ends every line it writes
inline constexpr std::size_t DlugoscLiniiWersu = 100;    // a longer line is a header line
inline constexpr char SeparatorPola = '|';               // after the code field, and after the rhyme

// A CR or a 0x1A: either would end the line, or the data, when the file is read back.
// Inline: a save and an import run it on every byte of their texts.
constexpr bool JestZnakiemKonca(char c)
{
    return (c == KoniecLinii.front()) | (c == ZnakKoncaDanych);
}

// Whether a text holds a byte of JestZnakiemKonca.
bool MaZnakKonczacyLinie(std::string_view tekst);

// One line of a database file as the reading rules cut it.
struct SurowaLinia {
    std::string_view tekst;
    std::size_t offset;  // where the line starts in the file
};

// Cuts a file's bytes into lines: data ends at the first 0x1A; bytes up to 0x20 are skipped
// before each line; a CR (with one LF right after it) ends a line, a lone LF does not, unless
// lfKonczyLinie asks for a file written with LF line ends to be read as its lines.
class CiecieLinii {
public:
    explicit CiecieLinii(std::string_view bytes, bool lfKonczyLinie = false);

    // Inline: a load and its benchmark floor run it once a line.
    std::optional<SurowaLinia> nastepna()
    {
        const std::size_t n = dane_.size();
        const char* d = dane_.data();
        while (pozycja_ < n && static_cast<unsigned char>(d[pozycja_]) <= 0x20)
            ++pozycja_;
        if (pozycja_ >= n)
            return std::nullopt;
        const std::size_t poczatek = pozycja_;
        const void* cr = lfKonczyLinie_ ? koniecCzyLF(d + poczatek, n - poczatek)
                                        : std::memchr(d + poczatek, KoniecLinii[0], n - poczatek);
        const std::size_t koniec = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - d) : n;
        pozycja_ = koniec;
        if (pozycja_ < n) {
            ++pozycja_;
            if (pozycja_ < n && d[pozycja_] == KoniecLinii[1])
                ++pozycja_;
        }
        return SurowaLinia{std::string_view(d + poczatek, koniec - poczatek), poczatek};
    }

    // Bytes from the first 0x1A to the end of the file (0 when there is none).
    std::size_t bajtyPoZnakuKonca() const { return pelne_.size() - dane_.size(); }

private:
    static const char* koniecCzyLF(const char* od, std::size_t ile);

    std::string_view pelne_;
    std::string_view dane_;
    std::size_t pozycja_ = 0;
    bool lfKonczyLinie_;
};

// Longer than 100 characters, or starting with "#".
bool JestNaglowkiem(std::string_view linia);

// The code field (the line's first two characters) read as sign and decimal digits or "$" and
// hex digits, whole; the low 8 bits of that integer, or nothing.
std::optional<std::uint8_t> KodPola(std::string_view linia);

// Everything a verse line says, as written in the file, before any rhyme is derived.
struct RozkladWersu {
    bool maKod = false;                        // false: a plain verse line, read with all genres and both audiences
    std::uint8_t kodLinii = WszystkieGatunki;  // the code number (all genres for a plain line)
    std::string_view tekst;                    // the text part: everything after the code field
    bool maSeparator = false;                  // a "|" ends a rhyme within the text part
    std::string_view rym;                      // the explicit rhyme, before the cut to 10 characters
    std::string_view wers;
};
RozkladWersu RozlozWers(std::string_view linia);

// The genre mask and audience that a code number stands for.
struct KodIOdbiorca {
    std::uint8_t kod;
    std::uint8_t odbiorca;
};
KodIOdbiorca DekodujKod(std::uint8_t kodLinii);

// Decodes one verse line into a record: code table, rhyme split, derived rhyme when none.
TWersBazy DekodujWers(std::string_view linia);

// The code number that a verse is written with: the mask plus 0, 33 or 67.
constexpr int KodZapisu(std::uint8_t kod, std::uint8_t odbiorca)
{
    switch (odbiorca) {
    case OdbiorcaMezczyzna: return kod + 33;
    case OdbiorcaKobieta: return kod + 67;
    default: return kod;
    }
}

// The code field that a save writes: a load reads the line's first two characters as it, so a
// code number from 100 on, whose third digit would start the text, is written otherwise.
struct TPoleKodu {
    enum class Rodzaj {
        Liczba,      // the code number, in two digits
        ZeZnakiem,   // a mask from 247 on with both audiences: "-1" to "-9", read back as that mask
        Pokazywany,  // any other: the genres that the boxes show (all five) with the audience
    };
    Rodzaj rodzaj;
    char znaki[2];
};
TPoleKodu PoleKodu(std::uint8_t kod, std::uint8_t odbiorca);

// Room for rhyme and verse together in a saved line, beside the code field and the two separators.
inline constexpr std::size_t MiejsceNaRymIWers = DlugoscLiniiWersu - 2 - 2;

// How a save writes a verse: "NN|rym|wers", or "NN||wers" when that line would be too long and
// the rhyme is empty or the one that a load derives from the verse, so that the next load gives
// the same verse back; or why no line reads back as the verse. The texts are taken to hold no
// line or data end: MaZnakKonczacyLinie tells.
struct TUkladWersu {
    enum class Rodzaj { ZRymem, RymDoWyznaczenia, RymZSeparatorem, ZaDlugiWers, ZaDlugieRymIWers };
    Rodzaj rodzaj;
    int kod;              // the code number
    std::size_t miejsce;  // MiejsceNaRymIWers

    bool miesciSie() const { return rodzaj == Rodzaj::ZRymem || rodzaj == Rodzaj::RymDoWyznaczenia; }
};
TUkladWersu UkladWersu(const TWidokWersu& wers);

// Room for the longest line a record can make: the code field, two "|", rhyme, verse, CR LF.
inline constexpr std::size_t MaksDlugoscLiniiZapisu = 2 + 1 + DlugoscRymu + 1 + DlugoscWersu + KoniecLinii.size();

// The line that a save writes for a verse as UkladWersu lays it out, CR LF included, into a
// buffer with room for MaksDlugoscLiniiZapisu bytes. Its length, or nothing when no line reads
// back as the verse, a verse or rhyme holding a line or data end included.
std::optional<std::size_t> LiniaZapisu(const TWidokWersu& wers, char* bufor);

// LiniaZapisu for a verse whose texts are known to hold no line or data end: a save checks the
// lines of the whole table in one pass afterwards.
std::optional<std::size_t> UkladLiniiZapisu(const TWidokWersu& wers, char* bufor);

}  // namespace szlg
