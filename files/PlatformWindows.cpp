#include "Platform.h"

#include "DescriptorWrite.h"

#include "NameHash.h"
#include "WindowsFile.h"

#include <algorithm>
#include <cerrno>
#include <cwctype>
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

HANDLE handleOf(int fd)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// The C run-time's own calls are not used for the bytes: its _write names a full disk EINVAL
// under Wine. A failure leaves errno 0 and the reason in GetLastError(), which is reported then.
long writeDefault(int fd, const char* data, std::size_t size)
{
    errno = 0;
    DWORD written = 0;
    if (!WriteFile(handleOf(fd), data, static_cast<DWORD>(size), &written, nullptr))
        return -1;
    return static_cast<long>(written);
}

long readDefault(int fd, char* data, std::size_t size)
{
    errno = 0;
    DWORD read = 0;
    if (!ReadFile(handleOf(fd), data, static_cast<DWORD>(size), &read, nullptr))
        return -1;
    return static_cast<long>(read);
}

int syncFileDefault(int fd)
{
    errno = 0;
    return FlushFileBuffers(handleOf(fd)) ? 0 : -1;
}

// The error of a call that returned -1: Windows' own where errno was left 0.
FileError callError(Step step)
{
    return errno == 0 ? windowsError(step, GetLastError()) : errnoError(step, errno);
}

// UTF-8 to a console, as the UTF-16 text that it shows in any code page.
std::optional<FileError> writeToConsole(int fd, const char* data, std::size_t size)
{
    constexpr std::size_t Piece = 16 * 1024;  // older consoles refuse larger writes
    const int bytes = static_cast<int>(size);
    const int length = MultiByteToWideChar(CP_UTF8, 0, data, bytes, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, data, bytes, text.data(), length);
    for (std::size_t start = 0; start < text.size();) {
        DWORD written = 0;
        const auto piece = static_cast<DWORD>(std::min(Piece, text.size() - start));
        if (!WriteConsoleW(handleOf(fd), text.data() + start, piece, &written, nullptr))
            return windowsError(Step::Write, GetLastError());
        if (written == 0)
            return errnoError(Step::Write, EIO);
        start += written;
    }
    return std::nullopt;
}

// Of the target's attributes, those that say how the file is to be treated rather than what
// state it is in; archive is set, as on every changed file.
constexpr DWORD KeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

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
    windows::FileInformation information;
    if (!windows::informationOf(file.get(), information))
        return windowsError(Step::Open, GetLastError());
    const BY_HANDLE_FILE_INFORMATION& info = information.info;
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
    return Target{std::move(resolved), information.identity};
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
// writes out the file system's log, which holds the replacement. What the handle tells of the
// file is what the save wrote.
bool flushReplaced(const std::wstring& path, std::optional<FileIdentity>& written)
{
    const Handle file = windows::openFile(path, GENERIC_WRITE, OPEN_EXISTING, 0);
    windows::FileInformation information;
    if (file && windows::informationOf(file.get(), information))
        written = information.identity;
    return file && FlushFileBuffers(file.get());
}

// The name that every save of the target locks, whatever the case of the letters it was given in.
std::wstring lockPathFor(const std::wstring& target)
{
    const std::size_t folderEnd = target.find_last_of(L'\\');
    std::wstring name = target.substr(folderEnd + 1);
    for (wchar_t& c : name)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    std::uint64_t hash = nameHash(std::wstring_view(name));
    std::wstring digits(16, L'0');
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit, hash >>= 4)
        *digit = L"0123456789abcdef"[hash & 15];
    return target.substr(0, folderEnd + 1) + L".szlg-" + digits + L".lock";
}

// The target's lock: a hidden file beside it that no other program may open while a save holds
// it, and that goes when the save closes it or ends in any way. A second save is refused at
// once, without the retries that sharing otherwise gets.
std::optional<FileError> takeLock(const std::wstring& target, Handle& lock)
{
    const std::wstring path = lockPathFor(target);
    lock = Handle(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (lock)
        return std::nullopt;
    const DWORD error = GetLastError();
    if (error == ERROR_SHARING_VIOLATION)
        return fileProblem(Step::CreateTemporary, Reason::SaveRunning);
    return windowsError(Step::CreateTemporary, error);
}

void removeFile(const fs::path& path)
{
    windows::withRetries([&] { return DeleteFileW(path.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND; });
}

}  // namespace

std::optional<FileIdentity> identityOf(const fs::path& path)
{
    const std::wstring full = windows::extendedPath(path);
    if (full.empty() || windows::isDevicePath(full))
        return std::nullopt;
    const Handle file = windows::openFile(full, FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    windows::FileInformation information;
    if (!file || !windows::informationOf(file.get(), information))
        return std::nullopt;
    return information.identity;
}

// WriteFile, not the C run-time's _write, which names a closed pipe EINVAL.
bool isConsole(int fd)
{
    DWORD mode = 0;
    return GetConsoleMode(handleOf(fd), &mode) != 0;
}

std::optional<FileError> writeAllTo(int fd, const char* data, std::size_t size)
{
    if (isConsole(fd))
        return writeToConsole(fd, data, size);
    constexpr std::size_t Piece = 1 << 30;
    while (size > 0) {
        const long written = writeDefault(fd, data, size < Piece ? size : Piece);
        if (written < 0)
            return callError(Step::Write);
        if (written == 0)
            return errnoError(Step::Write, EIO);
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return std::nullopt;
}

namespace platform {

const char* mapForReading(int fd, std::size_t size, FileError& error)
{
    const auto file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    HANDLE const made = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (!made) {  // NULL, unlike a file's INVALID_HANDLE_VALUE
        error = windowsError(Step::Read, GetLastError());
        return nullptr;
    }
    const Handle mapping(made);
    // The view keeps the mapping open after its handle is closed.
    const void* view = MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, size);
    if (!view)
        error = windowsError(Step::Read, GetLastError());
    return static_cast<const char*>(view);
}

void unmap(const char* data, std::size_t)
{
    UnmapViewOfFile(data);
}

int openForReading(const fs::path& path, FileError& error)
{
    const std::wstring full = windows::extendedPath(path);
    if (full.empty()) {
        error = windowsError(Step::Open, ERROR_PATH_NOT_FOUND);
        return -1;
    }
    if (windows::isDevicePath(full)) {
        error = fileProblem(Step::Open, Reason::NotRegularFile);
        return -1;
    }
    constexpr DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN;  // folders open too, to be named
    Handle file = windows::openFile(full, GENERIC_READ, OPEN_EXISTING, flags);
    if (!file) {
        error = windowsError(Step::Open, GetLastError());
        return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file.get()), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        error = errnoError(Step::Open, errno);
        return -1;
    }
    file.release();
    return fd;
}

std::optional<FileError> stateOf(int fd, FileState& state, FileError::Step step)
{
    const HANDLE file = handleOf(fd);
    const bool disk = GetFileType(file) == FILE_TYPE_DISK;
    windows::FileInformation information;
    if (disk && !windows::informationOf(file, information))
        return windowsError(step, GetLastError());
    const bool directory = (information.info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    state = {information.identity, directory, disk && !directory};
    return std::nullopt;
}

std::optional<FileError> readyForReading(int)
{
    return std::nullopt;
}

long readSome(int fd, char* data, std::size_t size)
{
    return readDefault(fd, data, size);
}

std::optional<FileError> readFailure()
{
    return callError(Step::Read);
}

void closeFile(int fd)
{
    _close(fd);
}

std::size_t placeRead(std::string& buffer, std::size_t room)
{
    buffer.resize(room);
    return 0;
}

struct Save::State {
    AtomicFileCalls calls;
    fs::path resolved;
    std::optional<FileIdentity> identity;
    std::optional<FileIdentity> written;
    Handle lock;
    fs::path temporary;
    int fd = -1;
};

// Windows has no unnamed files, and its flush after the replacement is of the file itself.
Save::Save(AtomicFileCalls calls) : state_(std::make_unique<State>())
{
    state_->calls.write = calls.write ? std::move(calls.write) : RawWrite(writeDefault);
    state_->calls.syncFile = calls.syncFile ? std::move(calls.syncFile) : syncFileDefault;
}

Save::~Save()
{
    end();
}

const fs::path& Save::resolved() const
{
    return state_->resolved;
}

const std::optional<FileIdentity>& Save::identity() const
{
    return state_->identity;
}

const std::optional<FileIdentity>& Save::written() const
{
    return state_->written;
}

std::optional<FileError> Save::examine(const fs::path& target)
{
    const std::wstring path = windows::extendedPath(target);
    if (path.empty())
        return windowsError(Step::Open, ERROR_PATH_NOT_FOUND);
    if (windows::isDevicePath(path))
        return fileProblem(Step::Open, Reason::NotRegularFile);
    auto found = findTarget(path);
    if (auto* error = std::get_if<FileError>(&found))
        return *error;
    Target& t = std::get<Target>(found);
    state_->resolved = t.path;
    state_->identity = t.identity;
    return std::nullopt;
}

std::optional<FileError> Save::createTemporary()
{
    State& s = *state_;
    if (auto error = takeLock(s.resolved.native(), s.lock))
        return error;
    // No other program opens the new file while it is written; it takes the target's rights
    // when it replaces it.
    const std::wstring folder = folderOf(s.resolved.native());
    const std::wstring process = std::to_wstring(GetCurrentProcessId());
    for (int attempt = 0; attempt < 100 && s.fd < 0; ++attempt) {
        s.temporary = folder + L"\\.szlg-" + process + L"-" + std::to_wstring(attempt) + L".tmp";
        Handle file(CreateFileW(s.temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
                continue;
            s.temporary.clear();
            return windowsError(Step::CreateTemporary, error);
        }
        const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file.get()), _O_BINARY);
        if (fd < 0)
            return errnoError(Step::CreateTemporary, errno);
        file.release();
        s.fd = fd;
    }
    if (s.fd < 0) {
        s.temporary.clear();
        return windowsError(Step::CreateTemporary, ERROR_FILE_EXISTS);
    }
    return std::nullopt;
}

long Save::write(const char* data, std::size_t size)
{
    return state_->calls.write(state_->fd, data, size);
}

std::optional<FileError> Save::writeFailure(long n)
{
    if (n == 0)
        return errnoError(Step::Write, ENOSPC);
    return callError(Step::Write);
}

std::optional<FileError> Save::flush()
{
    State& s = *state_;
    if (s.fd < 0)
        return errnoError(Step::CreateTemporary, EBADF);
    if (s.identity)
        takeOverAttributes(handleOf(s.fd), s.resolved.native());
    if (s.calls.syncFile(s.fd) != 0)
        return callError(Step::Sync);
    return std::nullopt;
}

std::optional<FileError> Save::replace()
{
    State& s = *state_;
    const int fd = s.fd;
    s.fd = -1;
    if (_close(fd) != 0)
        return errnoError(Step::Close, errno);
    const std::wstring& target = s.resolved.native();
    if (const DWORD error = replaceOrMove(s.temporary.native(), target); error != ERROR_SUCCESS) {
        // When the old file is gone (ReplaceFileW may take it away and then fail), the new one
        // holds all there is: it stays where it is.
        if (s.identity && !exists(target))
            s.temporary.clear();
        return windowsError(Step::Replace, error);
    }
    s.temporary.clear();
    return std::nullopt;
}

std::optional<FileError> Save::flushReplacement()
{
    if (!flushReplaced(state_->resolved.native(), state_->written))
        return windowsError(Step::SyncFolder, GetLastError());
    return std::nullopt;
}

void Save::end()
{
    State& s = *state_;
    if (s.fd >= 0) {
        // Removed when closed, even if another program looks at it just then.
        FILE_DISPOSITION_INFO remove{TRUE};
        SetFileInformationByHandle(handleOf(s.fd), FileDispositionInfo, &remove, sizeof remove);
        _close(s.fd);
        s.fd = -1;
    }
    if (!s.temporary.empty()) {
        removeFile(s.temporary);
        s.temporary.clear();
    }
    s.lock = Handle();  // last: until here another save of the target is refused as busy
}

}  // namespace platform

}  // namespace szlg
