#include "FileRead.h"

#include "StatIdentity.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace szlg {

namespace {

long rawReadDefault(int fd, char* data, std::size_t size)
{
    return ::read(fd, data, size);
}

constexpr std::uintptr_t PageSize = 4096;

std::uintptr_t intoPage(const char* buffer)
{
    return reinterpret_cast<std::uintptr_t>(buffer) % PageSize;
}

// The kernel copies what read() returns with "rep movsb", which some processors (AMD Zen among
// them) run many times slower when the destination lies a few bytes past the place that the
// source has in its page: 8 times slower here for a buffer 16 bytes into a page, which is where
// malloc puts every large one. A file lies in the page cache from the start of a page, so such
// a buffer is read ReadShift bytes further in and moved down after, for a fraction of the time.
constexpr std::size_t ReadShift = 64;

bool slowReadInto(const char* buffer)
{
    return intoPage(buffer) != 0 && intoPage(buffer) < ReadShift;
}

// glibc's malloc gives each large buffer a new mapping of its own, with the data 16 bytes into
// its first page, and its pages come one page fault at a time as they are first written. One
// madvise call that maps them all costs a quarter less: the first load in a fresh process is
// mostly those faults. A buffer that is not such a mapping is left alone: its pages are there.
void mapAtOnce(char* buffer, std::size_t size)
{
#ifdef MADV_POPULATE_WRITE
    if (intoPage(buffer) != 16)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(buffer);
    const std::uintptr_t begin = (start + PageSize - 1) / PageSize * PageSize;
    const std::uintptr_t end = (start + size) / PageSize * PageSize;
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);  // the faults come if it fails
#else
    (void)buffer;
    (void)size;
#endif
}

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
    // One byte more than the size, to see a file that grew while it was read, and room to start
    // the read further into the buffer.
    contents.bytes.reserve(size + 1 + ReadShift);
    mapAtOnce(contents.bytes.data(), contents.bytes.capacity());
    contents.bytes.resize(size + 1 + ReadShift);
    const std::size_t shift = slowReadInto(contents.bytes.data()) ? ReadShift : 0;
    char* const buffer = contents.bytes.data() + shift;
    const std::size_t room = size + 1;
    std::size_t done = 0;
    while (done < room) {
        const long n = rawRead ? rawRead(fd.get(), buffer + done, room - done)
                               : rawReadDefault(fd.get(), buffer + done, room - done);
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
    if (shift != 0)
        std::memmove(contents.bytes.data(), buffer, size);
    contents.bytes.resize(size);
    contents.identity = identityFrom(before);
    return contents;
}

}  // namespace szlg
