/*
 * Prepares paths for the wide Win32 calls, opens files with retries, and reads back from an open
 * handle its resolved path and its identity. The two path functions guess a buffer size and call
 * again with a larger one until the result fits. Failures come back as an empty value or false.
 */
#include "WindowsFile.h"

namespace szlg::windows {

namespace {

constexpr std::wstring_view ExtendedPrefix = L"\\\\?\\";
constexpr std::wstring_view DevicePrefix = L"\\\\.\\";
constexpr std::wstring_view UncPrefix = L"\\\\";
constexpr std::wstring_view ExtendedUncPrefix = L"\\\\?\\UNC\\";

// 100-nanosecond steps from 1601 to 1970.
constexpr std::int64_t UnixEpochInFileTime = 116'444'736'000'000'000;

// The high half is widened before the shift, because shifting a 32-bit DWORD by 32 is undefined.
// High 1 and low 5 give 4294967301.
std::uint64_t joined(DWORD high, DWORD low)
{
    return (std::uint64_t{high} << 32) | low;
}

}  // namespace

std::wstring extendedPath(const std::filesystem::path& path)
{
    const std::wstring& given = path.native();
    if (given.empty())
        return {};
    // Such a path is taken literally, so a ".." in it is not resolved here.
    if (given.starts_with(ExtendedPrefix))
        return given;
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (size == 0)
            return {};
        // On success the size leaves out the ending null; when the buffer is too small it includes
        // it. A path of 300 characters gives 301 for the first buffer of 260, then 300.
        if (size < full.size()) {
            full.resize(size);
            break;
        }
        full.resize(size);
    }
    // Must come before the UNC test, since "\\.\" begins with "\\" as well.
    if (isDevicePath(full))
        return full;
    if (full.starts_with(UncPrefix))
        return full.replace(0, UncPrefix.size(), ExtendedUncPrefix);
    return std::wstring(ExtendedPrefix) + full;
}

bool isDevicePath(const std::wstring& path)
{
    return path.starts_with(DevicePrefix);
}

Handle openFile(const std::wstring& path, DWORD access, DWORD disposition, DWORD flags, DWORD share)
{
    Handle file;
    withRetries([&] {
        // Storing a failed handle closes nothing, so the error code of CreateFileW is still there
        // for withRetries to read.
        file = Handle(CreateFileW(path.c_str(), access, share, nullptr, disposition, flags, nullptr));
        return static_cast<bool>(file);
    });
    return file;
}

std::wstring finalPath(HANDLE file)
{
    constexpr DWORD flags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
    constexpr std::size_t LongestPath = 32'768;
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()), flags);
        if (size > 0 && size < path.size()) {
            path.resize(size);
            return path;
        }
        // Windows tells the size it needs; Wine only says ERROR_MORE_DATA, also when no size will do.
        if (size == 0 && (GetLastError() != ERROR_MORE_DATA || path.size() > LongestPath))
            return {};
        // Without a size to go by, the buffer doubles from 260 up to 33280, which is past
        // LongestPath, so one more failure there ends the loop.
        path.resize(size > 0 ? size : 2 * path.size());
    }
}

bool informationOf(HANDLE file, FileInformation& information)
{
    FILE_BASIC_INFO basic{};
    BY_HANDLE_FILE_INFORMATION& info = information.info;
    if (!GetFileInformationByHandle(file, &info)
        || !GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic))
        return false;
    const FILETIME& time = info.ftLastWriteTime;
    const auto written = static_cast<std::int64_t>(joined(time.dwHighDateTime, time.dwLowDateTime));
    // Both times become nanoseconds since 1970; earlier ones are negative.
    information.identity = {info.dwVolumeSerialNumber, joined(info.nFileIndexHigh, info.nFileIndexLow),
                            joined(info.nFileSizeHigh, info.nFileSizeLow), (written - UnixEpochInFileTime) * 100,
                            (basic.ChangeTime.QuadPart - UnixEpochInFileTime) * 100};
    return true;
}

}  // namespace szlg::windows
