#pragma once

#include "FileIdentity.h"
#include "WindowsApi.h"
#include "WindowsError.h"

#include <filesystem>
#include <string>

namespace szlg::windows {

// A file handle, closed with the object.
class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { reset(); }
    Handle(Handle&& other) noexcept : handle_(other.release()) {}
    Handle& operator=(Handle&& other) noexcept
    {
        if (this != &other) {
            reset();
            handle_ = other.release();
        }
        return *this;
    }

    explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    HANDLE release()
    {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle;
    }

private:
    void reset()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

inline constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The path made absolute the way Windows itself reads it (current folder, "..", "/" and
// trailing dots and spaces resolved), in the form "\\?\C:\..." or "\\?\UNC\server\share\..."
// that the wide calls take at any length. A name that Windows reads as a device ("nul",
// "COM1.szlg" on most versions) comes back as "\\.\NUL": see isDevicePath. Empty when the path
// is empty.
std::wstring extendedPath(const std::filesystem::path& path);
bool isDevicePath(const std::wstring& path);

// Calls call (a Win32 call that returns FALSE and sets GetLastError() on failure) and, while it
// fails for sharing, a few times more over some 300 ms.
template <typename Call>
BOOL withRetries(Call call)
{
    constexpr DWORD FirstPauseMs = 10;
    constexpr int Retries = 5;
    DWORD pause = FirstPauseMs;
    for (int retry = 0;; ++retry, pause *= 2) {
        if (call())
            return TRUE;
        const DWORD error = GetLastError();
        if (retry == Retries || !isSharingViolation(error))
            return FALSE;
        Sleep(pause);
    }
}

// CreateFileW with the retries above. On failure the handle is empty and GetLastError() says why.
Handle openFile(const std::wstring& path, DWORD access, DWORD disposition, DWORD flags, DWORD share = ShareAll);

// The file's own path, every link on the way resolved, in the extended form; empty on failure.
std::wstring finalPath(HANDLE file);

// What GetFileInformationByHandle tells of the file, and its identity, which holds the time of
// the last change of contents or attributes too; false with GetLastError() set on failure.
struct FileInformation {
    BY_HANDLE_FILE_INFORMATION info{};
    FileIdentity identity;
};
bool informationOf(HANDLE file, FileInformation& information);

}  // namespace szlg::windows
