/*
 * Runs saves against other saves, other users and files swapped underneath them, and checks the
 * error, the target's bytes and the hidden files left beside it. Overlaps are not left to luck
 * where the order matters: a hook in AtomicFileCalls stops a save at a chosen step, with a Gate
 * between threads or a pair of pipes between processes, and the test lets it go once the rival has
 * finished. Steps of other users run in children that give up root, and a test skips where the
 * machine does not allow that. The parameter repeats each case for unnamed and named temporary
 * files.
 */
#include "AtomicSave.h"
#include "ChildProcess.h"
#include "TempFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <latch>
#include <mutex>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace szlg {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempDir;
using test::Temporary;
using test::writeBytes;

constexpr uid_t Nobody = 65534;

// A folder as the system keeps for temporary files: everyone may write, only owners remove.
void makeShared(const TempDir& dir)
{
    ASSERT_EQ(::chmod(dir.path().c_str(), 01777), 0);
}

// Runs body as uid 65534 in a child; false when the machine does not allow that.
bool asNobody(const std::function<bool()>& body)
{
    // The body runs in another process, so only its result and what it does to files come back,
    // not changes to captured variables. A body that fails is reported here and still gives true,
    // so a caller skips only when the user could not be changed.
    const int status = test::inChild([&] {
        if (!test::becomeNobody())
            return test::ChildSkip;
        return body() ? 0 : 1;
    });
    if (status == test::ChildSkip)
        return false;
    EXPECT_EQ(status, 0) << "the other user's step failed";
    return true;
}

class SaveAgainstOthers : public testing::TestWithParam<Temporary> {};

struct LinkCase {
    const char* name;
    bool dangling;  // the link names a file that is not there
    bool chain;     // the saver's own link leads to the other user's
};

// Root saves through a link made by uid 65534 in a sticky folder. If the link were followed,
// root's rights would let that user overwrite a file, or create one, in a place closed to them.
TEST_P(SaveAgainstOthers, anotherUsersLinkInASharedFolderIsRefusedBeforeAnythingIsWritten)
{
    const LinkCase cases[] = {
        {"to a file only root may read", false, false},
        {"dangling", true, false},
        {"as the second hop of a chain", false, true},
    };
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to save through the link of another user";
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir shared;
        makeShared(shared);
        TempDir secret;
        // The dangling case never creates its victim, so a save that followed the link would show
        // as a new file in the secret folder.
        const std::string victim = secret.file(c.dangling ? "created.szlg" : "shadow");
        if (!c.dangling) {
            writeBytes(victim, "root only");
            ASSERT_EQ(::chmod(victim.c_str(), 0600), 0);
        }
        const std::string link = shared.file("out.szlg");
        if (!asNobody([&] { return ::symlink(victim.c_str(), link.c_str()) == 0; }))
            GTEST_SKIP() << "cannot start a process as uid 65534 here";
        std::string target = link;
        // The chain is mine.szlg, owned by root, to out.szlg, owned by uid 65534, to the victim. A
        // check of the first link's owner alone would let it pass.
        if (c.chain) {
            target = shared.file("mine.szlg");
            ASSERT_EQ(::symlink(link.c_str(), target.c_str()), 0);
        }

        const auto error = test::saveBytes(target, "database", test::callsFor(GetParam()));

        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->reason, FileError::Reason::ForeignLink);
        // The victim must be as it was: present if it was written above, absent if the link
        // dangled.
        EXPECT_EQ(fs::exists(victim), !c.dangling);
        if (!c.dangling) {
            EXPECT_EQ(readBytes(victim), "root only");
        }
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(test::temporariesIn(shared.path()), 0u);
        // Counts the victim itself, so one file, or none when dangling; one more would be
        // something the save left beside it.
        EXPECT_EQ(test::filesIn(secret.path()), c.dangling ? 0u : 1u);
    }
}

// The counterpart of the refusal: the sticky folder alone must not be enough to refuse a link.
// Reading the real file shows that the link was followed; had the save replaced the link, the real
// file would still hold the old bytes.
TEST_P(SaveAgainstOthers, theSaversOwnLinkInASharedFolderIsFollowed)
{
    TempDir shared;
    makeShared(shared);
    TempDir elsewhere;
    const std::string real = elsewhere.file("real.szlg");
    writeBytes(real, "old");
    ASSERT_EQ(::symlink(real.c_str(), shared.file("link.szlg").c_str()), 0);
    ASSERT_EQ(test::saveBytes(shared.file("link.szlg"), "new", test::callsFor(GetParam())), std::nullopt);
    EXPECT_EQ(readBytes(real), "new");
}

// A save held at its rename until let go.
class Gate {
public:
    // Called by the save. Both flags stay set once set, so neither side can miss the other: if
    // open() came first, this returns at once.
    void wait()
    {
        std::unique_lock lock(mutex_);
        reached_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_; });
    }
    // Called by the test; when it returns, the save stands just before its rename and stays there
    // until open().
    void waitUntilReached()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return reached_; });
    }
    bool reached()
    {
        const std::lock_guard lock(mutex_);
        return reached_;
    }
    void open()
    {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    // Guards both flags. The one condition variable serves both sides, each waiting for its own
    // flag, hence notify_all.
    std::mutex mutex_;
    std::condition_variable changed_;
    bool reached_ = false;
    bool open_ = false;
};

// The gate is kept by reference and must outlive the save. Waiting comes before the real rename,
// so the target still has its old bytes while the save is held.
AtomicFileCalls heldAtRename(Temporary kind, Gate& gate)
{
    AtomicFileCalls calls = test::callsFor(kind);
    calls.rename = [&gate](int folder, const char* from, const char* to) {
        gate.wait();
        return ::renameat(folder, from, folder, to);
    };
    return calls;
}

bool refusedAsBusy(const std::optional<FileError>& error)
{
    return error && error->reason == FileError::Reason::SaveRunning;
}

// The second save has a gate of its own, so that one wrongly let through would be seen at its
// rename instead of racing the first.
TEST_P(SaveAgainstOthers, aSecondSaveWhileTheFirstIsAtItsRenameIsRefusedAsBusy)
{
    TempDir dir;
    const std::string target = dir.file("custom.szlg");
    writeBytes(target, "old");
    Gate firstGate;
    Gate secondGate;
    std::optional<FileError> first;
    std::thread firstSave([&] { first = test::saveBytes(target, "first", heldAtRename(GetParam(), firstGate)); });
    firstGate.waitUntilReached();

    // Atomic because the loop below reads it while the thread runs. The two results are plain, and
    // are read only after the joins.
    std::atomic<bool> secondDone = false;
    std::optional<FileError> second;
    std::thread secondSave([&] {
        second = test::saveBytes(target, "second", heldAtRename(GetParam(), secondGate));
        secondDone = true;
    });
    // Ends in either outcome: the second save returned, as it should, or it got as far as its
    // rename.
    while (!secondDone && !secondGate.reached())
        std::this_thread::yield();
    // Opened even when nobody waits there; without it a second save that was not refused would
    // never end and the join would hang.
    secondGate.open();
    secondSave.join();
    firstGate.open();
    firstSave.join();

    EXPECT_EQ(first, std::nullopt);
    EXPECT_TRUE(refusedAsBusy(second)) << (second ? second->systemText : "the second save succeeded");
    EXPECT_EQ(readBytes(target), "first");
    EXPECT_EQ(test::temporariesIn(dir.path()), 0u);
}

enum class HeldAt { DataFlush, FolderFlush };

// A save in another process, held in its data flush (its file still unnamed, where the file
// system has unnamed files) or in the folder flush after its rename: a save meanwhile is refused
// as busy and touches nothing; the held one then ends as if alone.
TEST_P(SaveAgainstOthers, aSaveInAnotherProcessIsBusyFromBeforeItsFileExistsToItsFolderFlush)
{
    for (const HeldAt held : {HeldAt::DataFlush, HeldAt::FolderFlush}) {
        SCOPED_TRACE(held == HeldAt::DataFlush ? "held in its data flush" : "held in its folder flush");
        TempDir dir;
        const std::string target = dir.file("custom.szlg");
        writeBytes(target, "old");
        // The child writes to reached when it is in its flush and then blocks reading from go. A
        // Gate would not do here, since its mutex and flags are not shared between processes.
        int reached[2];
        int go[2];
        ASSERT_EQ(::pipe(reached), 0);
        ASSERT_EQ(::pipe(go), 0);
        const pid_t first = test::startChild([&] {
            const auto hold = [&](int fd) {
                char byte = 1;
                (void)!::write(reached[1], &byte, 1);
                (void)!::read(go[0], &byte, 1);
                // The real flush follows once the byte has come, so the held save goes on as an
                // ordinary one.
                return ::fsync(fd);
            };
            // Only one of the two flushes is replaced; the other keeps what callsFor gave it.
            AtomicFileCalls calls = test::callsFor(GetParam());
            (held == HeldAt::DataFlush ? calls.syncFile : calls.syncFolder) = hold;
            return test::saveBytes(target, "first", calls) ? 1 : 0;
        });
        ::close(reached[1]);
        ::close(go[0]);
        char byte = 0;
        // The parent has closed its own writing end, so a child that ends before its flush gives 0
        // here instead of blocking the test.
        ASSERT_EQ(::read(reached[0], &byte, 1), 1) << "the first save did not reach its flush";
        ::close(reached[0]);

        const auto second = test::saveBytes(target, "second", test::callsFor(GetParam()));
        // Read before the child is let go, so that it shows the target as the refused save left
        // it.
        const std::string during = readBytes(target);
        (void)!::write(go[1], &byte, 1);
        ::close(go[1]);

        EXPECT_TRUE(refusedAsBusy(second)) << (second ? second->systemText : "the second save succeeded");
        // The data flush comes before the rename and the folder flush after it, so the target
        // holds the old bytes in one case and the first save's in the other.
        EXPECT_EQ(during, held == HeldAt::DataFlush ? "old" : "first");
        EXPECT_EQ(test::waitChild(first), 0) << "the held save failed";
        EXPECT_EQ(readBytes(target), "first");
        EXPECT_EQ(test::temporariesIn(dir.path()), 0u);
    }
}

// Overlapping saves of one target, unslowed: either one is refused as busy, or both go through
// one after the other; the target always ends as the bytes of a save that succeeded.
TEST_P(SaveAgainstOthers, overlappingSavesNeverSucceedWithOtherBytes)
{
    constexpr int Pairs = 300;
    const std::string bytes[] = {std::string(64 << 10, 'a'), std::string(64 << 10, 'b')};
    TempDir dir;
    const std::string target = dir.file("custom.szlg");
    writeBytes(target, "old");
    int busy = 0;
    for (int pair = 0; pair < Pairs; ++pair) {
        std::optional<FileError> results[2];
        // Both threads count down and wait for each other, so neither save gets a head start from
        // its thread being created first.
        std::latch start(2);
        std::thread saves[2];
        for (int i = 0; i < 2; ++i)
            saves[i] = std::thread([&, i] {
                start.arrive_and_wait();
                // Each thread writes only its own element, and the elements are read after both
                // joins, so they need no lock.
                results[i] = test::saveBytes(target, bytes[i], test::callsFor(GetParam()));
            });
        for (std::thread& save : saves)
            save.join();

        const std::string now = readBytes(target);
        ASSERT_TRUE(now == bytes[0] || now == bytes[1]) << "pair " << pair << ": " << now.size() << " bytes";
        const int written = now == bytes[0] ? 0 : 1;
        // At least one save of each pair must succeed. If both were refused, the target would
        // still hold the bytes of the pair before, say those of saves[0], and results[0] would
        // hold an error.
        ASSERT_EQ(results[written], std::nullopt) << "pair " << pair << ": the target holds a failed save's bytes";
        const auto& other = results[1 - written];
        // The other save may have gone through as well, earlier, and been overwritten; the only
        // failure allowed is SaveRunning.
        ASSERT_TRUE(!other || refusedAsBusy(other))
            << "pair " << pair << ": step " << static_cast<int>(other->step) << ", reason "
            << static_cast<int>(other->reason) << ", " << other->systemText;
        busy += refusedAsBusy(other);
        ASSERT_EQ(test::temporariesIn(dir.path()), 0u) << "pair " << pair;
    }
    std::cout << Pairs << " overlapping pairs: " << busy << " refused as busy\n";
}

// The file that the target's own descriptor opens is another than the one examined through its
// name: on another device, though with the same inode, or another inode of the same device.
// The save refuses rather than copy the other file's owner, rights and attributes.
TEST_P(SaveAgainstOthers, anotherFileAtTheTargetWhenItIsOpenedIsRefused)
{
    struct SwapCase {
        const char* name;
        std::uint64_t deviceMoves;
        std::uint64_t inodeMoves;
    };
    // Each case moves one number by 1 and leaves the other, so a comparison of the device alone or
    // of the inode alone fails one of them.
    for (const SwapCase& c :
         {SwapCase{"on another device, the same inode", 1, 0}, SwapCase{"the same device, another inode", 0, 1}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string target = dir.file("custom.szlg");
        writeBytes(target, "old");
        AtomicFileCalls calls = test::callsFor(GetParam());
        // No file is really swapped: the hook changes the noted numbers through its references, so
        // the file that is then opened no longer matches them.
        calls.examinedFile = [&](std::uint64_t& device, std::uint64_t& inode) {
            device += c.deviceMoves;
            inode += c.inodeMoves;
        };

        const auto error = test::saveBytes(target, "new", calls);

        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->reason, FileError::Reason::ChangedWhileRead);
        EXPECT_EQ(readBytes(target), "old");
        EXPECT_EQ(test::temporariesIn(dir.path()), 0u);
    }
}

// The target is moved away and a link to another file put at its name, just before the save reads
// the attributes to keep. Read by name, they would be the secret file's; the new file must carry
// those of the target first opened.
TEST_P(SaveAgainstOthers, aLinkSwappedInBeforeTheAttributesAreReadLendsNone)
{
    TempDir dir;
    const std::string target = dir.file("custom.szlg");
    const std::string secret = dir.file("secret");
    writeBytes(target, "old");
    writeBytes(secret, "secret");
    const std::string ours = "ours";
    const std::string theirs = "root only";
    if (::setxattr(target.c_str(), "user.ours", ours.data(), ours.size(), 0) != 0
        || ::setxattr(secret.c_str(), "user.secret", theirs.data(), theirs.size(), 0) != 0)
        GTEST_SKIP() << "the temporary folder's file system keeps no user attributes";
    AtomicFileCalls calls = test::callsFor(GetParam());
    calls.beforeAttributes = [&] {
        fs::rename(target, dir.file("moved"));
        fs::create_symlink(secret, target);
    };

    const auto error = test::saveBytes(target, "new", calls);

    // The swap does not make the save fail; it goes through and leaves a new file at the name.
    ASSERT_EQ(error, std::nullopt);
    char value[64];
    // lgetxattr does not follow a link, so it asks what stands at the target's name itself.
    EXPECT_LT(::lgetxattr(target.c_str(), "user.secret", value, sizeof value), 0) << "the other file's attribute";
    const ssize_t n = ::lgetxattr(target.c_str(), "user.ours", value, sizeof value);
    // The value has no terminating zero, so its length comes from the call; the -1 of a failure
    // becomes 0, an empty string that differs from ours.
    EXPECT_EQ(std::string(value, static_cast<std::size_t>(std::max<ssize_t>(n, 0))), ours);
    // Writing through the swapped-in link would have changed this file.
    EXPECT_EQ(readBytes(secret), "secret");
}

// Each stands in the way differently: a folder cannot be opened for writing, opening a FIFO can
// block until the other end is opened, and a locked file can keep a waiting flock from returning.
enum class Planted { Folder, Fifo, LockedFile };

// In a child: becomes uid and gid 65533, a user other than the saver (65534).
bool becomeAnotherUser()
{
    constexpr uid_t Other = Nobody - 1;
    // The order matters: groups first, then the group id, the user id last, since a process that
    // has given up root may no longer change its groups.
    return ::setgroups(0, nullptr) == 0 && ::setresgid(Other, Other, Other) == 0
           && ::setresuid(Other, Other, Other) == 0;
}

// Another user's folder, FIFO or locked file at the temporary name, in a shared folder, where
// the saver can remove none of them: the save takes a name of its own and goes through.
TEST_P(SaveAgainstOthers, somethingOfAnotherUserAtTheTemporaryNameDoesNotBlock)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to be two other users: one plants, one saves";
    for (const Planted planted : {Planted::Folder, Planted::Fifo, Planted::LockedFile}) {
        SCOPED_TRACE(static_cast<int>(planted));
        TempDir shared;
        makeShared(shared);
        const std::string target = shared.file("custom.szlg");
        writeBytes(target, "old");
        // In a sticky folder only the owner of a file, or of the folder, may replace it, so the
        // saver has to own the target for its rename to work.
        ASSERT_EQ(::chown(target.c_str(), Nobody, Nobody), 0);
        const std::string name = test::temporaryNameOf(target);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t planter = test::startChild([&] {
            // Returning without writing to the pipe closes it, and the parent takes that as a
            // reason to skip.
            if (!becomeAnotherUser())
                return test::ChildSkip;
            bool made = false;
            switch (planted) {
            case Planted::Folder: made = ::mkdir(name.c_str(), 0755) == 0; break;
            case Planted::Fifo: made = ::mkfifo(name.c_str(), 0644) == 0; break;
            case Planted::LockedFile: {
                const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0644);
                // The lock lasts while the descriptor is open, so it is not closed here and the
                // process must stay alive during the save.
                made = fd >= 0 && ::flock(fd, LOCK_EX) == 0;
                break;
            }
            }
            // Sends 0 when the planting failed, so the parent can tell that, a failed test, from a
            // user that could not be changed, a skipped one.
            const char done = made ? 1 : 0;
            (void)!::write(ready[1], &done, 1);
            ::pause();  // holds the lock until ended
            return 0;
        });
        ::close(ready[1]);
        char made = 0;
        const bool started = ::read(ready[0], &made, 1) == 1;
        ::close(ready[0]);
        if (!started) {
            test::waitChild(planter);
            GTEST_SKIP() << "cannot start a process as uid 65533 here";
        }
        ASSERT_EQ(made, 1);

        // saveBytes returns an error or nothing, so the negation is true for success.
        const bool saved = asNobody([&] { return !test::saveBytes(target, "new", test::callsFor(GetParam())); });
        ::kill(planter, SIGKILL);
        // The planter would pause for ever, so it is ended and waited for before any skip or check
        // can leave the loop.
        test::waitChild(planter);
        if (!saved)
            GTEST_SKIP() << "cannot start a process as uid 65534 here";

        EXPECT_EQ(readBytes(target), "new");
        // lstat looks at the name without opening it, which could block on the FIFO.
        struct stat st {};
        EXPECT_EQ(::lstat(name.c_str(), &st), 0) << "the other user's file is theirs to remove";
        // The one hidden file is the planted one; the save's own temporary file and its lock must
        // both be gone.
        EXPECT_EQ(test::temporariesIn(shared.path()), 1u) << "a temporary file of the save left";
    }
}

// A save of another user, held at its rename, whose temporary file the saver may not read: it
// is no leftover to remove, however freely the folder lets the saver remove it.
TEST_P(SaveAgainstOthers, anotherUsersSaveUnderWayIsLeftItsFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to be two other users saving one file";
    TempDir dir;
    // No sticky bit this time: anyone may remove anyone's files here, so the folder's rights do
    // not protect the first save's temporary file.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const std::string target = dir.file("custom.szlg");
    writeBytes(target, "old");
    // The first saver, uid 65533, is neither the owner nor in the group, so the last digit of the
    // mode set next applies to it.
    ASSERT_EQ(::chown(target.c_str(), Nobody, Nobody), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0622), 0);  // others may write it, not read it
    int reached[2];
    int go[2];
    ASSERT_EQ(::pipe(reached), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t first = test::startChild([&] {
        if (!becomeAnotherUser())
            return test::ChildSkip;
        AtomicFileCalls calls = test::callsFor(GetParam());
        // The hold is at the rename, when the temporary file is complete and named, the moment at
        // which a rival could mistake it for a leftover.
        calls.rename = [&](int folder, const char* from, const char* to) {
            char byte = 1;
            (void)!::write(reached[1], &byte, 1);
            (void)!::read(go[0], &byte, 1);
            return ::renameat(folder, from, folder, to);
        };
        return test::saveBytes(target, "first", calls) ? 1 : 0;
    });
    ::close(reached[1]);
    ::close(go[0]);
    char byte = 0;
    const bool held = ::read(reached[0], &byte, 1) == 1;
    ::close(reached[0]);
    // The child ended without reaching its rename; it is still waited for, so that no process is
    // left behind by the skip.
    if (!held) {
        ::close(go[1]);
        test::waitChild(first);
        GTEST_SKIP() << "cannot start a process as uid 65533 here";
    }

    const bool saved = asNobody([&] {
        const auto error = test::saveBytes(target, "second", test::callsFor(GetParam()));
        // Both outcomes are allowed, success or a refusal as busy; what counts is that the first
        // save still finds its file.
        return !error || refusedAsBusy(error);
    });
    (void)!::write(go[1], &byte, 1);
    ::close(go[1]);
    EXPECT_EQ(test::waitChild(first), 0) << "the first save lost its file";
    if (!saved)
        GTEST_SKIP() << "cannot start a process as uid 65534 here";
    // The first save is let go only after the second has ended, so its rename is the last and its
    // bytes stay, whatever became of the second.
    EXPECT_EQ(readBytes(target), "first");
    EXPECT_EQ(test::temporariesIn(dir.path()), 0u);
}

// ulimit -f: the write fails with EFBIG, which is named for what it is, instead of SIGXFSZ
// ending the program with its temporary file left behind.
TEST_P(SaveAgainstOthers, aFileOverTheProcessesSizeLimitIsAFailureThatLeavesNothing)
{
    TempDir dir;
    const std::string target = dir.file("custom.szlg");
    writeBytes(target, "old");
    const int status = test::inChild([&] {
        // Set in a child because a lowered limit would stay with the process and hit later tests.
        // 64 KiB against a limit of 4096 bytes makes the write fail after the file has begun.
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return test::ChildSkip;
        const auto error = test::saveBytes(target, std::string(64 << 10, 'x'), test::callsFor(GetParam()));
        // Step and reason are both checked: the failure has to come from the write itself, not
        // from a later step that finds the file too short.
        return error && error->step == FileError::Step::Write && error->reason == FileError::Reason::FileSizeLimit ? 0
                                                                                                                   : 1;
    });
    if (status == test::ChildSkip)
        GTEST_SKIP() << "cannot lower the file size limit here";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readBytes(target), "old");
    EXPECT_EQ(test::temporariesIn(dir.path()), 0u);
}

INSTANTIATE_TEST_SUITE_P(Temporaries, SaveAgainstOthers, testing::Values(Temporary::Unnamed, Temporary::Named));

}  // namespace
}  // namespace szlg
