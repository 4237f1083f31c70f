#include "Platform.h"

#include "DescriptorWrite.h"

#include "PosixMetadata.h"
#include "PosixNames.h"
#include "PosixSaveLock.h"
#include "TemporaryRegistry.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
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

bool isConsole(int)
{
    return false;
}

std::optional<FileError> writeAllTo(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return errnoError(Step::Write, written < 0 ? errno : EIO);
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return std::nullopt;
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

const char* mapForReading(int fd, std::size_t size, FileError& error)
{
    void* const view = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (view != MAP_FAILED)
        return static_cast<const char*>(view);
    error = errnoError(Step::Read, errno);
    return nullptr;
}

void unmap(const char* data, std::size_t size)
{
    ::munmap(const_cast<char*>(data), size);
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

fs::path folderOf(const fs::path& path)
{
    const fs::path parent = path.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

// The rule by which the kernel itself follows links in folders such as /tmp (sticky and open to
// everyone): only a link of the folder's owner or of the one who follows it. The save follows
// links itself, so it has to apply the rule itself, or another user's link there would have it
// write wherever that user chose.
bool mayFollow(const fs::path& link, const struct stat& linkStat)
{
    struct stat folder {};
    if (::stat(folderOf(link).c_str(), &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || linkStat.st_uid == folder.st_uid || linkStat.st_uid == ::geteuid();
}

// Follows symbolic links to the file that is to be replaced, so that the links themselves stay,
// and says what stands at the end (st_nlink 0 when nothing does yet). A loop, a link that cannot
// be read, or one that may not be followed is refused, dangling or not: replacing it would put
// a file in its place.
std::optional<FileError> resolveLinks(fs::path& path, struct stat& found)
{
    for (int hop = 0;; ++hop) {
        found = {};
        if (::lstat(path.c_str(), &found) != 0) {
            if (errno == ENOENT)
                return std::nullopt;  // a new file, or one that a link names but does not exist yet
            return errnoError(Step::Open, errno);
        }
        if (!S_ISLNK(found.st_mode))
            return std::nullopt;
        if (hop == MaxLinkHops)
            return errnoError(Step::Open, ELOOP);
        if (!mayFollow(path, found))
            return fileProblem(Step::Open, FileError::Reason::ForeignLink);
        std::error_code error;
        const fs::path link = fs::read_symlink(path, error);
        if (error)
            return errnoError(Step::Open, error.value());
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
}

bool procFdAvailable()
{
    return ::access("/proc/self/fd", X_OK) == 0;
}

std::string procPath(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

// SIGXFSZ ends a process whose file outgrows its limit (ulimit -f) at once, which would leave
// the temporary file behind; ignored while any save runs, the write fails with EFBIG instead.
class FileSizeSignalIgnored {
public:
    FileSizeSignalIgnored()
    {
        const std::lock_guard lock(mutex_);
        if (users_++ == 0) {
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            sigemptyset(&ignore.sa_mask);
            ::sigaction(SIGXFSZ, &ignore, &saved_);
        }
    }
    ~FileSizeSignalIgnored()
    {
        const std::lock_guard lock(mutex_);
        if (--users_ == 0)
            ::sigaction(SIGXFSZ, &saved_, nullptr);
    }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

private:
    static inline std::mutex mutex_;
    static inline int users_ = 0;
    using Action = struct sigaction;
    static inline Action saved_{};
};

}  // namespace

namespace platform {

struct Save::State {
    AtomicFileCalls calls;
    FileSizeSignalIgnored fileSizeSignal;
    fs::path resolved;
    std::optional<FileIdentity> identity;
    std::optional<FileIdentity> written;  // the new file, as its own descriptor tells after the rename
    SaveLock lock;
    std::string sharedName;  // the target's temporary name, which the next save looks at
    bool ownName = false;    // something else holds it: this save's file has a name of its own
    struct stat target {};   // as examined, when there is one
    int folderFd = -1;
    int examinedFd = -1;  // the target itself, opened without following a link, for its metadata
    int fd = -1;
    int writtenFd = -1;     // the new file, kept open past the rename to tell what was written
    bool unnamed = false;   // no name yet; it gets one just before it replaces the target
    std::string temporary;  // its name in the folder, while it has one
    int registered = -1;    // the temporary name's place in the registry for signal handlers

    void name(std::string temporaryName)
    {
        unregisterTemporary(registered);
        temporary = std::move(temporaryName);
        registered = registerTemporary(folderFd, temporary);
    }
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
    if (!c.rename)
        c.rename = [](int folderFd, const char* from, const char* to) {
            return ::renameat(folderFd, from, folderFd, to);
        };
}

Save::~Save()
{
    end();
    if (state_->examinedFd >= 0)
        ::close(state_->examinedFd);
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

const std::optional<FileIdentity>& Save::written() const
{
    return state_->written;
}

// One look at the target: through its links to the file, which is then opened itself.
std::optional<FileError> examineOnce(Save::State& s, const fs::path& target)
{
    s.resolved = target;
    struct stat found {};
    if (auto error = resolveLinks(s.resolved, found))
        return error;
    s.folderFd = ::open(folderOf(s.resolved).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (s.folderFd < 0)
        return errnoError(Step::CreateTemporary, errno);

    const std::string name = s.resolved.filename().native();
    if (name.empty() || name == "." || name == "..")
        return errnoError(Step::Open, EISDIR);
    s.sharedName = temporaryNameFor(s.resolved);
    if (found.st_nlink == 0)
        return std::nullopt;  // nothing there yet
    if (S_ISDIR(found.st_mode))
        return errnoError(Step::Open, EISDIR);
    if (!S_ISREG(found.st_mode))
        return fileProblem(Step::Open, FileError::Reason::NotRegularFile);
    // Everything read of the target from here on is read through this descriptor: a name
    // swapped for a link meanwhile leads nowhere else. Without /proc to read attributes
    // through an O_PATH descriptor, the file is opened for reading, which does not wait.
    const int how = procFdAvailable() ? O_PATH : O_RDONLY | O_NONBLOCK | O_NOCTTY;
    s.examinedFd = ::openat(s.folderFd, name.c_str(), how | O_NOFOLLOW | O_CLOEXEC);
    if (s.examinedFd < 0 && errno == ELOOP)
        return fileProblem(Step::Open, FileError::Reason::ChangedWhileRead);
    if (s.examinedFd < 0)
        return errnoError(Step::Open, errno);
    if (::fstat(s.examinedFd, &s.target) != 0)
        return errnoError(Step::Open, errno);
    if (s.calls.examinedFile) {
        auto device = static_cast<std::uint64_t>(s.target.st_dev);
        auto inode = static_cast<std::uint64_t>(s.target.st_ino);
        s.calls.examinedFile(device, inode);
        s.target.st_dev = static_cast<dev_t>(device);
        s.target.st_ino = static_cast<ino_t>(inode);
    }
    if (!sameFile(s.target, found) || !S_ISREG(s.target.st_mode))
        return fileProblem(Step::Open, FileError::Reason::ChangedWhileRead);
    if (::faccessat(s.folderFd, name.c_str(), W_OK, 0) != 0)
        return errnoError(Step::Open, errno);
    s.identity = identityFrom(s.target);
    return std::nullopt;
}

// Another program's save may replace the file between the two looks of one examination; the
// next look sees its file.
std::optional<FileError> Save::examine(const fs::path& target)
{
    constexpr int Looks = 3;
    State& s = *state_;
    for (int look = 1;; ++look) {
        auto error = examineOnce(s, target);
        if (!error || error->reason != FileError::Reason::ChangedWhileRead || look == Looks)
            return error;
        for (int* fd : {&s.examinedFd, &s.folderFd}) {
            ::close(*fd);
            *fd = -1;
        }
    }
}

// Gives an unnamed file a fresh name of its own.
std::optional<FileError> nameOwn(Save::State& s)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        const std::string name = freshName(s.sharedName);
        if (::linkat(AT_FDCWD, procPath(s.fd).c_str(), s.folderFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            s.name(name);
            return std::nullopt;
        }
        if (errno != EEXIST)
            return errnoError(Step::Replace, errno);
    }
    return errnoError(Step::Replace, EEXIST);
}

// Moves or links this save's file to the shared name, unless another save holds it (busy) or
// something that cannot be removed does (the file keeps a name of its own).
std::optional<FileError> takeSharedName(Save::State& s, Step step)
{
    for (int attempt = 0;; ++attempt) {
        int result = 0;
        if (s.unnamed)
            result = ::linkat(AT_FDCWD, procPath(s.fd).c_str(), s.folderFd, s.sharedName.c_str(), AT_SYMLINK_FOLLOW);
        else
            result = ::renameat2(s.folderFd, s.temporary.c_str(), s.folderFd, s.sharedName.c_str(), RENAME_NOREPLACE);
        if (result == 0) {
            s.name(s.sharedName);
            return std::nullopt;
        }
        if (!s.unnamed && (errno == EINVAL || errno == ENOSYS))
            return std::nullopt;  // no such rename here: the file keeps the name it has
        if (errno != EEXIST || attempt > 0)
            return errnoError(step, errno);
        if (clearName(s.folderFd, s.sharedName) == Holder::Other) {
            s.ownName = true;
            return s.unnamed ? nameOwn(s) : std::nullopt;
        }
    }
}

std::optional<FileError> Save::createTemporary()
{
    State& s = *state_;
    // Before this save's own file exists, so that no other save of the target can be under way
    // from the moment it has a file, named or not, until its replacement is on disk.
    if (auto error = s.lock.take(s.folderFd, lockNameFor(s.resolved)))
        return error;
    s.ownName = clearName(s.folderFd, s.sharedName) == Holder::Other;
    // Before this save's own file exists: a killed save leaves at most one file behind.
    clearOwnNames(s.folderFd, s.sharedName);
    // A file in an existing one's place is the saver's alone until it has that one's rights; a
    // new file gets the rights that any program's new file gets here.
    const mode_t mode = s.identity ? 0600 : 0666;
    // Without /proc an unnamed file could not be given its name at the end.
    if (procFdAvailable()) {
        s.fd = s.calls.createUnnamed(s.folderFd, mode);
        if (s.fd < 0 && !noUnnamedFiles(errno))
            return errnoError(Step::CreateTemporary, errno);
    }
    s.unnamed = s.fd >= 0;
    std::string created;
    for (int attempt = 0; !s.unnamed && s.fd < 0 && attempt < 10; ++attempt) {
        created = freshName(s.sharedName);
        s.fd = ::openat(s.folderFd, created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (s.fd < 0 && errno != EEXIST)
            return errnoError(Step::CreateTemporary, errno);
    }
    if (s.fd < 0)
        return errnoError(Step::CreateTemporary, EEXIST);
    if (!s.unnamed)
        s.name(created);
    s.writtenFd = ::fcntl(s.fd, F_DUPFD_CLOEXEC, 0);
    if (s.writtenFd < 0)
        return errnoError(Step::CreateTemporary, errno);
    if (!s.unnamed && !s.ownName) {
        if (auto error = takeSharedName(s, Step::CreateTemporary))
            return error;
    }
    if (!s.identity)
        return std::nullopt;
    return carryMetadata(s.fd, s.examinedFd, s.target, s.calls.beforeAttributes);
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
    // Named only now, and only for the moment until the rename.
    if (s.unnamed) {
        if (auto error = s.ownName ? nameOwn(s) : takeSharedName(s, Step::Replace))
            return error;
        s.unnamed = false;
    }
    const int fd = s.fd;
    s.fd = -1;
    if (::close(fd) != 0)
        return errnoError(Step::Close, errno);
    if (s.calls.rename(s.folderFd, s.temporary.c_str(), s.resolved.filename().c_str()) != 0)
        return errnoError(Step::Replace, errno);
    s.temporary.clear();
    unregisterTemporary(s.registered);
    s.registered = -1;
    // After the rename, which moves the file's change time.
    struct stat written {};
    if (::fstat(s.writtenFd, &written) == 0)
        s.written = identityFrom(written);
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
    if (s.writtenFd >= 0) {
        ::close(s.writtenFd);
        s.writtenFd = -1;
    }
    // The lock goes last: until here another save of the target is refused as busy.
    s.lock.release();
}

}  // namespace platform

}  // namespace szlg
