#include "StandardOutput.h"

#include "DescriptorWrite.h"
#include "Utf8.h"

#include <cstring>

namespace szlg::cli {

StandardOutput::StandardOutput(int descriptor) : descriptor_(descriptor), console_(isConsole(descriptor))
{
    setp(block_, block_ + BlockSize);
}

// What a console still holds of a cut character is written as it is.
StandardOutput::~StandardOutput()
{
    if (flushBlock())
        writeAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
}

bool StandardOutput::writeAll(const char* bytes, std::size_t count)
{
    if (!error_)
        error_ = writeAllTo(descriptor_, bytes, count);
    return !error_;
}

bool StandardOutput::flushBlock()
{
    const auto filled = static_cast<std::size_t>(pptr() - pbase());
    const std::size_t whole = console_ ? exchange::wholeCharacters({pbase(), filled}) : filled;
    const bool written = writeAll(pbase(), whole);
    std::memmove(block_, block_ + whole, filled - whole);
    setp(block_, block_ + BlockSize);
    pbump(static_cast<int>(filled - whole));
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

// A large piece goes out at once rather than through the block; to a console, through the
// block, which keeps its characters whole.
std::streamsize StandardOutput::xsputn(const char* bytes, std::streamsize count)
{
    const auto n = static_cast<std::size_t>(count);
    if (n <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), bytes, n);
        pbump(static_cast<int>(n));
        return count;
    }
    if (console_)
        return std::streambuf::xsputn(bytes, count);
    if (!flushBlock() || !writeAll(bytes, n))
        return 0;
    return count;
}

int StandardOutput::sync()
{
    return flushBlock() ? 0 : -1;
}

}  // namespace szlg::cli
