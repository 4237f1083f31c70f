#pragma once

#include "FileError.h"

#include <cstddef>
#include <optional>

namespace szlg {

// Writes all the bytes to a descriptor that the program was given open (standard output),
// through the platform's own call, an interrupted write tried again; on failure, why, as the
// file layer names every error.
std::optional<FileError> writeAllTo(int fd, const char* data, std::size_t size);

}  // namespace szlg
