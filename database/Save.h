#pragma once

#include "AtomicFile.h"
#include "FileError.h"
#include "FileIdentity.h"
#include "VerseTable.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace szlg {

// Why a save did not happen. The old file is then exactly as it was.
struct BladZapisu {
    enum class Rodzaj {
        WersyNieDoZapisu,  // verses that no line reads back as (pozycje)
        ZaDuzyPlik,        // the file would be larger than a load accepts
        Plik,              // the file layer failed (plik says at which step and why)
        Porzucony,         // the file changed on disk meanwhile and the user kept it
    };
    Rodzaj rodzaj;
    std::vector<int> pozycje;  // positions of the offending verses, all of them
    FileError plik{};
};

// Called as the file is written, with the position of the last verse whose line is now
// whole in the file; the last call comes with the last verse, before the file is flushed.
using PostepZapisu = std::function<void(int pozycja)>;

struct OpcjeZapisu {
    PostepZapisu postep{};
    AtomicFileCalls wywolania{};  // the save's system calls, for tests
    // The file as it was last loaded or saved. When another program has changed, replaced or
    // removed it since, zastapicZmieniony is asked, once before writing and once more before
    // the replacement if it changed again meanwhile; false keeps the file and writes nothing.
    std::optional<FileIdentity> znanyPlik{};
    std::function<bool()> zastapicZmieniony{};
    // Given the file that the save put in the target's place, as the save's own handle on it
    // tells, once it is there (also when the folder flush after that failed).
    std::optional<FileIdentity>* zapisanyPlik = nullptr;
    // Given the bytes written, at the same time, so that a caller need not make them again.
    std::function<void(std::string_view)> zapisaneBajty{};
};

// The written form in memory, made in one pass over the table: header lines, then one line
// per verse, each ending CR LF, and the positions of the verses that cannot be written (while
// there are any, the bytes are no file to write).
struct TZapis {
    std::string bajty;
    std::vector<std::size_t> konceWersow;  // where each verse's line ends in bajty
    std::vector<int> nieDoZapisu;          // in rising order
};
TZapis ZapisBazy(const TBazaWersow& baza);

// What the editor's commit stores of a record that was shown and left untouched: the genre
// boxes cannot show a mask above 31, so such a mask comes back as 31.
TWersBazy ZatwierdzonyBezZmian(const TWersBazy& rekord);

// What opening a database in the editor and saving it at once does to its table: the first
// verse is on screen and is committed by the save.
void ZatwierdzPierwszyWers(TBazaWersow& baza);

// Writes the table to a file safely: checks every verse first, then replaces the file whole
// or not at all. The table itself is not changed.
std::optional<BladZapisu> ZapiszBaze(const TBazaWersow& baza, const std::filesystem::path& sciezka,
                                     const OpcjeZapisu& opcje = {});

}  // namespace szlg
