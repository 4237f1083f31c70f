#pragma once

#include "VerseTable.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace szlg {

inline constexpr char ZnakKoncaDanych = 0x1A;     // Ctrl-Z: nothing after it is data
inline constexpr std::size_t DlugoscLiniiWersu = 100;  // a longer line is a header line
// Room for rhyme and verse together in a saved line, besides two code digits and two "|".
inline constexpr std::size_t MiejsceNaRymIWers = DlugoscLiniiWersu - 4;

// One line of a database file as the reading rules cut it.
struct SurowaLinia {
    std::string_view tekst;
    std::size_t offset;  // where the line starts in the file
};

// Cuts a file's bytes into lines: data ends at the first 0x1A; bytes up to 0x20 are skipped
// before each line; a CR (with one LF right after it) ends a line, a lone LF does not.
class CiecieLinii {
public:
    explicit CiecieLinii(std::string_view bytes);

    std::optional<SurowaLinia> nastepna();

    // Bytes from the first 0x1A to the end of the file (0 when there is none).
    std::size_t bajtyPoZnakuKonca() const { return pelne_.size() - dane_.size(); }

private:
    std::string_view pelne_;
    std::string_view dane_;
    std::size_t pozycja_ = 0;
};

// Longer than 100 characters, or starting with "#".
bool JestNaglowkiem(std::string_view linia);

// The code field (the line's first two characters) read as sign and decimal digits or "$" and
// hex digits, whole; the low 8 bits of that integer, or nothing.
std::optional<std::uint8_t> KodPola(std::string_view linia);

// Everything a verse line says, as written in the file, before any rhyme is derived.
struct RozkladWersu {
    bool maKod = false;          // false: a plain verse line, read with all genres and both audiences
    std::uint8_t kodLinii = 31;  // the code number (31 for a plain line)
    std::string_view tekst;      // the text part: everything after the code field
    bool maSeparator = false;    // a "|" ends a rhyme within the text part
    std::string_view rym;        // the explicit rhyme, before the cut to 10 characters
    std::string_view wers;
};
RozkladWersu RozlozWers(std::string_view linia);

// Decodes one verse line into a record: code table, rhyme split, derived rhyme when none.
void DekodujWers(std::string_view linia, TWersBazy& rekord);
TWersBazy DekodujWers(std::string_view linia);

// The code number that the record is written with: the mask plus 0, 33 or 67.
int KodZapisu(const TWersBazy& rekord);

// Room for the longest line a record can make: three digits, two "|", rhyme, verse, CR LF.
inline constexpr std::size_t MaksDlugoscLiniiZapisu = 3 + 1 + DlugoscRymu + 1 + DlugoscWersu + 2;

// "NN|rym|wers" and CR LF into the buffer; returns the length. Saving writes thousands of
// these, so it builds them without allocating.
std::size_t LiniaWersuZKoncem(const TWersBazy& rekord, char (&bufor)[MaksDlugoscLiniiZapisu]);
std::size_t DlugoscLiniiZapisu(const TWersBazy& rekord);

}  // namespace szlg
