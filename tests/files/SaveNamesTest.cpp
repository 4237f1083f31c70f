/*
 * Saves to awkward target names in a temporary folder and checks both the result and what is left
 * there: names at the length limit, symbolic links that lead to no file, a hard-linked file, and a
 * target that another save already holds. Every test runs once for Temporary::Unnamed and once for
 * Temporary::Named, which reach the save through test::callsFor. Where a test ends by counting the
 * folder's files, a leftover temporary file would show.
 */
#include "AtomicSave.h"
#include "TempFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace szlg {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempDir;
using test::Temporary;
using test::writeBytes;

class SaveNames : public testing::TestWithParam<Temporary> {};

TEST_P(SaveNames, theLongestNameTheFileSystemTakesSavesAndOneMoreIsRefused)
{
    TempDir dir;
    // With ".szlg" this makes 255 bytes, the usual limit for one name on Linux; the 251 below make
    // 256.
    const std::string longest = dir.file(std::string(250, 'x') + ".szlg");
    writeBytes(longest, "old");
    EXPECT_EQ(test::saveBytes(longest, "new", test::callsFor(GetParam())), std::nullopt);
    EXPECT_EQ(readBytes(longest), "new");

    const auto error = test::saveBytes(dir.file(std::string(251, 'x') + ".szlg"), "new", test::callsFor(GetParam()));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->reason, FileError::Reason::NameTooLong);
    EXPECT_EQ(test::filesIn(dir.path()), 1u);
}

using Links = std::vector<std::pair<std::string, std::string>>;  // name, where it points

struct LinkCase {
    const char* name;
    Links links;
    FileError::Reason reason;
};

// chainOf(2) gives hop0 to hop1 and hop1 to hop2, and hop2 is never made. Linux follows at most 40
// links in one lookup, so 41 hops end as a loop before the missing end is found.
Links chainOf(int hops)
{
    Links chain;
    for (int i = 0; i < hops; ++i)
        chain.emplace_back("hop" + std::to_string(i), "hop" + std::to_string(i + 1));
    return chain;
}

TEST_P(SaveNames, linksThatLeadToNoFileAreRefusedAndStay)
{
    const LinkCase cases[] = {
        {"to itself", {{"custom.szlg", "custom.szlg"}}, FileError::Reason::LinkLoop},
        {"in a ring of two",
         {{"custom.szlg", "other.szlg"}, {"other.szlg", "custom.szlg"}},
         FileError::Reason::LinkLoop},
        {"through a folder that is a loop",
         {{"custom.szlg", "ring/x.szlg"}, {"ring", "ring"}},
         FileError::Reason::LinkLoop},
        {"into a missing folder", {{"custom.szlg", "missing/x.szlg"}}, FileError::Reason::NotFound},
        {"more hops than the system follows", chainOf(41), FileError::Reason::LinkLoop},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        for (const auto& [name, to] : c.links)
            fs::create_symlink(to, dir.path() / name);
        // The first link of a case is the name saved to, so a new case must list its entry link
        // first.
        const auto error = test::saveBytes(dir.path() / c.links.front().first, "new", test::callsFor(GetParam()));
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->reason, c.reason);
        for (const auto& [name, to] : c.links) {
            EXPECT_TRUE(fs::is_symlink(dir.path() / name)) << name;
        }
        EXPECT_EQ(test::filesIn(dir.path()), c.links.size());
    }
}

TEST_P(SaveNames, aHardLinkedTargetIsReplacedAndItsOtherNamesKeepTheOldContents)
{
    TempDir dir;
    const std::string target = dir.file("custom.szlg");
    writeBytes(target, "old");
    fs::create_hard_link(target, dir.file("copy.szlg"));
    ASSERT_EQ(test::saveBytes(target, "new", test::callsFor(GetParam())), std::nullopt);
    EXPECT_EQ(readBytes(target), "new");
    // The save puts a new file under the target's name, so the second name keeps the old one and
    // the count falls from 2 to 1.
    EXPECT_EQ(readBytes(dir.file("copy.szlg")), "old");
    EXPECT_EQ(fs::hard_link_count(target), 1u);
}

TEST_P(SaveNames, aSecondSaveOfTheTargetLeavesTheFirstOneItsFile)
{
    TempDir dir;
    const std::string target = dir.file("custom.szlg");
    writeBytes(target, "old");
    AtomicFile first(target, test::callsFor(GetParam()));
    ASSERT_EQ(first.open(), std::nullopt);
    // Written but not committed, so the first save still holds the target when the second one
    // starts.
    first.write("first");

    const auto second = test::saveBytes(target, "second", test::callsFor(GetParam()));
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->reason, FileError::Reason::SaveRunning);
    EXPECT_EQ(first.commit(), std::nullopt);
    EXPECT_EQ(readBytes(target), "first");
    EXPECT_EQ(test::filesIn(dir.path()), 1u);
}

INSTANTIATE_TEST_SUITE_P(Temporaries, SaveNames, testing::Values(Temporary::Unnamed, Temporary::Named));

}  // namespace
}  // namespace szlg
