#include "FileRead.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace szlg {

namespace {

long rawReadDefault(int fd, char* data, std::size_t size) { return _read(fd, data, static_cast<unsigned>(size)); }

FileIdentity identityFrom(const struct _stat64& st)
{
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::uint64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtime) * 1'000'000'000};
}

}  // namespace

std::optional<FileIdentity> identityOf(const std::filesystem::path& path)
{
    struct _stat64 st {};
    if (_wstat64(path.c_str(), &st) != 0)
        return std::nullopt;
    return identityFrom(st);
}

std::variant<FileContents, FileError> readFile(const std::filesystem::path& path, std::size_t limit,
                                               const RawRead& rawRead)
{
    using Step = FileError::Step;
    const int fd = _wopen(path.c_str(), _O_RDONLY | _O_BINARY);
    if (fd < 0)
        return errnoError(Step::Open, errno);
    struct _stat64 st {};
    if (_fstat64(fd, &st) != 0 || (st.st_mode & _S_IFREG) == 0) {
        _close(fd);
        return fileProblem(Step::Open, FileError::Reason::NotRegularFile);
    }
    const auto size = static_cast<std::size_t>(st.st_size);
    if (size > limit) {
        _close(fd);
        return fileProblem(Step::Open, FileError::Reason::TooLarge);
    }
    FileContents contents;
    contents.bytes.resize(size + 1);
    std::size_t done = 0;
    while (done < contents.bytes.size()) {
        const long n = rawRead ? rawRead(fd, contents.bytes.data() + done, contents.bytes.size() - done)
                               : rawReadDefault(fd, contents.bytes.data() + done, contents.bytes.size() - done);
        if (n == 0)
            break;
        if (n < 0) {
            const int error = errno;
            _close(fd);
            return errnoError(Step::Read, error);
        }
        done += static_cast<std::size_t>(n);
    }
    _close(fd);
    if (done != size)
        return fileProblem(Step::Read, FileError::Reason::ChangedWhileRead);
    contents.bytes.resize(size);
    contents.identity = identityFrom(st);
    return contents;
}

}  // namespace szlg
