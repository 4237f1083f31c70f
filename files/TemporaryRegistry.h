#pragma once

#include <string_view>

namespace szlg {

// The temporary files that exist by name while saves run, kept where a signal handler can reach
// them without allocating or locking: a process ended by SIGINT, SIGTERM or SIGHUP removes them
// first, so that an interrupted save leaves nothing behind.

// Holds the name (in the folder open as folderFd) until unregisterTemporary; -1 when every place
// is taken, and the next save of that target then removes what a signal would have left.
int registerTemporary(int folderFd, std::string_view name);
void unregisterTemporary(int slot);

// For a program that ends on those signals: removes the registered files, then ends the process
// by the same signal. A signal that was ignored when this is called stays ignored.
void removeTemporaryFilesOnSignals();

}  // namespace szlg
