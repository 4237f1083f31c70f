#pragma once

#include "FileError.h"

namespace szlg {

// The error for a failed step from a Windows error code, as GetLastError() gives it.
FileError windowsError(FileError::Step step, unsigned long code);

// Whether a call failed because another program holds the file in a way that excludes ours,
// which virus scanners, indexers and backups do for a moment.
bool isSharingViolation(unsigned long code);

}  // namespace szlg
