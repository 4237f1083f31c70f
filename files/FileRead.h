#pragma once

#include "FileError.h"
#include "FileIdentity.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>

namespace szlg {

// Reads the low-level bytes; returns how many were read (0 at the end), or -1 with errno set.
// Tests pass one that is slow or changes the file meanwhile.
using RawRead = std::function<long(int fd, char* data, std::size_t size)>;

struct FileContents {
    std::string bytes;
    FileIdentity identity;  // of the file as it was read
};

// Reads a regular file whole through one descriptor, refusing anything else at once, a file
// over `limit` bytes, and a file that changed while it was read.
std::variant<FileContents, FileError> readFile(const std::filesystem::path& path, std::size_t limit,
                                               const RawRead& rawRead = {});

}  // namespace szlg
