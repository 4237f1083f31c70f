#pragma once

#include "FileError.h"
#include "FileIdentity.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace szlg {

namespace platform {
class Save;
}

// Writes the low-level bytes; returns how many were written, or -1 with errno set. Tests pass
// one that fails part way or is slow.
using RawWrite = std::function<long(int fd, const char* data, std::size_t size)>;

// The system calls of a save that tests replace, each returning -1 with errno set on failure:
// a write that fails part way or is slow, a flush of the new contents or of the folder that
// fails or is counted, and the creation of an unnamed file in the folder, to stand for a file
// system that has none. The folder's calls are POSIX ones; Windows flushes the replaced file.
// The rename that puts the new file in the target's place is one of them, for a test that holds
// a save there. beforeAttributes runs (on POSIX) just before the target's attributes are read,
// for a test that changes the target at that moment; examinedFile (POSIX) may change the device
// and inode that the target's own descriptor reports, for a test that stands another file there
// (one on another device with the same inode, which no test can make for real).
struct AtomicFileCalls {
    RawWrite write{};
    std::function<int(int fd)> syncFile{};
    std::function<int(int folderFd)> syncFolder{};
    std::function<int(int folderFd, unsigned mode)> createUnnamed{};
    std::function<int(int folderFd, const char* from, const char* to)> rename{};
    std::function<void()> beforeAttributes{};
    std::function<void(std::uint64_t& device, std::uint64_t& inode)> examinedFile{};
};

// Replaces a file without ever leaving it half written: the new contents go to a temporary
// file beside the target, which is flushed to disk and closed, and only then put in the
// target's place; the folder is flushed after that, so that the replacement outlasts a power
// cut. The temporary file is nobody else's until it has the target's owner, group, rights and
// extended attributes, all before its first byte; where the system allows, it has no name
// until the moment it replaces the target. A symbolic link is written through, except another
// user's link in a sticky folder open to everyone, which is refused; a hard link is not: the
// target's name gets the new file, its other names keep the old one. Until commit() succeeds
// the target is untouched, and a failure or destruction before that removes the temporary
// file; what a killed save leaves, the next save of the target removes. One save of a target
// runs at a time: from before its temporary file exists until the folder flush it holds the
// target's lock, and another is refused as busy (Reason::SaveRunning).
class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path target, RawWrite rawWrite = {});
    AtomicFile(std::filesystem::path target, AtomicFileCalls calls);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Checks that the target may be replaced and creates the temporary file.
    std::optional<FileError> open();

    // The file that open() found at the target (through links), if there was one.
    const std::optional<FileIdentity>& targetIdentity() const;
    // The file that commit() put in the target's place, read through the save's own handle on
    // it; nothing before the replacement (a failed folder flush comes after it).
    const std::optional<FileIdentity>& writtenIdentity() const;
    // The file that a commit replaces: the target, or the file its links lead to.
    const std::filesystem::path& resolvedTarget() const;

    // Writes the bytes at once; the first failure is kept and reported by finish() or commit().
    void write(std::string_view bytes);

    // The temporary file complete on disk.
    std::optional<FileError> finish();

    // finish(), then the temporary file closed, in the target's place and the folder flushed.
    std::optional<FileError> commit();

private:
    std::optional<FileError> fail(const FileError& error);

    std::filesystem::path target_;
    std::unique_ptr<platform::Save> save_;
    bool finished_ = false;
    std::optional<FileError> error_;
};

}  // namespace szlg
