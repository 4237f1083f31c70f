// A view of a file shows its bytes in place, and refuses what a whole-file read refuses.
#include "MappedFile.h"
#include "TempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace szlg {
namespace {

using test::TempDir;

// On POSIX the view also outlives the file's replacement by a save; Windows refuses to replace a
// file while a view of it is open.
TEST(MappedFile, showsTheBytesInPlace)
{
    TempDir dir;
    const std::string path = dir.file("pl_PL.tematy");
    const std::string bytes = std::string(100000, 'a') + "koniec";
    test::writeBytes(path, bytes);
    auto mapped = mapFile(path, 1 << 20);
    ASSERT_TRUE(std::holds_alternative<MappedFile>(mapped));
    MappedFile view = std::move(std::get<MappedFile>(mapped));
#ifndef _WIN32
    test::writeBytes(dir.file("new"), "inny");
    std::filesystem::rename(dir.file("new"), path);
#endif
    EXPECT_EQ(view.bytes(), bytes);
    EXPECT_EQ(view.identity().size, bytes.size());
    test::writeBytes(dir.file("empty"), "");
    auto empty = mapFile(dir.file("empty"), 1 << 20);
    ASSERT_TRUE(std::holds_alternative<MappedFile>(empty));
    EXPECT_TRUE(std::get<MappedFile>(empty).bytes().empty());
}

TEST(MappedFile, refusesAFolderAMissingFileAndOneTooLarge)
{
    TempDir dir;
    test::writeBytes(dir.file("big"), std::string(65, 'a'));
    const struct {
        std::string path;
        FileError::Reason reason;
    } cases[] = {
        {dir.path().string(), FileError::Reason::IsDirectory},
        {dir.file("none"), FileError::Reason::NotFound},
        {dir.file("big"), FileError::Reason::TooLarge},
    };
    for (const auto& c : cases) {
        const auto result = mapFile(c.path, 64);
        ASSERT_TRUE(std::holds_alternative<FileError>(result)) << c.path;
        EXPECT_EQ(std::get<FileError>(result).reason, c.reason) << c.path;
    }
}

}  // namespace
}  // namespace szlg
