#include "FileRead.h"

#include "StatIdentity.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace szlg {

namespace {

long rawReadDefault(int fd, char* data, std::size_t size) { return ::read(fd, data, size); }

bool sameState(const struct stat& a, const struct stat& b)
{
    return identityFrom(a) == identityFrom(b) && a.st_ctim.tv_sec == b.st_ctim.tv_sec
        && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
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
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return identityFrom(st);
}

std::variant<FileContents, FileError> readFile(const std::filesystem::path& path, std::size_t limit,
                                               const RawRead& rawRead)
{
    using Step = FileError::Step;
    // Without blocking: a FIFO would otherwise wait for a writer, forever.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return errnoError(Step::Open, errno);
    struct stat before {};
    if (::fstat(fd.get(), &before) != 0)
        return errnoError(Step::Open, errno);
    if (S_ISDIR(before.st_mode))
        return errnoError(Step::Open, EISDIR);
    if (!S_ISREG(before.st_mode))
        return fileProblem(Step::Open, FileError::Reason::NotRegularFile);
    // A regular file it is: reads may wait for the disk as usual.
    if (::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK) != 0)
        return errnoError(Step::Open, errno);
    const auto size = static_cast<std::size_t>(before.st_size);
    if (size > limit)
        return fileProblem(Step::Open, FileError::Reason::TooLarge);

    FileContents contents;
    // One byte more than the size, to see a file that grew while it was read.
    contents.bytes.resize(size + 1);
    std::size_t done = 0;
    while (done < contents.bytes.size()) {
        const long n = rawRead ? rawRead(fd.get(), contents.bytes.data() + done, contents.bytes.size() - done)
                               : rawReadDefault(fd.get(), contents.bytes.data() + done, contents.bytes.size() - done);
        if (n == 0)
            break;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errnoError(Step::Read, errno);
        done += static_cast<std::size_t>(n);
    }
    struct stat after {};
    if (::fstat(fd.get(), &after) != 0)
        return errnoError(Step::Read, errno);
    if (done != size || !sameState(before, after))
        return fileProblem(Step::Read, FileError::Reason::ChangedWhileRead);
    contents.bytes.resize(size);
    contents.identity = identityFrom(before);
    return contents;
}

}  // namespace szlg
