#pragma once

#include "FileError.h"
#include "FileIdentity.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace szlg {

// Writes the low-level bytes; returns how many were written, or -1 with errno set. Tests pass
// one that fails part way or is slow.
using RawWrite = std::function<long(int fd, const char* data, std::size_t size)>;

// Replaces a file without ever leaving it half written: the new contents go to a temporary
// file beside the target, which is flushed to disk and closed, and only then put in the
// target's place; the folder is flushed after that, so that the replacement outlasts a power
// cut. The target's rights are the new file's from its first byte on; a symbolic link is
// written through. Until commit() succeeds the target is untouched, and a failure or
// destruction before that removes the temporary file.
class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path target, RawWrite rawWrite = {});
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Checks that the target may be replaced and creates the temporary file.
    std::optional<FileError> open();

    // The file that open() found at the target (through links), if there was one.
    const std::optional<FileIdentity>& targetIdentity() const { return targetIdentity_; }
    // The file that a commit replaces: the target, or the file its links lead to.
    const std::filesystem::path& resolvedTarget() const { return resolvedTarget_; }

    // Writes the bytes at once; the first failure is kept and reported by finish() or commit().
    void write(std::string_view bytes);

    // The temporary file complete on disk and closed.
    std::optional<FileError> finish();

    // finish(), then the temporary file in the target's place and the folder flushed.
    std::optional<FileError> commit();

private:
    std::optional<FileError> fail(const FileError& error);
    void discard();

    std::filesystem::path target_;
    RawWrite rawWrite_;
    std::filesystem::path resolvedTarget_;
    std::optional<FileIdentity> targetIdentity_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    bool finished_ = false;
    unsigned targetMode_ = 0;
    long targetOwner_ = -1;
    long targetGroup_ = -1;
    std::optional<FileError> error_;
};

}  // namespace szlg
