#include "PosixNames.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/random.h>
#include <unistd.h>
#include <vector>

namespace szlg::platform {

std::string temporaryNameFor(const std::filesystem::path& target)
{
    const std::string name = target.filename().native();
    std::uint64_t hash = 14695981039346656037u;  // FNV-1a
    for (const unsigned char c : name)
        hash = (hash ^ c) * 1099511628211u;
    char temporary[32];
    std::snprintf(temporary, sizeof temporary, ".szlg-%016llx.tmp", static_cast<unsigned long long>(hash));
    return temporary;
}

std::string freshName(const std::string& shared)
{
    std::uint64_t random = 0;
    if (::getrandom(&random, sizeof random, 0) != sizeof random)
        random = static_cast<std::uint64_t>(::getpid()) << 32 ^ static_cast<std::uint64_t>(::clock());
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "-%016llx", static_cast<unsigned long long>(random));
    return shared.substr(0, shared.size() - 4) + suffix + ".tmp";
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Frees the temporary name of what a killed save left there. A save of the same target still
// under way holds a lock on its file, from just after its creation until its replacement is on
// disk; a file is removed only while this save holds that lock itself and the name still leads
// to it, so no other save's file is ever taken away. An empty file may be one that a save has
// only just made and not yet locked: it is given a moment to be locked before it counts as left.
Holder clearName(int folderFd, const std::string& name, uid_t targetOwner)
{
    constexpr useconds_t MomentToLock = 20'000;
    bool waited = false;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT)
                return Holder::Nothing;
            // A link is no save's file and goes if the saver may remove it. What the saver may
            // not open may be another user's save under way: it is left alone.
            if (errno != ELOOP)
                return Holder::Other;
            return ::unlinkat(folderFd, name.c_str(), 0) == 0 || errno == ENOENT ? Holder::Nothing : Holder::Other;
        }
        struct stat held {};
        struct stat named {};
        Holder holder = Holder::Other;
        bool retry = false;
        if (::fstat(fd, &held) == 0) {
            const bool regular = S_ISREG(held.st_mode);
            const bool locked = regular && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
            const bool saversOwn = held.st_uid == ::geteuid() || held.st_uid == targetOwner;
            if (locked)
                holder = saversOwn ? Holder::Save : Holder::Other;
            else if (::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(held, named))
                retry = true;  // renamed meanwhile by the save that made it
            else if (regular && held.st_size == 0 && !waited)
                retry = waited = true;
            else if (::unlinkat(folderFd, name.c_str(), S_ISDIR(held.st_mode) ? AT_REMOVEDIR : 0) == 0)
                holder = Holder::Nothing;
        }
        ::close(fd);
        if (!retry)
            return holder;
        if (waited)
            ::usleep(MomentToLock);
    }
    return Holder::Save;
}

bool lockOwn(int fd)
{
    constexpr int Tries = 100;
    for (int attempt = 0; attempt < Tries; ++attempt) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK)
            return false;
        ::usleep(1000);  // another save looking at it, for a moment
    }
    errno = EWOULDBLOCK;
    return false;
}

// Removes what killed saves of the target left under names of their own, which a save takes
// when something else holds the shared name, or before its file is locked under that name.
// The files of saves still under way are locked and stay.
void clearOwnNames(int folderFd, const std::string& sharedName, uid_t targetOwner)
{
    const int fd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* const folder = fd < 0 ? nullptr : ::fdopendir(fd);
    if (folder == nullptr) {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    const std::string stem = sharedName.substr(0, sharedName.size() - 4) + "-";
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name.starts_with(stem) && name.ends_with(".tmp"))
            found.emplace_back(name);
    }
    ::closedir(folder);
    for (const std::string& name : found)
        (void)clearName(folderFd, name, targetOwner);
}

}  // namespace szlg::platform
