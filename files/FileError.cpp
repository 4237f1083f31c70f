/*
 * Turns an errno and the step that met it into a FileError that keeps a named reason beside the
 * system's own number and words. A second mapping tells from the reason alone whether a save
 * refused itself or a step simply failed.
 */
#include "FileError.h"

#include <cerrno>
#include <cstring>

namespace szlg {

namespace {

// The step matters for EAGAIN: a Write gives OutputFull, while an Open with the same number
// reaches the switch and gives Busy.
FileError::Reason reasonOf(FileError::Step step, int systemError)
{
    using Reason = FileError::Reason;
    // A write that would wait on an output opened not to: nothing holds a file there.
    if (step == FileError::Step::Write && systemError == EAGAIN)
        return Reason::OutputFull;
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
    case EPIPE: return Reason::PipeClosed;
    case EBADF: return Reason::NotOpen;
    case EINVAL:
    case EOPNOTSUPP:
#if defined(ENOTSUP) && ENOTSUP != EOPNOTSUPP
    // Where both names share one number, as on Linux, a second label would be a duplicate case and
    // not compile.
    case ENOTSUP:
#endif
        return Reason::NotSupported;
    case ENOMEM: return Reason::OutOfMemory;
    case EMFILE:
    case ENFILE: return Reason::TooManyOpenFiles;
    case EXDEV: return Reason::OtherFileSystem;
    default: return Reason::Other;
    }
}

}  // namespace

FileError errnoError(FileError::Step step, int systemError)
{
    return {step, reasonOf(step, systemError), systemError, systemError != 0 ? std::strerror(systemError) : ""};
}

Refusal refusalOf(const FileError& error)
{
    using Reason = FileError::Reason;
    // Reason::Busy gives None here, not Refusal::Busy, which is kept for SaveRunning.
    switch (error.reason) {
    case Reason::SaveRunning: return Refusal::Busy;
    case Reason::ForeignLink:
    case Reason::GroupNotKept: return Refusal::Refused;
    default: return Refusal::None;
    }
}

}  // namespace szlg
