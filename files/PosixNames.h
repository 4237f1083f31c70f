#pragma once

#include <filesystem>
#include <string>
#include <sys/stat.h>

// The names under which saves keep their temporary files, and what stands at them.
namespace szlg::platform {

// One short name per target, the same in every save: a name as long as the file system allows
// can still be saved, and what a killed save leaves is found by the next save of that target.
std::string temporaryNameFor(const std::filesystem::path& target);

// The name of the lock that every save of the target holds (PosixSaveLock.h).
std::string lockNameFor(const std::filesystem::path& target);

// A name of one save alone, beside the shared one, which no other user can guess in advance and
// plant something at.
std::string freshName(const std::string& shared);

// What stands at the target's temporary name.
enum class Holder {
    Nothing,  // nothing, or what a killed save left, which is now removed
    Other,    // something this saver can neither remove nor use: another user's, in a shared folder
};

// Frees the name (in the folder open as folderFd) of what a killed save left there, and says
// what holds it otherwise. Only for a save that holds the target's lock: no other save of the
// target is under way, so whatever stands there is a leftover.
Holder clearName(int folderFd, const std::string& name);

// Removes what killed saves of the target left under fresh names; as clearName.
void clearOwnNames(int folderFd, const std::string& sharedName);

bool sameFile(const struct stat& a, const struct stat& b);

}  // namespace szlg::platform
