#include "StandardOutput.h"

#include "DescriptorWrite.h"

#include <cstring>

namespace szlg::cli {

namespace {

constexpr int OutputDescriptor = 1;

}  // namespace

StandardOutput::StandardOutput()
{
    setp(block_, block_ + BlockSize);
}

StandardOutput::~StandardOutput()
{
    flushBlock();
}

bool StandardOutput::writeAll(const char* bytes, std::size_t count)
{
    if (!error_)
        error_ = writeAllTo(OutputDescriptor, bytes, count);
    return !error_;
}

bool StandardOutput::flushBlock()
{
    const bool written = writeAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(block_, block_ + BlockSize);
    return written;
}

StandardOutput::int_type StandardOutput::overflow(int_type c)
{
    if (!flushBlock())
        return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

// A large piece goes out at once rather than through the block.
std::streamsize StandardOutput::xsputn(const char* bytes, std::streamsize count)
{
    const auto n = static_cast<std::size_t>(count);
    if (n <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), bytes, n);
        pbump(static_cast<int>(n));
        return count;
    }
    if (!flushBlock() || !writeAll(bytes, n))
        return 0;
    return count;
}

int StandardOutput::sync()
{
    return flushBlock() ? 0 : -1;
}

}  // namespace szlg::cli
