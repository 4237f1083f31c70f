/*
 * Builds the names a save uses beside its target and clears what is left under them. The target's
 * file name is hashed into a shared name; the lock name and the random names replace its
 * four-character ending, so all keep one stem. The clean-up finds the random names by that stem,
 * so the format must change in all the functions together.
 */
#include "PosixNames.h"

#include "NameHash.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/random.h>
#include <unistd.h>
#include <vector>

namespace szlg::platform {

std::string temporaryNameFor(const std::filesystem::path& target)
{
    const std::uint64_t hash = nameHash(std::string_view(target.filename().native()));
    char temporary[32];
    // Always 26 characters, 6 + 16 + 4, however long the target's name is.
    std::snprintf(temporary, sizeof temporary, ".szlg-%016llx.tmp", static_cast<unsigned long long>(hash));
    return temporary;
}

std::string lockNameFor(const std::filesystem::path& target)
{
    const std::string shared = temporaryNameFor(target);
    return shared.substr(0, shared.size() - 4) + ".lock";
}

std::string freshName(const std::string& shared)
{
    std::uint64_t random = 0;
    // Without random bytes, the process id fills the upper 32 bits and the processor time varies
    // the lower ones.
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

Holder clearName(int folderFd, const std::string& name)
{
    struct stat held {};
    // A symbolic link is itself examined and removed, never what it points to.
    if (::fstatat(folderFd, name.c_str(), &held, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Holder::Nothing : Holder::Other;
    // Only an empty folder can be removed; a full one stays and gives Other.
    const int how = S_ISDIR(held.st_mode) ? AT_REMOVEDIR : 0;
    return ::unlinkat(folderFd, name.c_str(), how) == 0 || errno == ENOENT ? Holder::Nothing : Holder::Other;
}

// Removes what killed saves of the target left under names of their own, which a save takes
// when something else holds the shared name, and under which a named file is made.
void clearOwnNames(int folderFd, const std::string& sharedName)
{
    // A descriptor of its own, because closedir() closes it while folderFd is still needed for the
    // removals.
    const int fd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* const folder = fd < 0 ? nullptr : ::fdopendir(fd);
    if (folder == nullptr) {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    // The added "-" keeps the shared name itself from matching.
    const std::string stem = sharedName.substr(0, sharedName.size() - 4) + "-";
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name.starts_with(stem) && name.ends_with(".tmp"))
            found.emplace_back(name);
    }
    ::closedir(folder);
    // Removal waits until the listing is done, as deleting entries could disturb readdir(); a name
    // that can't be cleared is left.
    for (const std::string& name : found)
        (void)clearName(folderFd, name);
}

}  // namespace szlg::platform
