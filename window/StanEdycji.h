#pragma once

#include "FileIdentity.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// What the window keeps around the open database: where the user stands in it, whether the
// table holds unsaved changes, and which file it belongs to.
struct TStanEdycji {
    int Pozycja = 1;  // the record on screen, from 1
    bool Zmieniona = false;
    std::uint8_t PoprzedniOdbiorca = 0;  // the record's audience and mask just before a commit
    std::uint8_t PoprzedniKod = 0;
    std::filesystem::path NazwaPliku;
    std::string Flagi;  // the genre boxes of the record on screen, as '0' and '1'
    // The file as last loaded or saved, to notice another program's changes before a save.
    std::optional<szlg::FileIdentity> Plik;
};
