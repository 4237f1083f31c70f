// A whole-file read takes exactly the bytes that the file's size says, through one descriptor.
#include "FileRead.h"
#include "TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace szlg {
namespace {

using test::TempDir;

struct ReadCase {
    const char* name;
    std::size_t given;  // of the file's 64 bytes, how many the reads give, then the end
};

// Reads that give fewer bytes than the size, or more, while the file's state stays the same (a
// network file system, a file system of the kernel's whose sizes are not its contents): refused,
// never taken as the file.
TEST(FileRead, readsThatGiveOtherThanTheSizeAreRefused)
{
    const ReadCase cases[] = {
        {"nothing", 0}, {"the first half", 32}, {"all but the last byte", 63}, {"one byte more", 65}};
    TempDir dir;
    const std::string path = dir.file("custom.szlg");
    test::writeBytes(path, std::string(64, 'a'));
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t left = c.given;
        const RawRead read = [&](int, char* data, std::size_t size) -> long {
            const std::size_t n = std::min({size, left, std::size_t{16}});
            std::memset(data, 'a', n);
            left -= n;
            return static_cast<long>(n);
        };
        const auto result = readFile(path, 1 << 20, read);
        ASSERT_TRUE(std::holds_alternative<FileError>(result));
        EXPECT_EQ(std::get<FileError>(result).reason, FileError::Reason::ChangedWhileRead);
    }
    const auto whole = readFile(path, 1 << 20);
    ASSERT_TRUE(std::holds_alternative<FileContents>(whole));
    EXPECT_EQ(std::get<FileContents>(whole).bytes, std::string(64, 'a'));
}

}  // namespace
}  // namespace szlg
