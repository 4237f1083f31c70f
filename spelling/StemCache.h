#pragma once

#include "LetterCase.h"
#include "StemTable.h"

#include <filesystem>
#include <optional>

namespace szlg {

// Where the stem tables built from word files are kept between runs: the editor's cache folder,
// where Qt's QStandardPaths::CacheLocation puts it ($XDG_CACHE_HOME or ~/.cache, then
// "szlg-editor"; %LOCALAPPDATA%\szlg-editor\cache on Windows), shared with szlg. Nothing when
// the environment names no such place.
std::optional<std::filesystem::path> folderPamieciSlownikow();

// How a kept table is taken: seen where it lies, which costs only the pages a lookup touches, or
// copied, for a program that runs for hours while another might shorten the kept file in place.
enum class TOdczytTematow { Widok, Kopia };

// The stem table of a word file: the one kept in `folder` when it was built from the file as it
// stands now (the same file, size and times), else built anew and kept there for the next run.
// A folder that cannot keep it costs only the time; nothing when the word file cannot be read or
// holds more than words and flags. Without a folder, nothing is kept.
std::optional<TTematy> tematySlownika(const std::filesystem::path& dic,
                                      const std::optional<std::filesystem::path>& folder, TOdczytTematow odczyt,
                                      const TWielkoscLiter& wielkosc);

}  // namespace szlg
