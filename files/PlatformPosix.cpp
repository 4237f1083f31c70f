#include "Platform.h"

#include "TemporaryRegistry.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace szlg {

namespace fs = std::filesystem;

namespace {

using Step = FileError::Step;

// The identity of a file from what stat() said of it.
FileIdentity identityFrom(const struct stat& st)
{
    constexpr std::int64_t Second = 1'000'000'000;
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::uint64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * Second + st.st_mtim.tv_nsec,
            static_cast<std::int64_t>(st.st_ctim.tv_sec) * Second + st.st_ctim.tv_nsec};
}

constexpr std::uintptr_t PageSize = 4096;

std::uintptr_t intoPage(const char* buffer)
{
    return reinterpret_cast<std::uintptr_t>(buffer) % PageSize;
}

// The kernel copies what read() returns with "rep movsb", which some processors (AMD Zen among
// them) run many times slower when the destination lies a few bytes past the place that the
// source has in its page: 8 times slower here for a buffer 16 bytes into a page, which is where
// malloc puts every large one. A file lies in the page cache from the start of a page, so such
// a buffer is read ReadShift bytes further in and moved down after, for a fraction of the time.
constexpr std::size_t ReadShift = 64;

bool slowReadInto(const char* buffer)
{
    return intoPage(buffer) != 0 && intoPage(buffer) < ReadShift;
}

// glibc's malloc gives each large buffer a new mapping of its own, with the data 16 bytes into
// its first page, and its pages come one page fault at a time as they are first written. One
// madvise call that maps them all costs a quarter less: the first load in a fresh process is
// mostly those faults. A buffer that is not such a mapping is left alone: its pages are there.
void mapAtOnce(char* buffer, std::size_t size)
{
#ifdef MADV_POPULATE_WRITE
    if (intoPage(buffer) != 16)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(buffer);
    const std::uintptr_t begin = (start + PageSize - 1) / PageSize * PageSize;
    const std::uintptr_t end = (start + size) / PageSize * PageSize;
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);  // the faults come if it fails
#else
    (void)buffer;
    (void)size;
#endif
}

}  // namespace

std::optional<FileIdentity> identityOf(const fs::path& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return identityFrom(st);
}

namespace platform {

int openForReading(const fs::path& path, FileError& error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        error = errnoError(Step::Open, errno);
    return fd;
}

std::optional<FileError> stateOf(int fd, FileState& state, FileError::Step step)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return errnoError(step, errno);
    state = {identityFrom(st), S_ISDIR(st.st_mode), S_ISREG(st.st_mode)};
    return std::nullopt;
}

std::optional<FileError> readyForReading(int fd)
{
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        return errnoError(Step::Open, errno);
    return std::nullopt;
}

long readSome(int fd, char* data, std::size_t size)
{
    return ::read(fd, data, size);
}

std::optional<FileError> readFailure()
{
    if (errno == EINTR)
        return std::nullopt;
    return errnoError(Step::Read, errno);
}

void closeFile(int fd)
{
    ::close(fd);
}

std::size_t placeRead(std::string& buffer, std::size_t room)
{
    buffer.reserve(room + ReadShift);
    mapAtOnce(buffer.data(), buffer.capacity());
    buffer.resize(room + ReadShift);
    return slowReadInto(buffer.data()) ? ReadShift : 0;
}

}  // namespace platform

namespace {

constexpr int MaxLinkHops = 40;
constexpr const char* AclAttribute = "system.posix_acl_access";
constexpr std::string_view UserAttributes = "user.";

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

namespace platform {

struct Save::State {
    AtomicFileCalls calls;
    fs::path resolved;
    std::optional<FileIdentity> identity;
    struct stat target {};  // as examined, when there is one
    int folderFd = -1;
    int fd = -1;
    bool unnamed = false;   // no name yet; it gets one just before it replaces the target
    std::string temporary;  // its name in the folder, while it has one
    int registered = -1;    // the temporary name's place in the registry for signal handlers
};

Save::Save(AtomicFileCalls calls) : state_(std::make_unique<State>())
{
    state_->calls = std::move(calls);
    AtomicFileCalls& c = state_->calls;
    if (!c.write)
        c.write = [](int fd, const char* data, std::size_t size) -> long { return ::write(fd, data, size); };
    if (!c.syncFile)
        c.syncFile = [](int fd) { return ::fsync(fd); };
    if (!c.syncFolder)
        c.syncFolder = [](int fd) { return ::fsync(fd); };
    if (!c.createUnnamed)
        c.createUnnamed = createUnnamedDefault;
}

Save::~Save()
{
    end();
    if (state_->folderFd >= 0)
        ::close(state_->folderFd);
}

const fs::path& Save::resolved() const
{
    return state_->resolved;
}

const std::optional<FileIdentity>& Save::identity() const
{
    return state_->identity;
}

std::optional<FileError> Save::examine(const fs::path& target)
{
    State& s = *state_;
    s.resolved = target;
    if (auto error = resolveLinks(s.resolved))
        return error;
    s.folderFd = ::open(folderOf(s.resolved).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (s.folderFd < 0)
        return errnoError(Step::CreateTemporary, errno);

    const std::string name = s.resolved.filename().native();
    if (name.empty() || name == "." || name == "..")
        return errnoError(Step::Open, EISDIR);
    if (::fstatat(s.folderFd, name.c_str(), &s.target, 0) == 0) {
        if (S_ISDIR(s.target.st_mode))
            return errnoError(Step::Open, EISDIR);
        if (!S_ISREG(s.target.st_mode))
            return fileProblem(Step::Open, FileError::Reason::NotRegularFile);
        if (::faccessat(s.folderFd, name.c_str(), W_OK, 0) != 0)
            return errnoError(Step::Open, errno);
        s.identity = identityFrom(s.target);
    } else if (errno != ENOENT) {
        return errnoError(Step::Open, errno);
    }
    return std::nullopt;
}

std::optional<FileError> Save::createTemporary()
{
    State& s = *state_;
    // A file in an existing one's place is the saver's alone until it has that one's rights; a
    // new file gets the rights that any program's new file gets here.
    const mode_t mode = s.identity ? 0600 : 0666;
    const std::string temporary = temporaryNameFor(s.resolved);
    if (auto error = removeLeftover(s.folderFd, temporary))
        return error;
    // Without /proc an unnamed file could not be given its name at the end.
    if (procFdAvailable()) {
        s.fd = s.calls.createUnnamed(s.folderFd, mode);
        if (s.fd < 0 && !noUnnamedFiles(errno))
            return errnoError(Step::CreateTemporary, errno);
    }
    s.unnamed = s.fd >= 0;
    if (!s.unnamed) {
        s.fd = ::openat(s.folderFd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (s.fd < 0)
            return errnoError(Step::CreateTemporary, errno);
        s.temporary = temporary;
        s.registered = registerTemporary(s.folderFd, temporary);
    }
    (void)::flock(s.fd, LOCK_EX | LOCK_NB);  // tells a save of the same target that this one runs
    if (!s.identity)
        return std::nullopt;
    if (auto error = carryOwnership(s.fd, s.target))
        return error;
    if (auto error = carryRights(s.fd, s.resolved, s.target.st_mode & 07777))
        return error;
    return carryUserAttributes(s.fd, s.resolved);
}

long Save::write(const char* data, std::size_t size)
{
    return state_->calls.write(state_->fd, data, size);
}

std::optional<FileError> Save::writeFailure(long n)
{
    if (n < 0 && errno == EINTR)
        return std::nullopt;
    return errnoError(Step::Write, n < 0 ? errno : ENOSPC);
}

std::optional<FileError> Save::flush()
{
    if (state_->fd < 0)
        return errnoError(Step::CreateTemporary, EBADF);
    if (state_->calls.syncFile(state_->fd) != 0)
        return errnoError(Step::Sync, errno);
    return std::nullopt;
}

std::optional<FileError> Save::replace()
{
    State& s = *state_;
    const std::string temporary = temporaryNameFor(s.resolved);
    if (s.unnamed) {
        // Named only now, and only for the moment until the rename.
        if (auto error = nameUnnamed(s.fd, s.folderFd, temporary))
            return error;
        s.temporary = temporary;
        s.registered = registerTemporary(s.folderFd, temporary);
    }
    const int fd = s.fd;
    s.fd = -1;
    if (::close(fd) != 0)
        return errnoError(Step::Close, errno);
    if (::renameat(s.folderFd, temporary.c_str(), s.folderFd, s.resolved.filename().c_str()) != 0)
        return errnoError(Step::Replace, errno);
    s.temporary.clear();
    unregisterTemporary(s.registered);
    s.registered = -1;
    return std::nullopt;
}

std::optional<FileError> Save::flushReplacement()
{
    if (state_->calls.syncFolder(state_->folderFd) != 0)
        return errnoError(Step::SyncFolder, errno);
    return std::nullopt;
}

void Save::end()
{
    State& s = *state_;
    if (s.fd >= 0) {
        ::close(s.fd);
        s.fd = -1;
    }
    if (!s.temporary.empty()) {
        ::unlinkat(s.folderFd, s.temporary.c_str(), 0);
        s.temporary.clear();
    }
    unregisterTemporary(s.registered);
    s.registered = -1;
}

}  // namespace platform

}  // namespace szlg
