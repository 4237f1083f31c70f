/*
 * Gives tests a whole save through AtomicFile, with the calls under it replaced where a test wants
 * another path or a slower one. callsFor and slowWrite build those calls, saveBytes runs open,
 * write and commit with them, and temporariesIn counts what is left behind.
 */
#include "AtomicSave.h"

#include <cerrno>
#include <unistd.h>

namespace szlg::test {

void PrintTo(Temporary kind, std::ostream* os)
{
    *os << (kind == Temporary::Unnamed ? "Unnamed" : "Named");
}

AtomicFileCalls callsFor(Temporary kind, RawWrite write)
{
    AtomicFileCalls calls{.write = std::move(write)};
    if (kind == Temporary::Named)
        calls.createUnnamed = [](int, unsigned) {
            // The error of a file system without unnamed files, which sends the save to a named
            // one.
            errno = EOPNOTSUPP;
            return -1;
        };
    return calls;
}

std::optional<FileError> saveBytes(const std::filesystem::path& path, std::string_view bytes, AtomicFileCalls calls)
{
    AtomicFile file(path, std::move(calls));
    if (auto error = file.open())
        return error;
    constexpr std::size_t Piece = 64 * 1024;
    for (std::size_t at = 0; at < bytes.size(); at += Piece)
        file.write(bytes.substr(at, Piece));
    // Failed writes are not looked at in the loop; the result of commit decides.
    return file.commit();
}

RawWrite slowWrite(std::size_t piece, int pauseMicroseconds)
{
    return [=](int fd, const char* data, std::size_t size) -> long {
        ::usleep(static_cast<useconds_t>(pauseMicroseconds));
        // May write less than asked, so the caller has to go on from there.
        return ::write(fd, data, std::min(size, piece));
    };
}

std::size_t temporariesIn(const std::filesystem::path& folder)
{
    std::size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        n += entry.path().filename().string().starts_with(".");
    return n;
}

}  // namespace szlg::test
