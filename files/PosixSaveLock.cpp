#include "PosixSaveLock.h"

#include "PosixNames.h"
#include "TemporaryRegistry.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace szlg::platform {

namespace {

using Step = FileError::Step;

constexpr mode_t LockMode = 0644;

// Opened for writing where the saver may (file systems that emulate flock() by record locks
// lock only such files exclusively), for reading where another user's lock file allows no more.
int openLockFile(int folderFd, const std::string& name)
{
    constexpr int How = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const int fd = ::openat(folderFd, name.c_str(), O_RDWR | How, LockMode);
    if (fd >= 0 || errno != EACCES)
        return fd;
    return ::openat(folderFd, name.c_str(), O_RDONLY | How, LockMode);
}

// Systems whose file system has no locks at all; the save then goes on unlocked, as any other
// program's would.
bool noLocksHere(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS;
}

}  // namespace

SaveLock::~SaveLock()
{
    release();
}

std::optional<FileError> SaveLock::take(int folderFd, const std::string& name)
{
    constexpr int Tries = 8;
    for (int attempt = 0; attempt < Tries; ++attempt) {
        const int fd = openLockFile(folderFd, name);
        if (fd < 0 && errno == ELOOP && ::unlinkat(folderFd, name.c_str(), 0) == 0)
            continue;  // a link is no lock, and goes where the saver may remove it
        if (fd < 0)
            return errnoError(Step::CreateTemporary, errno);
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            const int error = S_ISREG(held.st_mode) ? errno : EEXIST;
            ::close(fd);
            return errnoError(Step::CreateTemporary, error);
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && !noLocksHere(errno)) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                return fileProblem(Step::CreateTemporary, FileError::Reason::SaveRunning);
            return errnoError(Step::CreateTemporary, error);
        }
        if (::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(held, named)) {
            // Readable by every user whatever the umask, so that another user's save of the
            // target sees the lock too; it holds no byte.
            if ((held.st_mode & 07777) != LockMode && held.st_uid == ::geteuid())
                ::fchmod(fd, LockMode);
            folderFd_ = folderFd;
            name_ = name;
            fd_ = fd;
            registered_ = registerTemporary(folderFd, name);
            return std::nullopt;
        }
        ::close(fd);  // removed by the save that held it, just as it was opened here
    }
    return fileProblem(Step::CreateTemporary, FileError::Reason::SaveRunning);
}

void SaveLock::release()
{
    if (fd_ < 0)
        return;
    struct stat held {};
    struct stat named {};
    if (::fstat(fd_, &held) == 0 && ::fstatat(folderFd_, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0
        && sameFile(held, named))
        ::unlinkat(folderFd_, name_.c_str(), 0);
    unregisterTemporary(registered_);
    registered_ = -1;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace szlg::platform
