#include "StandardOutput.h"

#include "Utf8.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include "WindowsApi.h"

#include <algorithm>
#include <io.h>
#include <vector>
#else
#include <unistd.h>
#endif

namespace szlg::cli {

namespace {

#ifdef _WIN32
HANDLE handleOf(int descriptor)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
}

bool isConsole(int descriptor)
{
    DWORD mode = 0;
    return GetConsoleMode(handleOf(descriptor), &mode) != 0;
}

// UTF-8 to a console, as the UTF-16 that it shows in any code page.
long writeConsole(int descriptor, const char* bytes, std::size_t count)
{
    constexpr std::size_t Piece = 16 * 1024;  // older consoles refuse larger writes
    const int size = static_cast<int>(count);
    const int length = MultiByteToWideChar(CP_UTF8, 0, bytes, size, nullptr, 0);
    std::vector<wchar_t> text(static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_UTF8, 0, bytes, size, text.data(), length);
    for (std::size_t start = 0; start < text.size();) {
        DWORD written = 0;
        const auto piece = static_cast<DWORD>(std::min(Piece, text.size() - start));
        if (!WriteConsoleW(handleOf(descriptor), text.data() + start, piece, &written, nullptr) || written == 0) {
            errno = EIO;
            return -1;
        }
        start += written;
    }
    return size;
}
#else
bool isConsole(int)
{
    return false;
}
#endif

}  // namespace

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

long StandardOutput::writeSome(const char* bytes, std::size_t count)
{
#ifdef _WIN32
    if (console_)
        return writeConsole(descriptor_, bytes, count);
    return _write(descriptor_, bytes, static_cast<unsigned>(count > 0x40000000 ? 0x40000000 : count));
#else
    return static_cast<long>(::write(descriptor_, bytes, count));
#endif
}

bool StandardOutput::writeAll(const char* bytes, std::size_t count)
{
    while (count > 0 && error_ == 0) {
        const long written = writeSome(bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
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
    const auto filled = static_cast<std::size_t>(pptr() - pbase());
    const std::size_t whole = console_ ? wholeCharacters({pbase(), filled}) : filled;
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
