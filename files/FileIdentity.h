#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace szlg {

// Which file stands at a path, and in which state: another program's save gives a different
// identity even when the path stays the same.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;  // the file index on Windows
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds
    // Nanoseconds, too: moved by every write and by every change of name or rights, and not
    // settable by programs, so a rewrite with its modification time put back still shows.
    std::int64_t changed = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file that the path names, through symbolic links; nothing when there is none.
std::optional<FileIdentity> identityOf(const std::filesystem::path& path);

}  // namespace szlg
