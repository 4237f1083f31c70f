#include "AtomicFile.h"

#include "WindowsFile.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <variant>

namespace szlg {

namespace fs = std::filesystem;
using windows::Handle;

namespace {

using Step = FileError::Step;
using Reason = FileError::Reason;

// Of the target's attributes, those that say how the file is to be treated rather than what
// state it is in; archive is set, as on every changed file.
constexpr DWORD KeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

HANDLE handleOf(int fd)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// WriteFile itself: the C run-time's _write names a full disk EINVAL under Wine. A failure
// leaves errno 0 and the reason in GetLastError(), which write() reports.
long rawWriteDefault(int fd, const char* data, std::size_t size)
{
    errno = 0;
    DWORD written = 0;
    if (!WriteFile(handleOf(fd), data, static_cast<DWORD>(size), &written, nullptr))
        return -1;
    return static_cast<long>(written);
}

struct Target {
    std::wstring path;  // extended, links resolved
    std::optional<FileIdentity> identity;
};

bool isReparsePoint(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// The file that a save replaces, through links, and whether it may be: a regular file, not
// marked read-only, that this user may write and remove and that no other program holds in a
// way that would stop the replacement.
std::variant<Target, FileError> findTarget(const std::wstring& path)
{
    const Handle file = windows::openFile(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (!file) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
            return windowsError(Step::Open, error);
        if (isReparsePoint(path))
            return fileProblem(Step::Open, Reason::LinkLoop);
        return Target{path, std::nullopt};
    }
    if (GetFileType(file.get()) != FILE_TYPE_DISK)
        return fileProblem(Step::Open, Reason::NotRegularFile);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file.get(), &info))
        return windowsError(Step::Open, GetLastError());
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return fileProblem(Step::Open, Reason::IsDirectory);
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0)
        return fileProblem(Step::Open, Reason::ReadOnly);
    std::wstring resolved = windows::finalPath(file.get());
    if (resolved.empty()) {
        // Wine gives no final path longer than MAX_PATH; a path that is no link needs none.
        const DWORD error = GetLastError();
        if (isReparsePoint(path))
            return windowsError(Step::Open, error);
        resolved = path;
    }
    if (!windows::openFile(resolved, GENERIC_WRITE | DELETE, OPEN_EXISTING, 0))
        return windowsError(Step::Open, GetLastError());
    return Target{std::move(resolved), windows::identityFrom(info)};
}

std::wstring folderOf(const std::wstring& path)
{
    return path.substr(0, path.find_last_of(L'\\'));
}

// The target's attributes and creation time on the new file, which Wine's ReplaceFileW and
// a plain move do not carry over. A file system that keeps neither still gets the contents.
void takeOverAttributes(HANDLE temporary, const std::wstring& target)
{
    const Handle old = windows::openFile(target, FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    FILE_BASIC_INFO info{};
    if (!old || !GetFileInformationByHandleEx(old.get(), FileBasicInfo, &info, sizeof info))
        return;
    FILE_BASIC_INFO taken{};
    taken.CreationTime = info.CreationTime;
    taken.FileAttributes = (info.FileAttributes & KeptAttributes) | FILE_ATTRIBUTE_ARCHIVE;
    SetFileInformationByHandle(temporary, FileBasicInfo, &taken, sizeof taken);
}

bool exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

BOOL moveInPlace(const std::wstring& from, const std::wstring& to)
{
    return windows::withRetries(
        [&] { return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH); });
}

// ReplaceFileW keeps the target's attributes, creation time, security and alternate streams;
// a target that is not there (any more) is moved to.
DWORD replaceOrMove(const std::wstring& from, const std::wstring& to)
{
    if (!exists(to))
        return moveInPlace(from, to) ? ERROR_SUCCESS : GetLastError();
    if (windows::withRetries([&] { return ReplaceFileW(to.c_str(), from.c_str(), nullptr, 0, nullptr, nullptr); }))
        return ERROR_SUCCESS;
    const DWORD error = GetLastError();
    // Either the target went away meanwhile, or ReplaceFileW removed it and could not put the
    // new file in its place: the new file is then the only one left, and moves there.
    if ((error == ERROR_FILE_NOT_FOUND && !exists(to)) || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT)
        return moveInPlace(from, to) ? ERROR_SUCCESS : GetLastError();
    return error;
}

// Neither ReplaceFileW nor the folder can be flushed as such; flushing the replaced file also
// writes out the file system's log, which holds the replacement.
bool flushReplaced(const std::wstring& path)
{
    const Handle file = windows::openFile(path, GENERIC_WRITE, OPEN_EXISTING, 0);
    return file && FlushFileBuffers(file.get());
}

void removeFile(const fs::path& path)
{
    windows::withRetries([&] { return DeleteFileW(path.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND; });
}

}  // namespace

AtomicFile::AtomicFile(fs::path target, RawWrite rawWrite)
    : target_(std::move(target)), rawWrite_(rawWrite ? std::move(rawWrite) : RawWrite(rawWriteDefault))
{
}

// Windows has no unnamed files, and its flush after the replacement is of the file itself.
AtomicFile::AtomicFile(fs::path target, AtomicFileCalls calls) : AtomicFile(std::move(target), std::move(calls.write))
{
}

AtomicFile::~AtomicFile()
{
    discard();
}

std::optional<FileError> AtomicFile::fail(const FileError& error)
{
    discard();
    error_ = error;
    return error_;
}

std::optional<FileError> AtomicFile::open()
{
    const std::wstring path = windows::extendedPath(target_);
    if (path.empty())
        return fail(windowsError(Step::Open, ERROR_PATH_NOT_FOUND));
    if (windows::isDevicePath(path))
        return fail(fileProblem(Step::Open, Reason::NotRegularFile));
    auto found = findTarget(path);
    if (auto* error = std::get_if<FileError>(&found))
        return fail(*error);
    Target& target = std::get<Target>(found);
    resolvedTarget_ = target.path;
    targetIdentity_ = target.identity;

    // No other program opens the new file while it is written; it takes the target's rights
    // when it replaces it.
    const std::wstring folder = folderOf(target.path);
    const std::wstring process = std::to_wstring(GetCurrentProcessId());
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temporary_ = folder + L"\\.szlg-" + process + L"-" + std::to_wstring(attempt) + L".tmp";
        Handle file(CreateFileW(temporary_.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
                continue;
            temporary_.clear();
            return fail(windowsError(Step::CreateTemporary, error));
        }
        const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file.get()), _O_BINARY);
        if (fd < 0) {
            const int error = errno;
            file = Handle();
            return fail(errnoError(Step::CreateTemporary, error));
        }
        file.release();
        fd_ = fd;
    }
    if (fd_ < 0) {
        temporary_.clear();
        return fail(windowsError(Step::CreateTemporary, ERROR_FILE_EXISTS));
    }
    return std::nullopt;
}

void AtomicFile::write(std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size() && !error_ && fd_ >= 0) {
        const long n = rawWrite_(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n < 0 && errno == 0)
            error_ = windowsError(Step::Write, GetLastError());
        else
            error_ = errnoError(Step::Write, n < 0 ? errno : ENOSPC);
    }
}

std::optional<FileError> AtomicFile::finish()
{
    if (finished_)
        return std::nullopt;
    if (!error_ && fd_ < 0)
        error_ = errnoError(Step::CreateTemporary, EBADF);
    if (error_)
        return fail(*error_);
    if (targetIdentity_)
        takeOverAttributes(handleOf(fd_), resolvedTarget_.native());
    if (!FlushFileBuffers(handleOf(fd_)))
        return fail(windowsError(Step::Sync, GetLastError()));
    const int fd = fd_;
    fd_ = -1;
    if (_close(fd) != 0)
        return fail(errnoError(Step::Close, errno));
    finished_ = true;
    return std::nullopt;
}

std::optional<FileError> AtomicFile::commit()
{
    if (const auto error = finish())
        return error;
    const std::wstring& target = resolvedTarget_.native();
    if (const DWORD error = replaceOrMove(temporary_.native(), target); error != ERROR_SUCCESS) {
        // When the old file is gone (ReplaceFileW may take it away and then fail), the new one
        // holds all there is: it stays where it is.
        if (targetIdentity_ && !exists(target))
            temporary_.clear();
        return fail(windowsError(Step::Replace, error));
    }
    temporary_.clear();
    if (!flushReplaced(target))
        return fail(windowsError(Step::SyncFolder, GetLastError()));
    return std::nullopt;
}

void AtomicFile::discard()
{
    if (fd_ >= 0) {
        // Removed when closed, even if another program looks at it just then.
        FILE_DISPOSITION_INFO remove{TRUE};
        SetFileInformationByHandle(handleOf(fd_), FileDispositionInfo, &remove, sizeof remove);
        _close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        removeFile(temporary_);
        temporary_.clear();
    }
}

}  // namespace szlg
