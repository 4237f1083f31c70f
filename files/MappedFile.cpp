/*
 * Keeps one owner for each mapped view: a move leaves the source null with size 0, and null is
 * what stops a second unmap.
 */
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
    // Without this test, a move to itself would unmap the view and keep the pointer to it.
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

}  // namespace szlg
