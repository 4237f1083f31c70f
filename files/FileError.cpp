/*
 * Turns an errno value into a FileError, folding related codes into one reason while keeping the
 * number itself, so that grouped codes can still be told apart.
 */
#include "FileError.h"

#include <cerrno>
#include <cstring>

namespace szlg {

namespace {

FileError::Reason reasonOf(int systemError)
{
    using Reason = FileError::Reason;
    switch (systemError) {
    case ENOENT:
    case ENOTDIR: return Reason::NotFound;
    case EACCES:
    case EPERM: return Reason::NoRights;
    case EROFS: return Reason::ReadOnly;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return Reason::DiskFull;
    case EFBIG: return Reason::FileSizeLimit;
    case EEXIST: return Reason::NameTaken;
    case ENAMETOOLONG: return Reason::NameTooLong;
    case EIO: return Reason::IoError;
    case EBUSY:
    case EAGAIN:
    case ETXTBSY: return Reason::Busy;
    case EISDIR: return Reason::IsDirectory;
    case ELOOP: return Reason::LinkLoop;
    case ENXIO:  // what opening a socket, or a device without its driver, gives
        return Reason::NotRegularFile;
    default: return Reason::Other;
    }
}

}  // namespace

FileError errnoError(FileError::Step step, int systemError)
{
    // A systemError of 0 matches no case above and gives Reason::Other with empty text. The words
    // from strerror() are copied into a string, since a later call may overwrite its buffer.
    return {step, reasonOf(systemError), systemError, systemError != 0 ? std::strerror(systemError) : ""};
}

}  // namespace szlg
