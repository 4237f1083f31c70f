#pragma once

#include "FileError.h"

#include <functional>
#include <optional>
#include <sys/stat.h>

namespace szlg::platform {

// Gives the new file (fd) what the target had: owner and group where the saver may give them,
// the POSIX ACL whole, the mode and every user.* attribute. Everything is read through
// `examined`, a descriptor of the target itself that `target` describes, never by name: a name
// swapped for a link meanwhile leads to nothing that is read. beforeAttributes, when given,
// runs just before the first attribute is read (tests swap the target's name there).
std::optional<FileError> carryMetadata(int fd, int examined, const struct stat& target,
                                       const std::function<void()>& beforeAttributes);

}  // namespace szlg::platform
