#include "AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <string>
#include <sys/stat.h>
#include <windows.h>

namespace szlg {

namespace fs = std::filesystem;

namespace {

long rawWriteDefault(int fd, const char* data, std::size_t size) { return _write(fd, data, static_cast<unsigned>(size)); }

fs::path folderOf(const fs::path& path)
{
    const fs::path parent = path.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

}  // namespace

AtomicFile::AtomicFile(fs::path target, RawWrite rawWrite)
    : target_(std::move(target)), rawWrite_(rawWrite ? std::move(rawWrite) : RawWrite(rawWriteDefault))
{
}

AtomicFile::~AtomicFile() { discard(); }

std::optional<FileError> AtomicFile::fail(const FileError& error)
{
    discard();
    error_ = error;
    return error_;
}

std::optional<FileError> AtomicFile::open()
{
    using Step = FileError::Step;
    resolvedTarget_ = target_;
    struct _stat64 st {};
    if (_wstat64(resolvedTarget_.c_str(), &st) == 0) {
        if ((st.st_mode & _S_IFDIR) != 0)
            return fail(errnoError(Step::Open, EISDIR));
        if ((st.st_mode & _S_IFREG) == 0)
            return fail(fileProblem(Step::Open, FileError::Reason::NotRegularFile));
        targetIdentity_ = identityOf(resolvedTarget_);
    }
    const std::wstring name = resolvedTarget_.filename().wstring();
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temporary_ = folderOf(resolvedTarget_)
                     / (L"." + name + L".tmp-" + std::to_wstring(_getpid()) + L"-" + std::to_wstring(attempt));
        fd_ = _wopen(temporary_.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
        if (fd_ < 0 && errno != EEXIST) {
            const int error = errno;
            temporary_.clear();
            return fail(errnoError(Step::CreateTemporary, error));
        }
    }
    if (fd_ < 0) {
        temporary_.clear();
        return fail(errnoError(Step::CreateTemporary, EEXIST));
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
        else
            error_ = errnoError(FileError::Step::Write, n < 0 ? errno : ENOSPC);
    }
}

std::optional<FileError> AtomicFile::finish()
{
    using Step = FileError::Step;
    if (finished_)
        return std::nullopt;
    if (!error_ && fd_ < 0)
        error_ = errnoError(Step::CreateTemporary, EBADF);
    if (error_)
        return fail(*error_);
    if (_commit(fd_) != 0)
        return fail(errnoError(Step::Sync, errno));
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
    if (!MoveFileExW(temporary_.c_str(), resolvedTarget_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return fail(errnoError(FileError::Step::Replace, EACCES));
    temporary_.clear();
    return std::nullopt;
}

void AtomicFile::discard()
{
    if (fd_ >= 0) {
        _close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        _wunlink(temporary_.c_str());
        temporary_.clear();
    }
}

}  // namespace szlg
