#include "AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace szlg {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinkHops = 40;

long rawWriteDefault(int fd, const char* data, std::size_t size) { return ::write(fd, data, size); }

bool isSymlink(const fs::path& p)
{
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Follows symbolic links to the file that is to be replaced, so that the link itself stays.
fs::path resolveLinks(fs::path path)
{
    for (int hop = 0; hop < kMaxLinkHops && isSymlink(path); ++hop) {
        std::error_code error;
        const fs::path link = fs::read_symlink(path, error);
        if (error)
            break;
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    return path;
}

fs::path folderOf(const fs::path& path)
{
    const fs::path parent = path.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

int syncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    errno = error;
    return result;
}

}  // namespace

AtomicFile::AtomicFile(fs::path target, RawWrite rawWrite)
    : target_(std::move(target)), rawWrite_(rawWrite ? std::move(rawWrite) : RawWrite(rawWriteDefault))
{
}

AtomicFile::~AtomicFile() { discard(); }

std::optional<FileError> AtomicFile::fail(const FileError& error)
{
    discard();
    error_ = error;
    return error_;
}

std::optional<FileError> AtomicFile::open()
{
    using Step = FileError::Step;
    resolvedTarget_ = resolveLinks(target_);
    struct stat st {};
    if (::stat(resolvedTarget_.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return fail(errnoError(Step::Open, EISDIR));
        if (!S_ISREG(st.st_mode))
            return fail(fileProblem(Step::Open, FileError::Reason::NotRegularFile));
        if (::access(resolvedTarget_.c_str(), W_OK) != 0)
            return fail(errnoError(Step::Open, errno));
        targetIdentity_ = identityOf(resolvedTarget_);
        targetMode_ = static_cast<unsigned>(st.st_mode) & 07777u;
        targetOwner_ = static_cast<long>(st.st_uid);
        targetGroup_ = static_cast<long>(st.st_gid);
    }

    const fs::path folder = folderOf(resolvedTarget_);
    const std::string name = resolvedTarget_.filename().string();
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temporary_ = folder / ("." + name + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt));
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd_ < 0 && errno != EEXIST) {
            const int error = errno;
            temporary_.clear();
            return fail(errnoError(Step::CreateTemporary, error));
        }
    }
    if (fd_ < 0) {
        temporary_.clear();
        return fail(errnoError(Step::CreateTemporary, EEXIST));
    }
    if (targetIdentity_) {
        // Only someone allowed to give files away may keep another owner; for everyone else the
        // new file is theirs, as it would be after any editor's save.
        if (::fchown(fd_, static_cast<uid_t>(targetOwner_), static_cast<gid_t>(targetGroup_)) != 0)
            (void)::fchown(fd_, static_cast<uid_t>(-1), static_cast<gid_t>(targetGroup_));
        if (::fchmod(fd_, static_cast<mode_t>(targetMode_)) != 0)
            return fail(errnoError(Step::CreateTemporary, errno));
    }
    return std::nullopt;
}

void AtomicFile::write(std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size() && !error_ && fd_ >= 0) {
        const long n = rawWrite_(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            error_ = errnoError(FileError::Step::Write, n < 0 ? errno : ENOSPC);
    }
}

std::optional<FileError> AtomicFile::finish()
{
    using Step = FileError::Step;
    if (finished_)
        return std::nullopt;
    if (!error_ && fd_ < 0)
        error_ = errnoError(Step::CreateTemporary, EBADF);
    if (error_)
        return fail(*error_);
    if (::fsync(fd_) != 0)
        return fail(errnoError(Step::Sync, errno));
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return fail(errnoError(Step::Close, errno));
    finished_ = true;
    return std::nullopt;
}

std::optional<FileError> AtomicFile::commit()
{
    using Step = FileError::Step;
    if (const auto error = finish())
        return error;
    if (std::rename(temporary_.c_str(), resolvedTarget_.c_str()) != 0)
        return fail(errnoError(Step::Replace, errno));
    temporary_.clear();
    if (syncFolder(folderOf(resolvedTarget_)) != 0)
        return fail(errnoError(Step::SyncFolder, errno));
    return std::nullopt;
}

void AtomicFile::discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

}  // namespace szlg
