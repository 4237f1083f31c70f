#pragma once

#include "FileError.h"
#include "FileIdentity.h"

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <variant>

namespace szlg {

// A regular file's bytes seen in place, without reading them: only the pages looked at are
// brought in, so that a large file of which little is asked costs little. Not for a file that
// another program may shorten in place, which makes a look past its new end kill the process on
// POSIX; a file that is only ever replaced whole, as AtomicFile does, is safe.
class MappedFile {
public:
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    ~MappedFile();

    std::string_view bytes() const { return {data_, size_}; }
    const FileIdentity& identity() const { return identity_; }

private:
    friend std::variant<MappedFile, FileError> mapFile(const std::filesystem::path& path, std::size_t limit);
    MappedFile(const char* data, std::size_t size, FileIdentity identity);

    const char* data_ = nullptr;
    std::size_t size_ = 0;
    FileIdentity identity_;
};

// Refuses what readFile refuses: anything but a regular file, and one over `limit` bytes
// (FileRead.cpp, beside it).
std::variant<MappedFile, FileError> mapFile(const std::filesystem::path& path, std::size_t limit);

}  // namespace szlg
