/*
 * Checks that a save neither loses nor widens the access to a file: mode, access control list and
 * user attributes carry over, another user reads nothing while the save runs, and a saver who
 * cannot keep the file's group is refused where that would give rights away. The tests set a file
 * up with raw system calls, save over it with test::saveBytes and read the rights back with the
 * helpers at the top. Those that need a second user start a child that becomes uid 65534, and skip
 * without root. Both kinds of temporary file go through every test.
 */
#include "AtomicSave.h"
#include "ChildProcess.h"
#include "TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace szlg {
namespace {

using test::readBytes;
using test::TempDir;
using test::Temporary;
using test::writeBytes;

constexpr const char* Acl = "system.posix_acl_access";
constexpr const char* DefaultAcl = "system.posix_acl_default";

// One entry of an access control list as the kernel stores it.
struct AclEntry {
    std::uint16_t tag;  // 1 owner, 2 user, 4 group, 8 named group, 16 mask, 32 other
    std::uint16_t perm;
    std::uint32_t id = 0xffffffff;
};

// Writes each number low byte first: the version gives 02 00 00 00, and {1, 6} gives 01 00 06 00
// ff ff ff ff. A list of three entries is thus 4 + 3 * 8 = 28 bytes. Entries stay in the order
// given, and the kernel refuses a list that is not in the order owner, named users, group, named
// groups, mask, other.
std::string aclBlob(const std::vector<AclEntry>& entries)
{
    std::string blob;
    const auto put = [&blob](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            blob += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    put(2, 4);  // version
    for (const AclEntry& e : entries) {
        put(e.tag, 2);
        put(e.perm, 2);
        put(e.id, 4);
    }
    return blob;
}

// Nothing when the call fails, whether the attribute is absent or its value is over 4096 bytes; an
// attribute with an empty value gives an empty string instead.
std::optional<std::string> attribute(const std::string& path, const char* name)
{
    char value[4096];
    const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
    return n < 0 ? std::nullopt : std::optional(std::string(value, static_cast<std::size_t>(n)));
}

std::map<std::string, std::string> userAttributes(const std::string& path)
{
    char names[4096];
    const ssize_t n = ::listxattr(path.c_str(), names, sizeof names);
    std::map<std::string, std::string> found;
    // The names lie one after another, each ended by a NUL, so a step is the length plus one. A
    // failed listing gives -1 and leaves the map empty.
    for (ssize_t at = 0; at < n; at += static_cast<ssize_t>(std::strlen(names + at)) + 1)
        if (std::string_view(names + at).starts_with("user."))
            found[names + at] = attribute(path, names + at).value_or("?");
    return found;
}

unsigned modeOf(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Tries both kinds on a real file, since support depends on the file system behind the folder.
// Owner, group and other are the smallest list the kernel accepts.
bool attributesSupported(const std::filesystem::path& folder)
{
    const std::string probe = (folder / "probe").string();
    writeBytes(probe, "");
    const bool user = ::setxattr(probe.c_str(), "user.probe", "1", 1, 0) == 0;
    const std::string acl = aclBlob({{1, 6}, {4, 4}, {32, 0}});
    const bool acls = ::setxattr(probe.c_str(), Acl, acl.data(), acl.size(), 0) == 0;
    std::filesystem::remove(probe);
    return user && acls;
}

class SavePrivacy : public testing::TestWithParam<Temporary> {};

struct RightsCase {
    const char* name;
    unsigned mode;
    std::optional<std::string> acl;           // of the target
    std::map<std::string, std::string> user;  // user.* attributes of the target
    std::optional<std::string> folderDefaultAcl;
};

TEST_P(SavePrivacy, theNewFileHasTheTargetsRightsAndAttributes)
{
    const RightsCase cases[] = {
        {"mode only", 0640, {}, {}, {}},
        // The mask (rw-) is what the mode's group bits show; the owning group has r-- only.
        {"list with a mask wider than its group",
         0660,
         aclBlob({{1, 6}, {2, 6, 65534}, {4, 4}, {16, 6}, {32, 0}}),
         {},
         {}},
        {"user attributes",
         0600,
         {},
         {{"user.charset", "cp1250"}, {"user.empty", ""}, {"user.bin", {"\0\1\xff", 3}}},
         {}},
        // What the folder would hand down to a new file must not reach a copy of one without a list.
        {"folder's default list not inherited",
         0600,
         {},
         {},
         aclBlob({{1, 7}, {2, 7, 65534}, {4, 7}, {16, 7}, {32, 7}})},
    };
    for (const RightsCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (!attributesSupported(dir.path()))
            GTEST_SKIP() << "the temporary folder's file system keeps no ACLs or user attributes";
        const std::string path = dir.file("custom.szlg");
        writeBytes(path, "old");
        // The mode comes before the list: on a file that has a list with a mask, chmod would
        // rewrite the mask.
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        if (c.acl) {
            ASSERT_EQ(::setxattr(path.c_str(), Acl, c.acl->data(), c.acl->size(), 0), 0);
        }
        for (const auto& [name, value] : c.user)
            ASSERT_EQ(::setxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0), 0);
        // Set after the target exists, so the target itself inherits nothing and only files made
        // later in the folder, such as a temporary one, could get the list.
        if (c.folderDefaultAcl) {
            const std::string& list = *c.folderDefaultAcl;
            ASSERT_EQ(::setxattr(dir.path().c_str(), DefaultAcl, list.data(), list.size(), 0), 0);
        }
        const auto acl = attribute(path, Acl);

        ASSERT_EQ(test::saveBytes(path, "new", test::callsFor(GetParam())), std::nullopt);

        EXPECT_EQ(readBytes(path), "new");
        EXPECT_EQ(modeOf(path), c.mode);
        EXPECT_EQ(attribute(path, Acl), acl);
        EXPECT_EQ(userAttributes(path), c.user);
    }
}

// A reader without rights polls the folder during a slow save: every name in it, and the
// saver's open files, which is all another user could try.
class Reader {
public:
    Reader(const std::filesystem::path& folder, pid_t saver)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        pid_ = test::startChild([&] {
            ::close(fds[0]);
            if (!test::becomeNobody())
                return test::ChildSkip;
            std::vector<std::string> said;
            report(fds[1], "ready", said);
            for (;;)
                poll(fds[1], folder, saver, said);
        });
        ::close(fds[1]);
        reports_ = fds[0];
        // Blocks until the first line. A child that cannot change its user exits, which closes the
        // last write end; the line is then empty and ready_ stays false.
        ready_ = nextReport() == "ready";
    }
    bool ready() const { return ready_; }

    // Ends the reader; what it reported, each once: "saw NAME" for a hidden name it met, "read
    // NAME" for a file it read a byte of.
    std::vector<std::string> stop()
    {
        ::kill(pid_, SIGKILL);
        // The child must be gone before the pipe is emptied, since only then does reading end
        // instead of waiting for more.
        test::waitChild(pid_);
        std::vector<std::string> all;
        for (std::string line = nextReport(); !line.empty(); line = nextReport())
            all.push_back(line);
        ::close(reports_);
        return all;
    }

private:
    static void report(int fd, const std::string& line, std::vector<std::string>& said)
    {
        // Sending a line only once keeps a long run from filling the pipe, which the parent does
        // not read during the save.
        if (std::find(said.begin(), said.end(), line) != said.end())
            return;
        said.push_back(line);
        const std::string text = line + "\n";
        (void)!::write(fd, text.data(), text.size());
    }

    static void tryRead(int fd, const std::string& path, std::vector<std::string>& said)
    {
        const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW);
        if (file < 0)
            return;
        char buffer[4096];
        const ssize_t n = ::read(file, buffer, sizeof buffer);
        ::close(file);
        if (n > 0)
            report(fd, "read " + path, said);
    }

    static void poll(int fd, const std::filesystem::path& folder, pid_t saver, std::vector<std::string>& said)
    {
        for (const std::filesystem::path& place :
             {folder, std::filesystem::path("/proc/" + std::to_string(saver) + "/fd")}) {
            DIR* dir = ::opendir(place.c_str());
            if (!dir)
                continue;
            while (const dirent* entry = ::readdir(dir)) {
                const std::string name = entry->d_name;
                if (name == "." || name == "..")
                    continue;
                // Noted before the read is tried, so a name is reported even when the open is
                // denied; this shows that the reader was there in time.
                if (name.starts_with("."))
                    report(fd, "saw " + name, said);
                tryRead(fd, (place / name).string(), said);
            }
            ::closedir(dir);
        }
    }

    // Reads a byte at a time so as not to take the start of the next line. An empty result means
    // that the pipe has ended, as no report is empty.
    std::string nextReport()
    {
        std::string line;
        char c = 0;
        while (::read(reports_, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

    pid_t pid_ = -1;
    int reports_ = -1;
    bool ready_ = false;
};

TEST_P(SavePrivacy, anotherUserPollingTheFolderDuringASaveReadsNothing)
{
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string path = dir.file("custom.szlg");
    writeBytes(path, "old and private");
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to own the file and to start a reader as another user";
    Reader reader(dir.path(), ::getpid());
    if (!reader.ready())
        GTEST_SKIP() << "cannot start a process as uid 65534 here";

    // 1 << 20 is 1,048,576 bytes, 64 times the 16 * 1024 given to slowWrite, so that the save
    // lasts while the reader makes its passes.
    const std::string contents(1 << 20, 'x');
    const auto error = test::saveBytes(path, contents, test::callsFor(GetParam(), test::slowWrite(16 * 1024, 3000)));
    // Comes before the assertions, so that the reader is ended even when the save failed.
    const std::vector<std::string> reports = reader.stop();

    ASSERT_EQ(error, std::nullopt);
    EXPECT_EQ(readBytes(path), contents);
    std::vector<std::string> reads;
    std::copy_if(reports.begin(), reports.end(), std::back_inserter(reads),
                 [](const std::string& r) { return r.starts_with("read"); });
    EXPECT_EQ(reads, std::vector<std::string>{});
    // The reader did meet the temporary file, and failed: under the fresh name it is made with,
    // or the shared one it is moved to once locked, or both. The empty lock beside the target,
    // which it may meet too, holds nothing to read.
    const auto temporaries = std::count_if(reports.begin(), reports.end(), [](const std::string& r) {
        return r.starts_with("saw ") && !r.ends_with(".lock");
    });
    if (GetParam() == Temporary::Named) {
        EXPECT_GE(temporaries, 1);
        EXPECT_LE(temporaries, 2);
    }
}

struct SaverCase {
    const char* name;
    unsigned mode;
    std::optional<std::string> acl;
    bool refused;  // the saver's own group would get what only the target's group had
};

TEST_P(SavePrivacy, aSaverWhoCannotKeepTheGroupNeverWidensIt)
{
    // The saver's new file would have the saver's own group, so the group's rights may pass to it
    // only if others had them already. In 0666 both have 6; in 0662 the group has 6 and others 2,
    // so reading would be new to the saver's group. The third case starts as 0640 and becomes 0660
    // once its mask of 6 is set, with nothing for others.
    const SaverCase cases[] = {
        {"everyone may write", 0666, {}, false},
        {"group may read, others only write", 0662, {}, true},
        {"a list gives the saver its right", 0640, aclBlob({{1, 6}, {2, 6, 65534}, {4, 4}, {16, 6}, {32, 0}}), true},
    };
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to own the file while another user saves it";
    for (const SaverCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
        const std::string path = dir.file("custom.szlg");
        writeBytes(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        if (c.acl && ::setxattr(path.c_str(), Acl, c.acl->data(), c.acl->size(), 0) != 0)
            GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
        // Saves in a child so that the test itself keeps root's rights. Status 0 is the expected
        // outcome, 1 a save that failed where it should work, 2 a save that was not refused, or
        // was refused at another step or for another reason.
        const int status = test::inChild([&] {
            if (!test::becomeNobody())
                return test::ChildSkip;
            const auto error = test::saveBytes(path, "new", test::callsFor(GetParam()));
            if (!c.refused)
                return error ? 1 : 0;
            return error && error->step == FileError::Step::CreateTemporary
                           && error->reason == FileError::Reason::GroupNotKept
                       ? 0
                       : 2;
        });
        if (status == test::ChildSkip)
            GTEST_SKIP() << "cannot start a process as uid 65534 here";
        EXPECT_EQ(status, 0);
        EXPECT_EQ(readBytes(path), c.refused ? "old" : "new");
        EXPECT_EQ(test::temporariesIn(dir.path()), 0u);
    }
}

TEST_P(SavePrivacy, aNewFileGetsWhatAnyProgramsNewFileGets)
{
    TempDir dir;
    // The mask belongs to the whole process, so it is put back before an assertion can leave the
    // test. 0666 without the bits of 027 is the 0640 expected below.
    const mode_t previous = ::umask(027);
    const auto error = test::saveBytes(dir.file("nowa.szlg"), "new", test::callsFor(GetParam()));
    ::umask(previous);
    ASSERT_EQ(error, std::nullopt);
    EXPECT_EQ(modeOf(dir.file("nowa.szlg")), 0640u);
}

INSTANTIATE_TEST_SUITE_P(Temporaries, SavePrivacy, testing::Values(Temporary::Unnamed, Temporary::Named));

}  // namespace
}  // namespace szlg
