#pragma once

#include "FileError.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace szlg {

// The user's own words, which the editor's menu adds to the dictionary: a UTF-8 file of one
// word a line, "slowa.txt" in the editor's configuration folder, where Qt's
// QStandardPaths::AppConfigLocation puts it ($XDG_CONFIG_HOME or ~/.config, then
// "szlg-editor"; %LOCALAPPDATA%\szlg-editor on Windows), so that szlg finds it without Qt.
std::filesystem::path miejsceListySlow();

// Why a word list was not taken: the file could not be read, or a line is no UTF-8 text.
struct TBladListySlow {
    std::optional<FileError> plik;
    std::size_t linia = 0;  // the first damaged line, when the file was read
};

// The list's words in Windows-1250, as the verses hold them; words that the code page cannot
// store, which no verse can hold, are left out. A list that does not exist is empty.
std::variant<std::vector<std::string>, TBladListySlow> czytajListeSlow(const std::filesystem::path& plik);

// Writes the whole list anew through the safe save, making its folder first when needed.
std::optional<FileError> zapiszListeSlow(const std::filesystem::path& plik, const std::vector<std::string>& slowa);

}  // namespace szlg
