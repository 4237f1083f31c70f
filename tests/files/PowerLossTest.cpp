#include "AtomicSave.h"
#include "ChildProcess.h"
#include "TempFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace szlg {
namespace {

using test::readBytes;
using test::run;
using test::TempDir;
using test::Temporary;

// What a disk holds at one moment, as a power cut would leave it: an ext4 image on a loop device,
// committing its journal only every minute unless asked, copied at that moment, and the copy
// mounted as a restart would mount it (its journal replayed).
class Disk {
public:
    explicit Disk(const std::filesystem::path& folder) : folder_(folder) {}
    ~Disk()
    {
        for (const std::string& mountPoint : {mounted(), copy()})
            run("umount " + mountPoint);
        if (!copyDevice_.empty())
            run("losetup -d " + copyDevice_);
    }
    Disk(const Disk&) = delete;
    Disk& operator=(const Disk&) = delete;

    bool create()
    {
        std::filesystem::create_directories(mounted());
        std::filesystem::create_directories(copy());
        return run("truncate -s 16M " + image()) && run("mkfs.ext4 -q -F " + image())
               && run("mount -o loop,commit=60 " + image() + " " + mounted());
    }

    // The disk as it is now, mounted read-only at copy().
    bool cutPower()
    {
        std::error_code error;
        std::filesystem::copy_file(image(), image() + ".copy", error);
        if (error)
            return false;
        FILE* losetup = ::popen(("losetup -f --show " + image() + ".copy").c_str(), "r");
        char device[64] = {};
        const bool attached = losetup && std::fgets(device, sizeof device, losetup) && ::pclose(losetup) == 0;
        copyDevice_ = std::string(device).substr(0, std::string(device).find('\n'));
        return attached && run("mount -o ro " + copyDevice_ + " " + copy());
    }

    std::string mounted() const { return (folder_ / "disk").string(); }
    std::string copy() const { return (folder_ / "after").string(); }

private:
    std::string image() const { return (folder_ / "disk.img").string(); }

    std::filesystem::path folder_;
    std::string copyDevice_;
};

class PowerLoss : public testing::TestWithParam<Temporary> {};

TEST_P(PowerLoss, aSaveThatReturnedIsOnTheDiskWithNoTemporaryFile)
{
    TempDir dir;
    const int status = test::inChild([&] {
        if (!test::privateMounts())
            return test::ChildSkip;
        Disk disk(dir.path());
        if (!disk.create())
            return test::ChildSkip;
        const std::string target = disk.mounted() + "/custom.szlg";
        test::writeBytes(target, "old");
        ::sync();
        if (test::saveBytes(target, "new", test::callsFor(GetParam())))
            return 1;
        if (!disk.cutPower())
            return test::ChildSkip;
        const bool whole = readBytes(disk.copy() + "/custom.szlg") == "new";
        // The lock goes after the folder flush: a cut just then may leave it, empty, for the
        // next save to take and remove.
        return whole && test::temporariesButLocksIn(disk.copy()) == 0 ? 0 : 2;
    });
    if (status == test::ChildSkip)
        GTEST_SKIP() << "cannot make an ext4 image on a loop device here (needs root, losetup, mkfs.ext4, mount)";
    EXPECT_EQ(status, 0) << (status == 1 ? "the save failed" : "after the power cut: the old file, or a temporary one");
}

INSTANTIATE_TEST_SUITE_P(Temporaries, PowerLoss, testing::Values(Temporary::Unnamed, Temporary::Named));

TEST(FolderFlush, aFailureIsAFailedSaveWithItsReason)
{
    TempDir dir;
    const std::string target = dir.file("custom.szlg");
    test::writeBytes(target, "old");
    AtomicFileCalls calls{.syncFolder = [](int) {
        errno = EIO;
        return -1;
    }};
    const auto error = test::saveBytes(target, "new", std::move(calls));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->step, FileError::Step::SyncFolder);
    EXPECT_EQ(error->reason, FileError::Reason::IoError);
    EXPECT_EQ(test::temporariesIn(dir.path()), 0u);
}

}  // namespace
}  // namespace szlg
