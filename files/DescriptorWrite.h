#pragma once

#include "FileError.h"

#include <cstddef>
#include <optional>

namespace szlg {

// Writes all the bytes to a descriptor that the program was given open (standard output),
// through the platform's own call, an interrupted write tried again; on failure, why, as the
// file layer names every error.
// A Windows console takes text, not bytes: the UTF-8 bytes go to it as the UTF-16 text that it
// shows in any code page.
std::optional<FileError> writeAllTo(int fd, const char* data, std::size_t size);

// Whether the descriptor is a Windows console; never elsewhere.
bool isConsole(int fd);

}  // namespace szlg
