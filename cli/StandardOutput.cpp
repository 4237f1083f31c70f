/*
 * Gathers output in a block and writes it out when the block is full, on a flush and at
 * destruction. Both the block and large pieces go through writeAll, which stores the first error
 * in error_ and from then on writes nothing.
 */
#include "StandardOutput.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace szlg::cli {

namespace {

constexpr int OutputDescriptor = 1;

long writeSome(const char* bytes, std::size_t count)
{
#ifdef _WIN32
    // _write takes an unsigned count and returns an int, so one call gets at most 1 GiB; writeAll
    // sends the rest.
    return _write(OutputDescriptor, bytes, static_cast<unsigned>(count > 0x40000000 ? 0x40000000 : count));
#else
    return static_cast<long>(::write(OutputDescriptor, bytes, count));
#endif
}

}  // namespace

StandardOutput::StandardOutput()
{
    setp(block_, block_ + BlockSize);
}

StandardOutput::~StandardOutput()
{
    // A failure here can no longer be read from error(), so flush before asking for it.
    flushBlock();
}

bool StandardOutput::writeAll(const char* bytes, std::size_t count)
{
    while (count > 0 && error_ == 0) {
        const long written = writeSome(bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // Zero bytes written counts as EIO, since trying again might never end.
            error_ = written < 0 ? errno : EIO;
            break;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return error_ == 0;
}

bool StandardOutput::flushBlock()
{
    const bool written = writeAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // Emptied after a failure too, so that later output still finds room and is dropped.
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
    // The block goes out first, to keep the bytes in order.
    if (!flushBlock() || !writeAll(bytes, n))
        return 0;
    return count;
}

int StandardOutput::sync()
{
    return flushBlock() ? 0 : -1;
}

}  // namespace szlg::cli
