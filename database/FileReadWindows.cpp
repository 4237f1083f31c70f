#include "FileRead.h"

#include "WindowsFile.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>

namespace szlg {

using windows::Handle;

namespace {

using Step = FileError::Step;

// ReadFile itself, as the save writes with WriteFile: a failure leaves errno 0 and the reason
// in GetLastError().
long rawReadDefault(int fd, char* data, std::size_t size)
{
    errno = 0;
    DWORD read = 0;
    if (!ReadFile(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), data, static_cast<DWORD>(size), &read, nullptr))
        return -1;
    return static_cast<long>(read);
}

// What GetFileInformationByHandle tells, and the time of the last change of contents or
// attributes, which another program's write moves even when it keeps size and write time.
struct FileState {
    BY_HANDLE_FILE_INFORMATION info{};
    LARGE_INTEGER changed{};
};

bool stateOf(HANDLE file, FileState& state)
{
    FILE_BASIC_INFO basic{};
    if (!GetFileInformationByHandle(file, &state.info)
        || !GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic))
        return false;
    state.changed = basic.ChangeTime;
    return true;
}

bool sameState(const FileState& a, const FileState& b)
{
    return windows::identityFrom(a.info) == windows::identityFrom(b.info) && a.changed.QuadPart == b.changed.QuadPart;
}

// A C run-time descriptor that owns the handle it was made from.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            _close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::optional<FileIdentity> identityOf(const std::filesystem::path& path)
{
    const std::wstring full = windows::extendedPath(path);
    if (full.empty() || windows::isDevicePath(full))
        return std::nullopt;
    const Handle file = windows::openFile(full, FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file || !GetFileInformationByHandle(file.get(), &info))
        return std::nullopt;
    return windows::identityFrom(info);
}

std::variant<FileContents, FileError> readFile(const std::filesystem::path& path, std::size_t limit,
                                               const RawRead& rawRead)
{
    const std::wstring full = windows::extendedPath(path);
    if (full.empty())
        return windowsError(Step::Open, ERROR_PATH_NOT_FOUND);
    // A device such as "con" would wait for the keyboard.
    if (windows::isDevicePath(full))
        return fileProblem(Step::Open, FileError::Reason::NotRegularFile);
    constexpr DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN;  // folders open too, to be named
    Handle file = windows::openFile(full, GENERIC_READ, OPEN_EXISTING, flags);
    if (!file)
        return windowsError(Step::Open, GetLastError());
    if (GetFileType(file.get()) != FILE_TYPE_DISK)
        return fileProblem(Step::Open, FileError::Reason::NotRegularFile);
    FileState before;
    if (!stateOf(file.get(), before))
        return windowsError(Step::Open, GetLastError());
    if ((before.info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return fileProblem(Step::Open, FileError::Reason::IsDirectory);
    const FileIdentity identity = windows::identityFrom(before.info);
    if (identity.size > limit)
        return fileProblem(Step::Open, FileError::Reason::TooLarge);
    const auto size = static_cast<std::size_t>(identity.size);

    const Descriptor fd(_open_osfhandle(reinterpret_cast<intptr_t>(file.get()), _O_RDONLY | _O_BINARY));
    if (fd.get() < 0)
        return errnoError(Step::Open, errno);
    const HANDLE handle = file.release();

    FileContents contents;
    // One byte more than the size, to see a file that grew while it was read.
    contents.bytes.resize(size + 1);
    std::size_t done = 0;
    while (done < contents.bytes.size()) {
        const long n = rawRead ? rawRead(fd.get(), contents.bytes.data() + done, contents.bytes.size() - done)
                               : rawReadDefault(fd.get(), contents.bytes.data() + done, contents.bytes.size() - done);
        if (n == 0)
            break;
        if (n < 0 && errno == 0)
            return windowsError(Step::Read, GetLastError());
        if (n < 0)
            return errnoError(Step::Read, errno);
        done += static_cast<std::size_t>(n);
    }
    FileState after;
    if (!stateOf(handle, after))
        return windowsError(Step::Read, GetLastError());
    if (done != size || !sameState(before, after))
        return fileProblem(Step::Read, FileError::Reason::ChangedWhileRead);
    contents.bytes.resize(size);
    contents.identity = identity;
    return contents;
}

}  // namespace szlg
