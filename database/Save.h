#pragma once

#include "AtomicFile.h"
#include "VerseTable.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace szlg {

// Why a save did not happen. The old file is then exactly as it was.
struct BladZapisu {
    enum class Rodzaj {
        WersyNieDoZapisu,  // verses whose line would read back as something else (pozycje)
        ZaDuzyPlik,        // the file would be larger than a load accepts
        Plik,              // the file layer failed (plik says at which step and why)
    };
    Rodzaj rodzaj;
    std::vector<int> pozycje;  // positions of the offending verses, all of them
    FileError plik{FileError::Step::Write, 0};
};

// Called with each verse's position as it is written.
using PostepZapisu = std::function<void(int pozycja)>;

// Positions of the verses that cannot be written as they stand: their line would be longer
// than a verse line may be (with the rhyme that a load derives where the rhyme is empty), or a
// verse or rhyme holds a line or data end (or the rhyme a "|").
std::vector<int> WersyNieDoZapisu(const TBazaWersow& baza);

// The written form: header lines, then one line per verse, each ending CR LF.
std::string ZapisBazy(const TBazaWersow& baza);

// Writes the table to a file safely: checks every verse first, then replaces the file whole
// or not at all. The table itself is not changed; clearing Zmieniona is the caller's.
std::optional<BladZapisu> ZapiszBaze(const TBazaWersow& baza, const std::string& sciezka,
                                     const PostepZapisu& postep = {}, RawWrite rawWrite = {});

}  // namespace szlg
