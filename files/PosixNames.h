#pragma once

#include <filesystem>
#include <string>
#include <sys/stat.h>

// The names under which saves keep their temporary files, and what stands at them.
namespace szlg::platform {

// One short name per target, the same in every save: a name as long as the file system allows
// can still be saved, and what a killed save leaves is found by the next save of that target.
std::string temporaryNameFor(const std::filesystem::path& target);

// A name of one save alone, beside the shared one, which no other user can guess in advance and
// plant something at.
std::string freshName(const std::string& shared);

// What stands at the target's temporary name.
enum class Holder {
    Nothing,  // nothing, or what a killed save left, which is now removed
    Save,     // another save of the target, still under way: it holds a lock on its file
    Other,    // something this saver can neither remove nor use: another user's, in a shared folder
};

// Frees the name (in the folder open as folderFd) of what a killed save left there, and says
// what holds it otherwise. targetOwner: whose file a save of this target makes, beside the saver.
Holder clearName(int folderFd, const std::string& name, uid_t targetOwner);

// Removes what killed saves of the target left under fresh names.
void clearOwnNames(int folderFd, const std::string& sharedName, uid_t targetOwner);

// Locks a save's own new file, which another save may be looking at just then; false with errno.
bool lockOwn(int fd);

bool sameFile(const struct stat& a, const struct stat& b);

}  // namespace szlg::platform
