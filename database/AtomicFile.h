#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace szlg {

// What went wrong while replacing a file, and the system's error number.
struct FileError {
    enum class Step {
        TargetIsDirectory,
        TargetNotRegularFile,
        TargetNotWritable,
        CreateTemporary,
        Write,
        Sync,
        Close,
        Rename,
    };
    Step step;
    int systemError = 0;
};

// Writes the low-level bytes; returns how many were written, or -1 with errno set. Tests pass
// one that fails part way.
using RawWrite = std::function<long(int fd, const char* data, std::size_t size)>;

// Replaces a file without ever leaving it half written: the new contents go to a temporary
// file beside the target, which is flushed to disk and closed, and only then renamed over the
// target. The target keeps its permission bits (and its owner where the process may set it);
// a symbolic link is written through. Until commit() succeeds the target is untouched, and a
// failure or destruction before that removes the temporary file.
class AtomicFile {
public:
    explicit AtomicFile(std::string target, RawWrite rawWrite = {});
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Checks that the target may be replaced and creates the temporary file.
    std::optional<FileError> open();

    // Buffered; the first failure is kept and reported by commit().
    void write(std::string_view bytes);

    std::optional<FileError> commit();

private:
    std::optional<FileError> fail(FileError::Step step, int systemError);
    void discard();
    void flushBuffer();
    void writeAll(std::string_view bytes);
    std::optional<FileError> keepModeAndOwner();

    std::string target_;
    RawWrite rawWrite_;
    std::string resolvedTarget_;  // the file a symbolic link points to, or the target itself
    std::string temporary_;
    int fd_ = -1;
    bool targetExists_ = false;
    unsigned targetMode_ = 0;
    long targetOwner_ = -1;
    long targetGroup_ = -1;
    std::string buffer_;
    std::optional<FileError> error_;
};

}  // namespace szlg
