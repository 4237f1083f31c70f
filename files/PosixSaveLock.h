#pragma once

#include "FileError.h"

#include <optional>
#include <string>

namespace szlg::platform {

// The one lock per target that a save holds from before its temporary file exists until its
// replacement is on disk, whichever kind of temporary file it makes: a file of its own beside
// the target, locked by flock() and removed by its holder before it lets go. Another save of the
// target meanwhile finds it locked and is refused as busy; one that opened it just before its
// removal sees that the name no longer leads to what it locked, and takes the lock anew.
class SaveLock {
public:
    SaveLock() = default;
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // Takes the lock named `name` in the folder open as folderFd, which stays open until release().
    std::optional<FileError> take(int folderFd, const std::string& name);
    // Removes the lock's file and lets go of it.
    void release();

private:
    int folderFd_ = -1;
    std::string name_;
    int fd_ = -1;
    int registered_ = -1;  // the lock's name in the registry for signal handlers
};

}  // namespace szlg::platform
