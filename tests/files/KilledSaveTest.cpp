/*
 * Ends saves by force and checks what they leave in the folder. The saves run in child processes,
 * so that a signal ends the save and not the test; the parent waits for the child before it looks
 * at the target and counts the hidden files. One test kills at random moments within a measured
 * duration, another plants a leftover between open and commit of a save in its own process, and
 * the last sends signals that a handler can catch to a save slowed down enough to be hit midway.
 */
#include "AtomicSave.h"
#include "ChildProcess.h"
#include "TempFiles.h"
#include "TemporaryRegistry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>
#include <unistd.h>

namespace szlg {
namespace {

using test::readBytes;
using test::TempDir;
using test::Temporary;

class KilledSave : public testing::TestWithParam<Temporary> {};

// Saves of a 16 MiB file killed at random moments, from before the first byte to after the
// rename: the target is each time one of the two files whole, a killed save leaves at most one
// temporary file and its lock, and the next save removes them.
TEST_P(KilledSave, leavesTheOldFileOrTheNewOneWholeAndAtMostOneLeftover)
{
    constexpr int Kills = 50;
    const std::string files[] = {std::string(16 << 20, 'a'), std::string(16 << 20, 'b')};
    TempDir dir;
    const std::string target = dir.file("custom.szlg");
    int onDisk = 0;
    test::writeBytes(target, files[onDisk]);

    // This save writes the bytes already there, so onDisk stays right; it only measures how long a
    // whole save takes here.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(test::saveBytes(target, files[onDisk], test::callsFor(GetParam())), std::nullopt);
    const auto saveTakes = std::chrono::steady_clock::now() - started;

    // The seed is fixed, with 0 or 1 added for the kind, so each kind draws the same delays on a
    // given library; where they hit the save still depends on the machine.
    std::mt19937 random(20240917u + static_cast<unsigned>(GetParam()));
    // The range runs to 6/5 of the measured time: a save of 50000 microseconds gives delays from 0
    // to 60000, so some kills come after the rename.
    std::uniform_int_distribution<long long> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(saveTakes).count() * 6 / 5);
    int leftovers = 0;
    int replaced = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        // Each round writes the file that is not on disk, so the target's bytes alone tell whether
        // the replacement happened.
        const int next = 1 - onDisk;
        const pid_t saver =
            test::startChild([&] { return test::saveBytes(target, files[next], test::callsFor(GetParam())) ? 1 : 0; });
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(saver, SIGKILL);
        // The child must be gone before the target is read, or it could still rename in between.
        test::waitChild(saver);

        const std::string now = readBytes(target);
        ASSERT_TRUE(now == files[0] || now == files[1])
            << "kill " << kill << ": " << now.size() << " bytes, neither file";
        replaced += now == files[next];
        onDisk = now == files[next] ? next : onDisk;
        const std::size_t left = test::temporariesIn(dir.path());
        ASSERT_LE(left, 2u) << "kill " << kill << ": more than a temporary file and the lock";
        leftovers += static_cast<int>(left);
    }
    ASSERT_EQ(test::saveBytes(target, files[1 - onDisk], test::callsFor(GetParam())), std::nullopt);
    EXPECT_EQ(test::temporariesIn(dir.path()), 0u);
    std::cout << Kills << " kills: " << replaced << " after the replacement, " << leftovers
              << " hidden files left (temporary files and locks) that the next save removed\n";
}

INSTANTIATE_TEST_SUITE_P(Temporaries, KilledSave, testing::Values(Temporary::Unnamed, Temporary::Named));

// What stands at the shared temporary name when an unnamed save names its file there (left by
// a program that took no lock) is a leftover, and goes.
TEST(KilledSave, aLeftoverThatAppearsWhileASaveRunsIsRemovedByIt)
{
    TempDir dir;
    const std::string target = dir.file("custom.szlg");
    test::writeBytes(target, "old");
    AtomicFile running(target);
    ASSERT_EQ(running.open(), std::nullopt);
    running.write("ours");
    if (test::temporariesIn(dir.path()) != 1)
        GTEST_SKIP() << "the temporary folder's file system has no unnamed files";
    // Planted after open() and before commit(), so only the commit can meet it.
    test::writeBytes(test::temporaryNameOf(target), "left");

    EXPECT_EQ(running.commit(), std::nullopt);
    EXPECT_EQ(readBytes(target), "ours");
    EXPECT_EQ(test::temporariesIn(dir.path()), 0u);
}

struct SignalCase {
    int signal;
    bool ignoredBefore;  // as under nohup
};

void PrintTo(const SignalCase& c, std::ostream* os)
{
    *os << strsignal(c.signal) << (c.ignoredBefore ? ", ignored" : "");
}

class SignalledSave : public testing::TestWithParam<SignalCase> {};

TEST_P(SignalledSave, removesItsTemporaryFileAndEndsByTheSignal)
{
    const SignalCase c = GetParam();
    TempDir dir;
    const std::string target = dir.file("custom.szlg");
    test::writeBytes(target, "old");
    const pid_t saver = test::startChild([&] {
        if (c.ignoredBefore)
            std::signal(c.signal, SIG_IGN);
        // Called after the signal is set to be ignored, the order a program started under nohup
        // has; the ignored case expects the save to go on to its end.
        removeTemporaryFilesOnSignals();
        const std::string contents(1 << 20, 'x');
        // 1 MiB in pieces of 4096 bytes is 256 writes, each after 2 ms: at least 512 ms in which
        // the signal can arrive.
        return test::saveBytes(target, contents, test::callsFor(Temporary::Named, test::slowWrite(4096, 2000))) ? 1 : 0;
    });
    // One hidden file may be just the lock, so the loop waits for two, for about 5 seconds at the
    // least before it gives up.
    for (int wait = 0; wait < 500 && test::temporariesIn(dir.path()) < 2; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(test::temporariesIn(dir.path()), 2u) << "the save did not start: no lock and temporary file";
    ::kill(saver, c.signal);
    const int status = test::waitChild(saver);

    if (c.ignoredBefore) {
        EXPECT_EQ(status, 0);
        EXPECT_EQ(readBytes(target), std::string(1 << 20, 'x'));
    } else {
        // A child ended by a signal is expected as 128 plus its number: SIGTERM, 15, gives 143.
        EXPECT_EQ(status, 128 + c.signal);
        EXPECT_EQ(readBytes(target), "old");
    }
    EXPECT_EQ(test::temporariesIn(dir.path()), 0u);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalledSave,
                         testing::Values(SignalCase{SIGINT, false}, SignalCase{SIGTERM, false},
                                         SignalCase{SIGHUP, false}, SignalCase{SIGHUP, true}));

}  // namespace
}  // namespace szlg
