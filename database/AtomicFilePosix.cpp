#include "AtomicFile.h"

#include "StatIdentity.h"
#include "TemporaryRegistry.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace szlg {

namespace fs = std::filesystem;

namespace {

using Step = FileError::Step;

constexpr int MaxLinkHops = 40;
constexpr const char* AclAttribute = "system.posix_acl_access";
constexpr std::string_view UserAttributes = "user.";

long rawWriteDefault(int fd, const char* data, std::size_t size)
{
    return ::write(fd, data, size);
}

int syncFolderDefault(int folderFd)
{
    return ::fsync(folderFd);
}

int createUnnamedDefault(int folderFd, unsigned mode)
{
#ifdef O_TMPFILE
    return ::openat(folderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, static_cast<mode_t>(mode));
#else
    (void)folderFd;
    (void)mode;
    errno = EOPNOTSUPP;
    return -1;
#endif
}

// The errors by which a file system says that it has no unnamed files.
bool noUnnamedFiles(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Follows symbolic links to the file that is to be replaced, so that the links themselves stay.
// A loop, or a link that cannot be read, is refused: replacing it would put a file in its place.
std::optional<FileError> resolveLinks(fs::path& path)
{
    for (int hop = 0;; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno == ENOENT)
                return std::nullopt;  // a new file, or one that a link names but does not exist yet
            return errnoError(Step::Open, errno);
        }
        if (!S_ISLNK(st.st_mode))
            return std::nullopt;
        if (hop == MaxLinkHops)
            return errnoError(Step::Open, ELOOP);
        std::error_code error;
        const fs::path link = fs::read_symlink(path, error);
        if (error)
            return errnoError(Step::Open, error.value());
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
}

fs::path folderOf(const fs::path& path)
{
    const fs::path parent = path.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

// One short name per target, the same in every save: a name as long as the file system allows
// can still be saved, and what a killed save leaves is found by the next save of that target.
std::string temporaryNameFor(const fs::path& target)
{
    const std::string name = target.filename().native();
    std::uint64_t hash = 14695981039346656037u;  // FNV-1a
    for (const unsigned char c : name)
        hash = (hash ^ c) * 1099511628211u;
    char temporary[32];
    std::snprintf(temporary, sizeof temporary, ".szlg-%016llx.tmp", static_cast<unsigned long long>(hash));
    return temporary;
}

// Removes what an earlier save of the target left under the temporary name. A save of the same
// target still under way holds a lock on its file and keeps it.
std::optional<FileError> removeLeftover(int folderFd, const std::string& name)
{
    const int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT)
        return std::nullopt;
    if (fd >= 0) {
        const bool inUse = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        ::close(fd);
        if (inUse)
            return errnoError(Step::CreateTemporary, EBUSY);
    }
    if (::unlinkat(folderFd, name.c_str(), 0) != 0 && errno != ENOENT)
        return errnoError(Step::CreateTemporary, errno);
    return std::nullopt;
}

// An extended attribute of the file: empty when it has none or its file system keeps none.
std::optional<FileError> readAttribute(const fs::path& path, const char* name, std::optional<std::string>& value)
{
    for (;;) {
        const ssize_t size = ::getxattr(path.c_str(), name, nullptr, 0);
        if (size < 0)
            return errno == ENODATA || errno == ENOTSUP ? std::nullopt : std::optional(errnoError(Step::Open, errno));
        std::string buffer(static_cast<std::size_t>(size), '\0');
        const ssize_t read = ::getxattr(path.c_str(), name, buffer.data(), buffer.size());
        if (read >= 0) {
            buffer.resize(static_cast<std::size_t>(read));
            value = std::move(buffer);
            return std::nullopt;
        }
        if (errno != ERANGE)  // ERANGE: it grew meanwhile, ask again
            return errnoError(Step::Open, errno);
    }
}

// The names of the file's extended attributes, each ending in '\0'.
std::optional<FileError> attributeNames(const fs::path& path, std::string& names)
{
    for (;;) {
        const ssize_t size = ::listxattr(path.c_str(), nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? std::nullopt : std::optional(errnoError(Step::Open, errno));
        names.assign(static_cast<std::size_t>(size), '\0');
        const ssize_t read = ::listxattr(path.c_str(), names.data(), names.size());
        if (read >= 0) {
            names.resize(static_cast<std::size_t>(read));
            return std::nullopt;
        }
        if (errno != ERANGE)
            return errnoError(Step::Open, errno);
    }
}

// Owner and group where the saver may give them; otherwise the file is the saver's, as after
// any program's save, unless the saver's group would get rights that only the target's group had.
std::optional<FileError> carryOwnership(int fd, const struct stat& target)
{
    if (::fchown(fd, target.st_uid, target.st_gid) == 0)
        return std::nullopt;
    if (::fchown(fd, static_cast<uid_t>(-1), target.st_gid) == 0)
        return std::nullopt;
    const mode_t groupOnly = (target.st_mode & S_IRWXG) & ~((target.st_mode & S_IRWXO) << 3);
    if (groupOnly != 0)
        return errnoError(Step::CreateTemporary, EPERM);
    return std::nullopt;
}

// The access control list whole, and the mode. The list's mask is the mode's group class, so the
// list goes first and the mode, which then changes nothing of it, after: the file ends with
// exactly the target's list. A list inherited from the folder goes when the target has none.
std::optional<FileError> carryRights(int fd, const fs::path& target, mode_t mode)
{
    std::optional<std::string> acl;
    if (auto error = readAttribute(target, AclAttribute, acl))
        return error;
    if (acl) {
        if (::fsetxattr(fd, AclAttribute, acl->data(), acl->size(), 0) != 0)
            return errnoError(Step::CreateTemporary, errno);
    } else if (::fremovexattr(fd, AclAttribute) != 0 && errno != ENODATA && errno != ENOTSUP) {
        return errnoError(Step::CreateTemporary, errno);
    }
    if (::fchmod(fd, mode) != 0)
        return errnoError(Step::CreateTemporary, errno);
    return std::nullopt;
}

// Every user.* attribute: what other programs stored with the file is the file's, too.
std::optional<FileError> carryUserAttributes(int fd, const fs::path& target)
{
    std::string names;
    if (auto error = attributeNames(target, names))
        return error;
    for (std::size_t at = 0; at < names.size();) {
        const std::string name(names.c_str() + at);
        at += name.size() + 1;
        if (!name.starts_with(UserAttributes))
            continue;
        std::optional<std::string> value;
        if (auto error = readAttribute(target, name.c_str(), value))
            return error;
        if (value && ::fsetxattr(fd, name.c_str(), value->data(), value->size(), 0) != 0)
            return errnoError(Step::CreateTemporary, errno);
    }
    return std::nullopt;
}

bool procFdAvailable()
{
    return ::access("/proc/self/fd", X_OK) == 0;
}

// Gives an unnamed file the temporary name; what a killed save left under it goes first.
std::optional<FileError> nameUnnamed(int fd, int folderFd, const std::string& name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0;; ++attempt) {
        if (::linkat(AT_FDCWD, self.c_str(), folderFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return std::nullopt;
        if (errno != EEXIST || attempt > 0)
            return errnoError(Step::Replace, errno);
        if (auto error = removeLeftover(folderFd, name))
            return error;
    }
}

}  // namespace

AtomicFile::AtomicFile(fs::path target, RawWrite rawWrite)
    : AtomicFile(std::move(target), {.write = std::move(rawWrite)})
{
}

AtomicFile::AtomicFile(fs::path target, AtomicFileCalls calls)
    : target_(std::move(target)), rawWrite_(calls.write ? std::move(calls.write) : RawWrite(rawWriteDefault)),
      syncFolder_(calls.syncFolder ? std::move(calls.syncFolder) : syncFolderDefault),
      createUnnamed_(calls.createUnnamed ? std::move(calls.createUnnamed) : createUnnamedDefault)
{
}

AtomicFile::~AtomicFile()
{
    discard();
    if (folderFd_ >= 0)
        ::close(folderFd_);
}

std::optional<FileError> AtomicFile::fail(const FileError& error)
{
    discard();
    error_ = error;
    return error_;
}

std::optional<FileError> AtomicFile::open()
{
    resolvedTarget_ = target_;
    if (const auto error = resolveLinks(resolvedTarget_))
        return fail(*error);
    folderFd_ = ::open(folderOf(resolvedTarget_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0)
        return fail(errnoError(Step::CreateTemporary, errno));

    const std::string name = resolvedTarget_.filename().native();
    if (name.empty() || name == "." || name == "..")
        return fail(errnoError(Step::Open, EISDIR));
    struct stat st {};
    if (::fstatat(folderFd_, name.c_str(), &st, 0) == 0) {
        if (S_ISDIR(st.st_mode))
            return fail(errnoError(Step::Open, EISDIR));
        if (!S_ISREG(st.st_mode))
            return fail(fileProblem(Step::Open, FileError::Reason::NotRegularFile));
        if (::faccessat(folderFd_, name.c_str(), W_OK, 0) != 0)
            return fail(errnoError(Step::Open, errno));
        targetIdentity_ = identityFrom(st);
    } else if (errno != ENOENT) {
        return fail(errnoError(Step::Open, errno));
    }

    // A file in an existing one's place is the saver's alone until it has that one's rights; a
    // new file gets the rights that any program's new file gets here.
    if (const auto error = createTemporary(targetIdentity_ ? 0600 : 0666))
        return fail(*error);
    if (targetIdentity_) {
        if (auto error = carryOwnership(fd_, st))
            return fail(*error);
        if (auto error = carryRights(fd_, resolvedTarget_, st.st_mode & 07777))
            return fail(*error);
        if (auto error = carryUserAttributes(fd_, resolvedTarget_))
            return fail(*error);
    }
    return std::nullopt;
}

std::optional<FileError> AtomicFile::createTemporary(unsigned mode)
{
    const std::string temporary = temporaryNameFor(resolvedTarget_);
    if (const auto error = removeLeftover(folderFd_, temporary))
        return error;
    // Without /proc an unnamed file could not be given its name at the end.
    if (procFdAvailable()) {
        fd_ = createUnnamed_(folderFd_, mode);
        if (fd_ < 0 && !noUnnamedFiles(errno))
            return errnoError(Step::CreateTemporary, errno);
    }
    unnamed_ = fd_ >= 0;
    if (!unnamed_) {
        fd_ = ::openat(folderFd_, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                       static_cast<mode_t>(mode));
        if (fd_ < 0)
            return errnoError(Step::CreateTemporary, errno);
        temporary_ = temporary;
        registered_ = registerTemporary(folderFd_, temporary);
    }
    (void)::flock(fd_, LOCK_EX | LOCK_NB);  // tells a save of the same target that this one runs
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
            error_ = errnoError(Step::Write, n < 0 ? errno : ENOSPC);
    }
}

std::optional<FileError> AtomicFile::finish()
{
    if (finished_)
        return std::nullopt;
    if (!error_ && fd_ < 0)
        error_ = errnoError(Step::CreateTemporary, EBADF);
    if (error_)
        return fail(*error_);
    if (::fsync(fd_) != 0)
        return fail(errnoError(Step::Sync, errno));
    finished_ = true;
    return std::nullopt;
}

std::optional<FileError> AtomicFile::commit()
{
    if (const auto error = finish())
        return error;
    const std::string temporary = temporaryNameFor(resolvedTarget_);
    if (unnamed_) {
        // Named only now, and only for the moment until the rename.
        if (const auto error = nameUnnamed(fd_, folderFd_, temporary))
            return fail(*error);
        temporary_ = temporary;
        registered_ = registerTemporary(folderFd_, temporary);
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return fail(errnoError(Step::Close, errno));
    if (::renameat(folderFd_, temporary.c_str(), folderFd_, resolvedTarget_.filename().c_str()) != 0)
        return fail(errnoError(Step::Replace, errno));
    temporary_.clear();
    unregisterTemporary(registered_);
    registered_ = -1;
    if (syncFolder_(folderFd_) != 0)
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
        ::unlinkat(folderFd_, temporary_.c_str(), 0);
        temporary_.clear();
    }
    unregisterTemporary(registered_);
    registered_ = -1;
}

}  // namespace szlg
