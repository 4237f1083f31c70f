#include "MappedFile.h"

#include "Platform.h"

#include <utility>

namespace szlg {

MappedFile::MappedFile(const char* data, std::size_t size, FileIdentity identity)
    : data_(data), size_(size), identity_(identity)
{
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)), identity_(other.identity_)
{
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept
{
    if (this != &other) {
        if (data_)
            platform::unmap(data_, size_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        identity_ = other.identity_;
    }
    return *this;
}

MappedFile::~MappedFile()
{
    if (data_)
        platform::unmap(data_, size_);
}

std::variant<MappedFile, FileError> mapFile(const std::filesystem::path& path, std::size_t limit)
{
    FileError error;
    const int fd = platform::openForReading(path, error);
    if (fd < 0)
        return error;
    platform::FileState state;
    auto problem = platform::stateOf(fd, state, FileError::Step::Open);
    if (!problem && state.directory)
        problem = fileProblem(FileError::Step::Open, FileError::Reason::IsDirectory);
    else if (!problem && !state.regular)
        problem = fileProblem(FileError::Step::Open, FileError::Reason::NotRegularFile);
    else if (!problem && state.identity.size > limit)
        problem = fileProblem(FileError::Step::Open, FileError::Reason::TooLarge);
    const auto size = static_cast<std::size_t>(state.identity.size);
    const char* data = nullptr;
    if (!problem && size > 0 && !(data = platform::mapForReading(fd, size, error)))
        problem = error;
    platform::closeFile(fd);  // the view keeps the file
    if (problem)
        return *problem;
    return MappedFile(data, size, state.identity);
}

}  // namespace szlg
