/*
 * Helps tests to run saves through AtomicFile and to see what they leave in a folder. saveBytes
 * opens, writes in pieces and commits, with calls that callsFor or slowWrite can alter; the other
 * functions find or count temporary files by name.
 */
#include "AtomicSave.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace szlg::test {

void PrintTo(Temporary kind, std::ostream* os)
{
    *os << (kind == Temporary::Unnamed ? "Unnamed" : "Named");
}

AtomicFileCalls callsFor(Temporary kind, RawWrite write)
{
    AtomicFileCalls calls{.write = std::move(write)};
    // Fails as a file system without unnamed temporary files does.
    if (kind == Temporary::Named)
        calls.createUnnamed = [](int, unsigned) {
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
    return file.commit();
}

RawWrite slowWrite(std::size_t piece, int pauseMicroseconds)
{
    return [=](int fd, const char* data, std::size_t size) -> long {
        ::usleep(static_cast<useconds_t>(pauseMicroseconds));
        // May write less than asked, as the system call may, so the caller must continue with the
        // rest.
        return ::write(fd, data, std::min(size, piece));
    };
}

std::size_t temporariesButLocksIn(const std::filesystem::path& folder)
{
    std::size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Adds 1 for a hidden name that is no lock.
        n += name.starts_with(".") && !name.ends_with(".lock");
    }
    return n;
}

std::string temporaryNameOf(const std::string& target)
{
    std::uint64_t hash = 14695981039346656037u;
    // 64-bit FNV-1a over the file name alone; the folder does not enter the hash.
    for (const unsigned char c : std::filesystem::path(target).filename().string())
        hash = (hash ^ c) * 1099511628211u;
    // The name takes 6 + 16 + 4 characters and a final zero, 27 of the 32.
    char name[32];
    std::snprintf(name, sizeof name, ".szlg-%016llx.tmp", static_cast<unsigned long long>(hash));
    return (std::filesystem::path(target).parent_path() / name).string();
}

std::size_t temporariesIn(const std::filesystem::path& folder)
{
    std::size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        n += entry.path().filename().string().starts_with(".");
    return n;
}

}  // namespace szlg::test
