// Every system error that the program meets has one reason of the file layer, which the
// messages word; the step matters only where the same number means two things.
#include "FileError.h"

#ifdef _WIN32
#include "WindowsApi.h"
#include "WindowsError.h"
#endif

#include <gtest/gtest.h>

#include <cerrno>

namespace szlg {
namespace {

using Reason = FileError::Reason;
using Step = FileError::Step;

// The code is an unsigned long so that one table type serves both errno values and Windows codes;
// the errno test casts it back to int for the call.
struct ErrorCase {
    Step step;
    unsigned long code;
    Reason reason;
};

TEST(FileError, eachErrnoHasItsReason)
{
    // EAGAIN stands here twice: at Step::Open it must give Busy, at Step::Write OutputFull. A
    // mapping that looked at the number alone would fail one of the two rows.
    const ErrorCase cases[] = {
        {Step::Open, ENOENT, Reason::NotFound},
        {Step::Open, EACCES, Reason::NoRights},
        {Step::Write, ENOSPC, Reason::DiskFull},
        {Step::Write, EFBIG, Reason::FileSizeLimit},
        {Step::Open, EBUSY, Reason::Busy},
        {Step::Open, EAGAIN, Reason::Busy},
        {Step::Write, EAGAIN, Reason::OutputFull},
        {Step::Write, EPIPE, Reason::PipeClosed},
        {Step::Write, EBADF, Reason::NotOpen},
        {Step::Replace, EINVAL, Reason::NotSupported},
        {Step::CreateTemporary, EOPNOTSUPP, Reason::NotSupported},
        {Step::Read, ENOMEM, Reason::OutOfMemory},
        {Step::Open, EMFILE, Reason::TooManyOpenFiles},
        {Step::Open, ENFILE, Reason::TooManyOpenFiles},
        {Step::Replace, EXDEV, Reason::OtherFileSystem},
        {Step::Open, ELOOP, Reason::LinkLoop},
        {Step::Open, ENXIO, Reason::NotRegularFile},
    };
    for (const ErrorCase& c : cases) {
        // The trace adds the code to a failure message, since the expectations below are the same
        // lines for each row.
        SCOPED_TRACE(c.code);
        const FileError error = errnoError(c.step, static_cast<int>(c.code));
        EXPECT_EQ(error.reason, c.reason);
        // The raw number has to survive beside the reason: a row with ENOSPC must give back
        // DiskFull and ENOSPC both.
        EXPECT_EQ(error.systemError, static_cast<int>(c.code));
    }
}

#ifdef _WIN32
TEST(FileError, eachWindowsCodeHasItsReason)
{
    // Two different codes, ERROR_BROKEN_PIPE and ERROR_NO_DATA, must end as the one reason
    // PipeClosed.
    const ErrorCase cases[] = {
        {Step::Write, ERROR_BROKEN_PIPE, Reason::PipeClosed},
        {Step::Write, ERROR_NO_DATA, Reason::PipeClosed},
        {Step::Write, ERROR_INVALID_HANDLE, Reason::NotOpen},
        {Step::Open, ERROR_SHARING_VIOLATION, Reason::Busy},
        {Step::Write, ERROR_DISK_FULL, Reason::DiskFull},
        {Step::Replace, ERROR_NOT_SAME_DEVICE, Reason::OtherFileSystem},
        {Step::Open, ERROR_TOO_MANY_OPEN_FILES, Reason::TooManyOpenFiles},
        {Step::Read, ERROR_NOT_ENOUGH_MEMORY, Reason::OutOfMemory},
        {Step::Sync, ERROR_INVALID_FUNCTION, Reason::NotSupported},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(windowsError(c.step, c.code).reason, c.reason);
    }
}
#endif

// The one rule by which an error is the save refusing itself rather than a step that failed.
TEST(FileError, refusalsAreTheSavesOwn)
{
    // These errors are built from a reason directly, with no system error behind them.
    EXPECT_EQ(refusalOf(fileProblem(Step::CreateTemporary, Reason::SaveRunning)), Refusal::Busy);
    EXPECT_EQ(refusalOf(fileProblem(Step::Open, Reason::ForeignLink)), Refusal::Refused);
    EXPECT_EQ(refusalOf(fileProblem(Step::CreateTemporary, Reason::GroupNotKept)), Refusal::Refused);
    // By the errno table above this error has the reason Busy, yet it is no refusal: Refusal::Busy
    // answers to SaveRunning, not to a system's EBUSY.
    EXPECT_EQ(refusalOf(errnoError(Step::Open, EBUSY)), Refusal::None);
}

}  // namespace
}  // namespace szlg
