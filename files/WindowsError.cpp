/*
 * Turns a Windows error code into the program's own error value: a switch picks the reason, and
 * FormatMessageW supplies readable words. The number is carried along, so codes that share a
 * reason can still be told apart. Nothing here calls GetLastError(), so a caller fetches the code
 * before another call can change it. The sharing test works from the code alone and decides in
 * WindowsFile.h whether a failed call is repeated.
 */
#include "WindowsError.h"

#include "WindowsApi.h"
#include "WindowsText.h"

#include <string>
#include <string_view>

namespace szlg {

namespace {

constexpr DWORD ErrorDiskQuotaExceeded = 1295;  // missing from MinGW's headers

// A code without a case here, 0 included, becomes Reason::Other.
FileError::Reason reasonOf(DWORD code)
{
    using Reason = FileError::Reason;
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY:  // a file where the path needs a folder
        return Reason::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD: return Reason::NoRights;
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_READ_ONLY: return Reason::ReadOnly;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ErrorDiskQuotaExceeded:
    case ERROR_FILE_TOO_LARGE: return Reason::DiskFull;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return Reason::NameTaken;
    case ERROR_FILENAME_EXCED_RANGE: return Reason::NameTooLong;
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_NOT_READY:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_NETNAME_DELETED:
    case ERROR_IO_DEVICE: return Reason::IoError;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_DRIVE_LOCKED:
    case ERROR_BUSY:
    case ERROR_USER_MAPPED_FILE:
    case ERROR_UNABLE_TO_REMOVE_REPLACED: return Reason::Busy;
    case ERROR_CANT_RESOLVE_FILENAME: return Reason::LinkLoop;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:  // the pipe is being closed
        return Reason::PipeClosed;
    case ERROR_INVALID_HANDLE: return Reason::NotOpen;
    case ERROR_INVALID_FUNCTION:
    case ERROR_NOT_SUPPORTED: return Reason::NotSupported;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return Reason::OutOfMemory;
    case ERROR_TOO_MANY_OPEN_FILES: return Reason::TooManyOpenFiles;
    case ERROR_NOT_SAME_DEVICE: return Reason::OtherFileSystem;
    default: return Reason::Other;
    }
}

// The system's words in English, the language of the program's own messages, where Windows
// has them; otherwise in the user's language.
std::string systemText(DWORD code)
{
    // Inserts are ignored because no arguments are passed for the placeholders that some messages
    // hold. The system allocates the buffer and stores its address in text, hence the pointer to a
    // pointer and the cast.
    constexpr DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER;
    wchar_t* text = nullptr;
    DWORD size = FormatMessageW(flags, nullptr, code, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (size == 0)
        size = FormatMessageW(flags, nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // Both calls failed, so there is no buffer to free.
    if (size == 0)
        return "Windows error " + std::to_string(code);
    // Strips the usual ending of a system message: "Access is denied.\r\n" becomes "Access is
    // denied". The view looks into the system's buffer, so the conversion comes before LocalFree.
    std::wstring_view words(text, size);
    while (!words.empty() && std::wstring_view(L"\r\n .").find(words.back()) != std::wstring_view::npos)
        words.remove_suffix(1);
    std::string utf8 = utf8FromWide(words);
    LocalFree(text);
    return utf8;
}

}  // namespace

FileError windowsError(FileError::Step step, unsigned long code)
{
    return {step, reasonOf(code), static_cast<int>(code), code != 0 ? systemText(code) : ""};
}

bool isSharingViolation(unsigned long code)
{
    // Narrower than Reason::Busy: ERROR_BUSY, for one, is reported as busy but makes withRetries
    // give up at once.
    return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION || code == ERROR_UNABLE_TO_REMOVE_REPLACED;
}

}  // namespace szlg
