/*
 * Replaces a file by writing a temporary one in the same folder and renaming it over the target.
 * The calls go open(), any number of write(), then commit(), which flushes, carries over mode and
 * owner, syncs, closes and renames. A failed write is kept in error_, turns later writes into
 * no-ops and comes back from commit(). Failures that open() and commit() report pass through
 * fail(), which removes the temporary file; the destructor does the same for a save that was never
 * committed.
 */
#include "AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/types.h>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace szlg {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr int kMaxLinkHops = 40;

// Low-level calls, the only lines that differ between POSIX and Windows.
#ifdef _WIN32
using StatBuffer = struct _stat64;
int statPath(const std::string& p, StatBuffer& st) { return _stat64(p.c_str(), &st); }
int openExclusive(const std::string& p) { return _open(p.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE); }
int openForWriteTest(const std::string& p) { return _open(p.c_str(), _O_WRONLY | _O_BINARY); }
long rawWriteDefault(int fd, const char* data, std::size_t size) { return _write(fd, data, static_cast<unsigned>(size)); }
int syncFile(int fd) { return _commit(fd); }
int closeFile(int fd) { return _close(fd); }
// MoveFileExA reports its error through GetLastError, but commit() reads errno, so any failure
// here becomes EACCES.
int replaceFile(const std::string& from, const std::string& to)
{
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    errno = EACCES;
    return -1;
}
int processId() { return _getpid(); }
bool isSymlink(const std::string&) { return false; }
bool isDirectory(const StatBuffer& st) { return (st.st_mode & _S_IFDIR) != 0; }
bool isRegular(const StatBuffer& st) { return (st.st_mode & _S_IFREG) != 0; }
#else
using StatBuffer = struct stat;
int statPath(const std::string& p, StatBuffer& st) { return ::stat(p.c_str(), &st); }
int openExclusive(const std::string& p) { return ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); }
// Neither O_CREAT nor O_TRUNC is given: the probe must leave the target's contents alone.
int openForWriteTest(const std::string& p) { return ::open(p.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK); }
long rawWriteDefault(int fd, const char* data, std::size_t size) { return ::write(fd, data, size); }
int syncFile(int fd) { return ::fsync(fd); }
int closeFile(int fd) { return ::close(fd); }
int replaceFile(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()); }
int processId() { return static_cast<int>(::getpid()); }
// lstat looks at the link itself, where stat would follow it. A path that does not exist counts as
// no link, which ends the walk in resolveLinks().
bool isSymlink(const std::string& p)
{
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}
bool isDirectory(const StatBuffer& st) { return S_ISDIR(st.st_mode); }
bool isRegular(const StatBuffer& st) { return S_ISREG(st.st_mode); }
#endif

// Follows symbolic links to the file that is to be replaced, so that the link itself stays.
std::string resolveLinks(std::string path)
{
    for (int hop = 0; hop < kMaxLinkHops && isSymlink(path); ++hop) {
        std::error_code error;
        const fs::path link = fs::read_symlink(path, error);
        if (error)
            break;
        // A relative link counts from the folder that holds it: /a/b/link pointing to ../c becomes
        // /a/b/../c.
        path = (link.is_absolute() ? link : fs::path(path).parent_path() / link).string();
    }
    return path;
}

std::string folderOf(const std::string& path)
{
    const fs::path parent = fs::path(path).parent_path();
    // A bare file name has no parent path and means the current folder.
    return parent.empty() ? std::string(".") : parent.string();
}

}  // namespace

AtomicFile::AtomicFile(std::string target, RawWrite rawWrite)
    : target_(std::move(target)), rawWrite_(rawWrite ? std::move(rawWrite) : RawWrite(rawWriteDefault))
{
}

AtomicFile::~AtomicFile() { discard(); }

// Callers pass errno by value, so the close and remove in discard() cannot overwrite the error
// that is reported.
std::optional<FileError> AtomicFile::fail(FileError::Step step, int systemError)
{
    discard();
    error_ = FileError{step, systemError};
    return error_;
}

std::optional<FileError> AtomicFile::open()
{
    resolvedTarget_ = resolveLinks(target_);
    StatBuffer st{};
    if (statPath(resolvedTarget_, st) == 0) {
        if (isDirectory(st))
            return fail(FileError::Step::TargetIsDirectory, EISDIR);
        if (!isRegular(st))
            return fail(FileError::Step::TargetNotRegularFile, 0);
        // A rename needs rights to the folder, not to the file, so without this probe a read-only
        // target would be replaced.
        const int probe = openForWriteTest(resolvedTarget_);
        if (probe < 0)
            return fail(FileError::Step::TargetNotWritable, errno);
        closeFile(probe);
        targetExists_ = true;
        targetMode_ = static_cast<unsigned>(st.st_mode) & 07777u;
        targetOwner_ = static_cast<long>(st.st_uid);
        targetGroup_ = static_cast<long>(st.st_gid);
    }

    const std::string folder = folderOf(resolvedTarget_);
    const std::string name = fs::path(resolvedTarget_).filename().string();
    // For list.txt in process 4242 the first name tried is .list.txt.tmp-4242-0. O_EXCL makes a
    // taken name fail with EEXIST, and only that error leads to the next number.
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temporary_ = (fs::path(folder) / ("." + name + ".tmp-" + std::to_string(processId()) + "-"
                                          + std::to_string(attempt)))
                         .string();
        fd_ = openExclusive(temporary_);
        if (fd_ < 0 && errno != EEXIST) {
            const int error = errno;
            // The name must be forgotten before fail(), or discard() would delete a file that this
            // object did not create.
            temporary_.clear();
            return fail(FileError::Step::CreateTemporary, error);
        }
    }
    if (fd_ < 0) {
        temporary_.clear();
        return fail(FileError::Step::CreateTemporary, EEXIST);
    }
    buffer_.reserve(kBufferSize);
    return std::nullopt;
}

void AtomicFile::write(std::string_view bytes)
{
    if (error_ || fd_ < 0)
        return;
    // Large blocks skip the copy, but only while nothing is buffered, or they would overtake
    // earlier bytes. With 10000 bytes waiting, another 60000 are appended and all 70000 go out
    // together.
    if (buffer_.empty() && bytes.size() >= kBufferSize) {
        writeAll(bytes);
        return;
    }
    buffer_.append(bytes);
    if (buffer_.size() >= kBufferSize)
        flushBuffer();
}

void AtomicFile::flushBuffer()
{
    writeAll(buffer_);
    buffer_.clear();
}

// A write may take only part: if 60 of 100 bytes go out, the next call gets the other 40. An
// interrupted call is repeated. A result of 0 sets no errno, so it is recorded as ENOSPC, which
// also keeps the loop from spinning.
void AtomicFile::writeAll(std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size() && !error_) {
        const long n = rawWrite_(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            error_ = FileError{FileError::Step::Write, n < 0 ? errno : ENOSPC};
    }
}

std::optional<FileError> AtomicFile::keepModeAndOwner()
{
#ifndef _WIN32
    if (!targetExists_)
        return std::nullopt;
    // Only someone allowed to give files away may keep another owner; for everyone else the
    // new file is theirs, as it would be after any editor's save.
    if (::fchown(fd_, static_cast<uid_t>(targetOwner_), static_cast<gid_t>(targetGroup_)) != 0)
        (void)::fchown(fd_, static_cast<uid_t>(-1), static_cast<gid_t>(targetGroup_));
    // The mode comes after the owner because changing the owner can clear the set-user-ID and
    // set-group-ID bits. It also restores rights that the umask took away at creation.
    if (::fchmod(fd_, static_cast<mode_t>(targetMode_)) != 0)
        return FileError{FileError::Step::Write, errno};
#endif
    return std::nullopt;
}

std::optional<FileError> AtomicFile::commit()
{
    // Reached when open() was not called, and by a second commit() after a successful one.
    if (!error_ && fd_ < 0)
        error_ = FileError{FileError::Step::CreateTemporary, EBADF};
    if (error_)
        return fail(error_->step, error_->systemError);
    flushBuffer();
    if (error_)
        return fail(error_->step, error_->systemError);
    if (auto error = keepModeAndOwner())
        return fail(error->step, error->systemError);
    // The data must be on disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    if (syncFile(fd_) != 0)
        return fail(FileError::Step::Sync, errno);
    const int fd = fd_;
    // Cleared before the close, so that discard() cannot close the same number again if closing
    // fails.
    fd_ = -1;
    if (closeFile(fd) != 0)
        return fail(FileError::Step::Close, errno);
    if (replaceFile(temporary_, resolvedTarget_) != 0)
        return fail(FileError::Step::Rename, errno);
    // The temporary name is now gone; forgetting it keeps the destructor from removing anything
    // under it.
    temporary_.clear();
    return std::nullopt;
}

// Can run repeatedly, since each resource is reset once released. The file is closed first because
// Windows does not normally remove one that is open. error_ is left as it is.
void AtomicFile::discard()
{
    if (fd_ >= 0) {
        closeFile(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        std::remove(temporary_.c_str());
        temporary_.clear();
    }
    buffer_.clear();
}

}  // namespace szlg
