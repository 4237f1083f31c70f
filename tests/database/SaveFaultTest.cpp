/*
 * Makes a save fail at different points and checks what ZapiszBaze reports and that what stood at
 * the target survives with nothing left beside it. Faults come through the write hook in
 * OpcjeZapisu, or through real conditions such as a missing folder, a read-only target or a full
 * file system. The last two are set up in a forked child, which hands its verdict back as an exit
 * status. One test uses the hooks to record the order of calls in a successful save.
 */
#include "Save.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#else
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#endif

namespace szlg {
namespace {

using test::loaded;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

constexpr std::string_view OldContents = "# stara baza\r\n16|ota|Ala ma kota\r\n";

// The 4999 lines come to 123,865 bytes, and the faults below depend on that: the table must exceed
// the largest write budget, 100,000, and the 64 KB file system.
TBazaWersow fullTable()
{
    std::string bytes;
    for (int i = 0; i < 4999; ++i)
        bytes += "16|ota|Ala ma kota " + std::to_string(i) + "\r\n";
    return loaded(bytes);
}

void expectUntouched(const TempDir& dir, const std::string& path, std::size_t filesBefore)
{
    EXPECT_EQ(readBytes(path), OldContents);
    EXPECT_EQ(test::filesIn(dir.path()), filesBefore) << "a temporary file was left behind";
}

TEST(SaveFault, targetUnderAMissingFolder)
{
    TempDir dir;
    const auto blad = ZapiszBaze(fullTable(), dir.file("brak/custom.szlg"));
    ASSERT_TRUE(blad.has_value());
    EXPECT_EQ(blad->rodzaj, BladZapisu::Rodzaj::Plik);
    EXPECT_EQ(blad->plik.step, FileError::Step::CreateTemporary);
    EXPECT_EQ(blad->plik.reason, FileError::Reason::NotFound);
    EXPECT_EQ(test::filesIn(dir.path()), 0u);
}

TEST(SaveFault, directoryAtTheTargetsPath)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("custom.szlg"));
    const auto blad = ZapiszBaze(fullTable(), dir.file("custom.szlg"));
    ASSERT_TRUE(blad.has_value());
    EXPECT_EQ(blad->plik.reason, FileError::Reason::IsDirectory);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("custom.szlg")));
    EXPECT_EQ(test::filesIn(dir.path()), 1u);
}

// The flushes that make a save outlast a power cut, seen without one: the new contents once,
// after their last byte and before the rename, and then (where folders can be flushed) the
// folder, after the rename.
TEST(SaveFault, flushesTheFileAfterItsLastByteAndThenTheFolder)
{
    TempDir dir;
    const std::string path = dir.file("custom.szlg");
    writeBytes(path, OldContents);
    std::string calls;
    OpcjeZapisu opcje;
    opcje.wywolania.write = [&](int fd, const char* data, std::size_t size) -> long {
        calls += 'w';
        return ::write(fd, data, static_cast<unsigned>(size));
    };
    opcje.wywolania.syncFile = [&](int fd) {
        // 'F' stands for a flush made while the path still shows the old contents, so before the
        // rename; a later flush would leave '?'.
        calls += std::filesystem::exists(path) && readBytes(path) == OldContents ? 'F' : '?';
#ifdef _WIN32
        return ::_commit(fd);
#else
        return ::fsync(fd);
#endif
    };
#ifdef _WIN32
    ASSERT_EQ(ZapiszBaze(fullTable(), path, opcje), std::nullopt);
    EXPECT_EQ(calls, "wF");  // the replaced file's flush is Windows' own
#else
    opcje.wywolania.syncFolder = [&](int folderFd) {
        // 'D' needs the new contents under the path, so a folder flush made before the rename,
        // which could not make the new name last, shows as '?'.
        calls += readBytes(path) != OldContents ? 'D' : '?';
        return ::fsync(folderFd);
    };
    ASSERT_EQ(ZapiszBaze(fullTable(), path, opcje), std::nullopt);
    // The single 'w' also means that the whole table reaches the hook in one call.
    EXPECT_EQ(calls, "wFD");
#endif
}

class FailingWriter : public testing::TestWithParam<std::size_t> {};

TEST_P(FailingWriter, partWayLeavesTheOldFileIntact)
{
    TempDir dir;
    const std::string path = dir.file("custom.szlg");
    writeBytes(path, OldContents);
    std::size_t budget = GetParam();
    // Takes bytes until the budget is spent, then fails as a full disk would. With 4096, the first
    // call returns a short count and the next one -1, so the save has to go on after a short write
    // to meet the error. The budget is captured by reference, so copies of the callable share it.
    RawWrite failsAfterBudget = [&budget](int fd, const char* data, std::size_t size) -> long {
        if (budget == 0) {
            errno = ENOSPC;
            return -1;
        }
        const std::size_t n = std::min(size, budget);
        budget -= n;
        return ::write(fd, data, n);
    };

    const auto blad = ZapiszBaze(fullTable(), path, {.wywolania = {.write = failsAfterBudget}});

    ASSERT_TRUE(blad.has_value());
    EXPECT_EQ(blad->plik.step, FileError::Step::Write);
    EXPECT_EQ(blad->plik.systemError, ENOSPC);
    expectUntouched(dir, path, 1);
}

// 0 fails on the first call and 1 after a lone byte; a budget of the table's size or more would
// let the save succeed and break the test.
INSTANTIATE_TEST_SUITE_P(Budgets, FailingWriter, testing::Values(0u, 1u, 4096u, 65536u, 100000u));

// A count of 0 sets no errno, and a loop that just tried again would never end, so the save has to
// treat it as a failed write.
TEST(SaveFault, writerThatStopsWritingIsAFailure)
{
    TempDir dir;
    const std::string path = dir.file("custom.szlg");
    writeBytes(path, OldContents);
    const auto blad = ZapiszBaze(fullTable(), path,
                                 {.wywolania = {.write = [](int, const char*, std::size_t) -> long { return 0; }}});
    ASSERT_TRUE(blad.has_value());
    EXPECT_EQ(blad->plik.step, FileError::Step::Write);
    expectUntouched(dir, path, 1);
}

// Both cases below need a child process of the test with other rights or another view of the
// file systems, which only fork gives; the Windows tests make these faults their own way.
#ifndef _WIN32

// Runs body in a child process and returns its exit status; 77 means the case cannot be made here.
template <typename Body>
int inChild(Body body)
{
    const pid_t pid = ::fork();
    // _exit leaves without running destructors or exit handlers, so the child does not clean up
    // objects that the parent still uses.
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // 100 marks a child ended by a signal, apart from the 0, 1 and 77 the bodies return.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

constexpr int Skip = 77;

TEST(SaveFault, targetTheUserMayNotWrite)
{
    TempDir dir;
    const std::string path = dir.file("custom.szlg");
    writeBytes(path, OldContents);
    const TBazaWersow baza = fullTable();
    const int status = inChild([&] {
        // The group goes first: once the user id is dropped, the process may no longer change its
        // group.
        if (::geteuid() == 0) {
            // Root ignores permissions: drop to nobody, for whom the root-owned 0644 file is read-only.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                return Skip;
        } else if (::chmod(path.c_str(), 0444) != 0) {
            return Skip;
        }
        const auto blad = ZapiszBaze(baza, path);
        return blad && blad->plik.step == FileError::Step::Open && blad->plik.reason == FileError::Reason::NoRights ? 0
                                                                                                                    : 1;
    });
    if (status == Skip)
        GTEST_SKIP() << "cannot drop privileges here";
    EXPECT_EQ(status, 0);
    expectUntouched(dir, path, 1);
}

TEST(SaveFault, diskFullPartWay)
{
    TempDir dir;
    const std::string mountPoint = dir.path().string();
    const TBazaWersow baza = fullTable();  // about 120 KB, twice the filesystem
    const int status = inChild([&] {
        // A mount namespace of its own, made private, keeps the tmpfs out of the parent's view. It
        // covers the folder for the child alone, so the old file is written after the mount and
        // checked in the child too.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
            return Skip;
        const std::string path = mountPoint + "/custom.szlg";
        writeBytes(path, OldContents);
        const auto blad = ZapiszBaze(baza, path);
        const bool failed = blad && blad->rodzaj == BladZapisu::Rodzaj::Plik;
        const bool intact = readBytes(path) == OldContents && test::filesIn(mountPoint) == 1;
        return failed && intact ? 0 : 1;
    });
    if (status == Skip)
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root or a mount namespace)";
    EXPECT_EQ(status, 0);
}

#endif  // !_WIN32

}  // namespace
}  // namespace szlg
