#pragma once

#include "AtomicFile.h"
#include "FileError.h"
#include "FileIdentity.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// The system calls behind the file layer, one implementation per platform (PlatformPosix.cpp,
// PlatformWindows.cpp). Which steps come in which order, and what a failure at each leaves
// behind, is decided above them, once, in FileRead.cpp and AtomicFile.cpp.
namespace szlg::platform {

// --- Reading ---

struct FileState {
    FileIdentity identity;
    bool directory = false;
    bool regular = false;  // a file of bytes on a disk, not a FIFO, device or socket
};

// Opens the file for reading without waiting for anything (a FIFO would wait for a writer, a
// device such as "con" for the keyboard); -1 with the reason in error.
int openForReading(const std::filesystem::path& path, FileError& error);
std::optional<FileError> stateOf(int fd, FileState& state, FileError::Step step);
// The open's "do not wait" undone, for a file that is known to be regular.
std::optional<FileError> readyForReading(int fd);
long readSome(int fd, char* data, std::size_t size);
// After a read returned -1: why, or nothing when the read is to be tried again.
std::optional<FileError> readFailure();
void closeFile(int fd);
// Makes the buffer hold `room` bytes from the returned offset on, placed where the system
// copies into it fastest.
std::size_t placeRead(std::string& buffer, std::size_t room);

// A read-only view of the file's first `size` bytes (more than none), or nullptr with the
// reason in error; unmapped with its size.
const char* mapForReading(int fd, std::size_t size, FileError& error);
void unmap(const char* data, std::size_t size);

// --- Saving ---

// One save's hold on the system: the target as examined, the temporary file, and whatever the
// platform keeps open until the replacement is on disk.
class Save {
public:
    explicit Save(AtomicFileCalls calls);
    ~Save();
    Save(const Save&) = delete;
    Save& operator=(const Save&) = delete;

    // Finds the file that the save replaces (through links) and checks that it may be replaced.
    std::optional<FileError> examine(const std::filesystem::path& target);
    const std::filesystem::path& resolved() const;
    const std::optional<FileIdentity>& identity() const;
    // The file that replace() put in the target's place, as the save's own handle on it tells.
    const std::optional<FileIdentity>& written() const;

    // The temporary file beside the target, with the target's owner, rights and attributes
    // before its first byte.
    std::optional<FileError> createTemporary();
    // Part of the bytes, through the write that the calls name: how many, or -1.
    long write(const char* data, std::size_t size);
    // After a write returned n <= 0: why, or nothing when it is to be tried again.
    std::optional<FileError> writeFailure(long n);
    // The temporary file's contents on disk.
    std::optional<FileError> flush();
    // The temporary file closed and in the target's place.
    std::optional<FileError> replace();
    // The replacement itself on disk.
    std::optional<FileError> flushReplacement();
    // Lets go of everything the save holds; a temporary file that did not replace the target
    // is removed.
    void end();

    struct State;  // the platform's own

private:
    std::unique_ptr<State> state_;
};

}  // namespace szlg::platform
