/*
 * Reads a regular file whole into memory, or maps it for viewing in place. Both ways open the file
 * first and take its state from the descriptor, not the path, so the checks and the bytes concern
 * the same file. Reading takes the state a second time and compares; mapping does not.
 */
#include "FileRead.h"

#include "MappedFile.h"
#include "Platform.h"

#include <cstring>

namespace szlg {

namespace {

using Step = FileError::Step;

// Closes the descriptor on every return, early ones included; a negative one from a failed open is
// left alone. A copy would close the same number twice, so there is none.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            platform::closeFile(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// What a read or a view refuses at once: anything but a regular file, and one over the limit.
std::optional<FileError> refusal(const platform::FileState& state, std::size_t limit)
{
    if (state.directory)
        return fileProblem(Step::Open, FileError::Reason::IsDirectory);
    if (!state.regular)
        return fileProblem(Step::Open, FileError::Reason::NotRegularFile);
    if (state.identity.size > limit)
        return fileProblem(Step::Open, FileError::Reason::TooLarge);
    return std::nullopt;
}

}  // namespace

std::variant<FileContents, FileError> readFile(const std::filesystem::path& path, std::size_t limit,
                                               const RawRead& rawRead)
{
    FileError openError;
    const Descriptor fd(platform::openForReading(path, openError));
    if (fd.get() < 0)
        return openError;
    platform::FileState before;
    if (auto error = platform::stateOf(fd.get(), before, Step::Open))
        return *error;
    if (auto error = refusal(before, limit))
        return *error;
    if (auto error = platform::readyForReading(fd.get()))
        return *error;
    // The limit is a size_t too, so a size that passed refusal() fits and the cast loses nothing.
    const auto size = static_cast<std::size_t>(before.identity.size);

    FileContents contents;
    // One byte more than the size, to see a file that grew while it was read.
    const std::size_t room = size + 1;
    const std::size_t offset = platform::placeRead(contents.bytes, room);
    char* const buffer = contents.bytes.data() + offset;
    std::size_t done = 0;
    // For a 10-byte file room is 11: unchanged, it gives 10 bytes and then 0, so done ends at 10;
    // grown, it fills the eleventh byte and done differs from size. Short reads just go round
    // again, as does a failure for which readFailure() returns nothing.
    while (done < room) {
        const long n = rawRead ? rawRead(fd.get(), buffer + done, room - done)
                               : platform::readSome(fd.get(), buffer + done, room - done);
        if (n == 0)
            break;
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (auto error = platform::readFailure())
            return *error;
    }
    platform::FileState after;
    if (auto error = platform::stateOf(fd.get(), after, Step::Read))
        return *error;
    // Size, modification and change time, against a rewrite in place while it was read.
    if (done != size || before.identity != after.identity)
        return fileProblem(Step::Read, FileError::Reason::ChangedWhileRead);
    // With an offset of 64 and 1000 bytes, source and destination overlap, which memmove allows
    // and memcpy does not.
    if (offset != 0)
        std::memmove(contents.bytes.data(), buffer, size);
    contents.bytes.resize(size);
    contents.identity = before.identity;
    return contents;
}

std::variant<MappedFile, FileError> mapFile(const std::filesystem::path& path, std::size_t limit)
{
    FileError error;
    const Descriptor fd(platform::openForReading(path, error));
    if (fd.get() < 0)
        return error;
    platform::FileState state;
    if (auto problem = platform::stateOf(fd.get(), state, Step::Open))
        return *problem;
    if (auto problem = refusal(state, limit))
        return *problem;
    const auto size = static_cast<std::size_t>(state.identity.size);
    const char* data = nullptr;
    // POSIX mmap refuses a length of 0, so an empty file skips the call and gets a null view, not
    // an error.
    if (size > 0 && !(data = platform::mapForReading(fd.get(), size, error)))
        return error;
    return MappedFile(data, size, state.identity);  // the view keeps the file when fd is closed
}

}  // namespace szlg
