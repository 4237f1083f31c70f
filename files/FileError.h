#pragma once

#include <string>

namespace szlg {

// Why a file could not be read or replaced: the step that failed, the reason in terms that the
// program's messages name, and the system's own error number and words for the rest.
struct FileError {
    enum class Step {
        Open,  // opening or inspecting the file
        Read,
        CreateTemporary,  // the new contents' file beside the target
        Write,
        Sync,  // flushing the new contents to disk
        Close,
        Replace,     // putting the new file in the target's place
        SyncFolder,  // flushing the folder, which makes the replacement last
    };
    enum class Reason {
        NotFound,
        NoRights,
        ReadOnly,  // a read-only disk, or a file marked read-only
        DiskFull,
        NameTooLong,
        IoError,
        Busy,  // held by another program
        IsDirectory,
        NotRegularFile,  // a FIFO, a device, a socket
        LinkLoop,        // symbolic links that lead nowhere
        TooLarge,        // over the size that the reader was given
        ChangedWhileRead,
        FileSizeLimit,  // over the size of file that this process may write (ulimit -f)
        NameTaken,      // something else already has the name
        ForeignLink,    // another user's symbolic link in a folder that everyone may write to
        SaveRunning,    // another save of the same file is under way
        GroupNotKept,   // the file's group cannot be kept, and its rights would go to another
        OutputFull,     // a write to a non-blocking output (a pipe, a terminal) that takes nothing now
        PipeClosed,     // the program at the pipe's other end has closed it
        NotOpen,        // the descriptor or handle is not open, or not for this
        NotSupported,   // the file system or device does not allow the call
        OutOfMemory,    // the system's
        TooManyOpenFiles,
        OtherFileSystem,  // a rename or link across file systems
        Other,            // systemText says what
    };
    Step step = Step::Open;
    Reason reason = Reason::Other;
    int systemError = 0;     // errno, or GetLastError() on Windows
    std::string systemText;  // the system's words for systemError

    friend bool operator==(const FileError&, const FileError&) = default;
};

// The error for a failed step from errno, as the platform's file calls report it. Every errno
// that the program meets has its reason here (Windows' codes in WindowsError.cpp), so that the
// messages name each in words of their own.
FileError errnoError(FileError::Step step, int systemError);

// What a failure is to the one who asked for it: a failed step, or the save refusing itself,
// whatever step found it: another save of the file under way, or what the save will not do.
enum class Refusal { None, Busy, Refused };
Refusal refusalOf(const FileError& error);

// An error that the program finds itself, with no system error behind it.
inline FileError fileProblem(FileError::Step step, FileError::Reason reason)
{
    return {step, reason, 0, {}};
}

}  // namespace szlg
