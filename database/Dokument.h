#pragma once

#include "FileIdentity.h"
#include "VerseTable.h"

#include <filesystem>
#include <optional>
#include <string>

namespace szlg {

// A database as an editor holds it: the table, the file it belongs to, and whether the table
// differs from what that file held when it was last loaded or saved.
struct TDokument {
    TBazaWersow baza{};
    std::filesystem::path NazwaPliku{};  // empty for a database not saved yet
    // The file as last loaded or saved, to notice another program's changes before a save.
    std::optional<FileIdentity> Plik{};
    // A digest of the bytes last loaded or saved: a file whose times alone changed still holds them.
    std::string skrotBajtow{};
    bool Zmieniona = false;
};

}  // namespace szlg
