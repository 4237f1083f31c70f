/*
 * Checks that a save notices when the target on disk is no longer the file it knew. A test writes
 * the target, records identityOf it in znanyPlik, lets someone else change it, and then calls
 * ZapiszBaze. The callback zastapicZmieniony counts the questions and answers them: a yes ends
 * with our contents in place, a no with the error Porzucony and the other change kept. The write
 * hook puts a change in the middle of a save.
 */
#include "Save.h"

#include "AtomicSave.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <deque>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace szlg {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

// Another program's save: other contents, and a time that differs from any the test gave.
void rewrite(const std::string& path, std::string_view bytes)
{
    writeBytes(path, bytes);
    // The counter lives across calls, so two rewrites in one case get different times,
    // 1,500,000,001 and 1,500,000,002 on first use. Braced initializers run left to right, so both
    // entries hold the raised value.
    static std::int64_t seconds = 1'500'000'000;
    const timespec times[2] = {{++seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

void replaceByRename(const std::string& path, std::string_view bytes)
{
    rewrite(path + ".theirs", bytes);
    std::filesystem::rename(path + ".theirs", path);
}

// A rewrite of the same size that puts the modification time back, as `touch -m -d` does.
void rewriteKeepingTime(const std::string& path)
{
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    std::string bytes = readBytes(path);
    // One byte is swapped and none added, so the size stays: "16|a|stary\r\n" ends as
    // "16|a|stary\r?", which the table below expects.
    bytes.back() = '?';
    writeBytes(path, bytes);
    // Size, inode and modification time now match the earlier ones; the change time does not,
    // because the system sets it itself and utimensat cannot put it back.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Deletes the file and makes it anew, with the same size and time, until the file system gives
// the new one the old one's inode (ext4 often does); false when it never did.
bool recreateInTheSameInode(const std::string& path, std::string_view bytes)
{
    // Read before the first removal, since the loop compares with the original's inode and size.
    // Bytes of another length could never match and would use up the 500 tries.
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0)
        return false;
    for (int attempt = 0; attempt < 500; ++attempt) {
        std::filesystem::remove(path);
        writeBytes(path, bytes);
        const timespec times[2] = {before.st_atim, before.st_mtim};
        struct stat now {};
        if (::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0 && ::stat(path.c_str(), &now) == 0
            && now.st_ino == before.st_ino && now.st_size == before.st_size)
            return true;
    }
    return false;
}

using Change = void (*)(const std::string& path);

struct ChangeCase {
    const char* name;
    Change beforeSave;
    Change whileWriting;
    std::deque<bool> answers;  // to "replace it?", in order
    std::size_t asked;
    std::optional<std::string> left;  // the file after the save; nothing when there is none
};

constexpr std::string_view Ours = "16|a|nasz\r\n";

TEST(SaveChangedOnDisk, asksBeforeReplacingAnotherProgramsChangeAndDoesWhatTheAnswerSays)
{
    const Change theirs = [](const std::string& p) { rewrite(p, "16|a|ich\r\n"); };
    const Change theirsAgain = [](const std::string& p) { rewrite(p, "16|a|ich znowu\r\n"); };
    const Change removed = [](const std::string& p) { std::filesystem::remove(p); };
    const Change renamedOver = [](const std::string& p) { replaceByRename(p, "16|a|ich\r\n"); };
    // With {true, false} and a change at both points, the first yes lets the save start writing,
    // the write hook changes the file again, and the no leaves that later text: two questions,
    // "ich znowu" on disk.
    const ChangeCase cases[] = {
        {"unchanged", nullptr, nullptr, {}, 0, std::string(Ours)},
        {"changed, replace", theirs, nullptr, {true}, 1, std::string(Ours)},
        {"changed, keep", theirs, nullptr, {false}, 1, "16|a|ich\r\n"},
        {"rewritten with its time put back, keep", rewriteKeepingTime, nullptr, {false}, 1, "16|a|stary\r?"},
        {"deleted, replace", removed, nullptr, {true}, 1, std::string(Ours)},
        {"deleted, keep", removed, nullptr, {false}, 1, std::nullopt},
        {"changed while written, replace", nullptr, theirs, {true}, 1, std::string(Ours)},
        {"changed while written, keep", nullptr, theirs, {false}, 1, "16|a|ich\r\n"},
        {"renamed over while written, keep", nullptr, renamedOver, {false}, 1, "16|a|ich\r\n"},
        {"changed, replace, changed again, keep", theirs, theirsAgain, {true, false}, 2, "16|a|ich znowu\r\n"},
        {"changed, replace, changed again, replace", theirs, theirsAgain, {true, true}, 2, std::string(Ours)},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("custom.szlg");
        writeBytes(path, "16|a|stary\r\n");
        OpcjeZapisu opcje;
        // Taken after the file is written and before beforeSave runs; taken later, it would
        // already describe the changed file.
        opcje.znanyPlik = identityOf(path);
        if (c.beforeSave)
            c.beforeSave(path);
        std::deque<bool> answers = c.answers;
        std::size_t asked = 0;
        opcje.zastapicZmieniony = [&] {
            ++asked;
            const bool answer = !answers.empty() && answers.front();
            if (!answers.empty())
                answers.pop_front();
            return answer;
        };
        bool changed = false;
        opcje.wywolania.write = [&](int fd, const char* data, std::size_t size) -> long {
            // std::exchange gives false once, so the change lands just before our first bytes are
            // written, and later write calls leave the file alone.
            if (c.whileWriting && !std::exchange(changed, true))
                c.whileWriting(path);
            return ::write(fd, data, size);
        };

        const auto blad = ZapiszBaze(test::loaded(Ours), path, opcje);

        EXPECT_EQ(asked, c.asked);
        // An empty left compares unequal to Ours, so a file that stays deleted counts as not
        // replaced and an error is expected.
        const bool replaced = c.left == Ours;
        EXPECT_EQ(blad.has_value(), !replaced);
        if (blad) {
            EXPECT_EQ(blad->rodzaj, BladZapisu::Rodzaj::Porzucony);
        }
        EXPECT_EQ(std::filesystem::exists(path), c.left.has_value());
        if (c.left) {
            EXPECT_EQ(readBytes(path), *c.left);
        }
        EXPECT_EQ(test::temporariesIn(dir.path()), 0u);
    }
}

// Size, time and inode all the same: only the change time tells the new file from the old one.
TEST(SaveChangedOnDisk, aFileDeletedAndMadeAgainInItsOldInodeIsAskedAbout)
{
    TempDir dir;
    const std::string path = dir.file("custom.szlg");
    writeBytes(path, "16|a|stary\r\n");
    OpcjeZapisu opcje;
    opcje.znanyPlik = identityOf(path);
    // The new text has the same 12 bytes as the old, which the helper needs.
    if (!recreateInTheSameInode(path, "16|a|ich!!\r\n"))
        GTEST_SKIP() << "the temporary folder's file system gave no new file the old one's inode in 500 tries";
    std::size_t asked = 0;
    opcje.zastapicZmieniony = [&] {
        ++asked;
        return false;
    };
    const auto blad = ZapiszBaze(test::loaded(Ours), path, opcje);
    EXPECT_EQ(asked, 1u);
    ASSERT_TRUE(blad.has_value());
    EXPECT_EQ(blad->rodzaj, BladZapisu::Rodzaj::Porzucony);
    EXPECT_EQ(readBytes(path), "16|a|ich!!\r\n");
}

}  // namespace
}  // namespace szlg
