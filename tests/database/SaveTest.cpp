/*
 * Checks how a table becomes bytes and how those bytes reach a file. ZapisBazy writes the header
 * lines, then one "code|rhyme|verse" line per verse, and names the slots that cannot be written so
 * that a load gives them back. ZapiszBaze returns nothing on success or an error, and the refusals
 * tested here must leave the old file as it was. Tests work in a temporary directory and often
 * count its files, so that leftovers of a save would show.
 */
#include "Save.h"

#include "Format.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace szlg {
namespace {

using test::loaded;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

TEST(WrittenForm, headersFirstThenOneLinePerVerse)
{
    // Headers stand between the verses here, and loading keeps them in a list of their own, so a
    // save cannot put them back where they were.
    const TBazaWersow baza = loaded("05|r|a\r\n# jeden\r\n49|s|b\r\n# dwa\r\n70|t|c\r\n");
    EXPECT_EQ(ZapisBazy(baza).bajty, "# jeden\r\n# dwa\r\n05|r|a\r\n49|s|b\r\n70|t|c\r\n");
}

// A line without a code gets 31. The second line has one bar where two are expected, so the bar
// stays as the verse's first character and the written line shows two in a row.
TEST(WrittenForm, emptyRhymeDerivedAndCodeWritten)
{
    const TBazaWersow baza = loaded("Ala ma kota\r\n16|Ala ma kota\r\n");
    EXPECT_EQ(ZapisBazy(baza).bajty, "31|ota|Ala ma kota\r\n16|ota||Ala ma kota\r\n");
}

TEST(WrittenForm, emptyTableWithoutHeadersIsEmptyFile)
{
    EXPECT_EQ(ZapisBazy(loaded("")).bajty, "");
    EXPECT_EQ(ZapisBazy(loaded("# a\r\n")).bajty, "# a\r\n");
}

TEST(Save, writesTheFile)
{
    TempDir dir;
    const std::string path = dir.file("custom.szlg");
    // Old content proves that the save replaces the file rather than adding to it.
    writeBytes(path, "stare dane");
    EXPECT_EQ(ZapiszBaze(loaded("# k\r\n16|a|b\r\n17|c|d\r\n18|e|f\r\n"), path), std::nullopt);
    EXPECT_EQ(readBytes(path), "# k\r\n16|a|b\r\n17|c|d\r\n18|e|f\r\n");
    EXPECT_EQ(test::filesIn(dir.path()), 1u);
}

// Each report names the last verse whose line has reached the file by then, so a slow disk
// shows the verses going out rather than a count that runs ahead of the writing.
TEST(Save, reportsTheVersesAsTheirLinesReachTheFile)
{
    struct Case {
        int verses;
        std::size_t atLeastReports;
    };
    for (const Case& c : {Case{3, 1}, Case{3000, 3}}) {
        SCOPED_TRACE(std::to_string(c.verses) + " verses");
        // The header adds one line end that belongs to no verse; the check in postep subtracts it.
        std::string lines = "# nagłówek\r\n";
        for (int i = 1; i <= c.verses; ++i)
            lines += "00|r|wers numer " + std::to_string(i) + "\r\n";
        TempDir dir;
        std::size_t written = 0;
        // Does the real write while counting what the system accepted. A write may be short or
        // return -1, so n is counted rather than size, and negative results add nothing.
        const RawWrite counted = [&written](int fd, const char* data, std::size_t size) -> long {
            const long n = ::write(fd, data, size);
            written += n > 0 ? static_cast<std::size_t>(n) : 0;
            return n;
        };
        std::vector<int> reported;
        const auto postep = [&](int pozycja) {
            reported.push_back(pozycja);
            // The lines are already in the form a save gives them, so their first written bytes
            // equal what the file holds at this moment.
            const std::string_view inFile = std::string_view(lines).substr(0, written);
            EXPECT_EQ(pozycja, std::count(inFile.begin(), inFile.end(), '\n') - 1) << "after " << written << " bytes";
        };
        ASSERT_EQ(
            ZapiszBaze(loaded(lines), dir.file("custom.szlg"), {.postep = postep, .wywolania = {.write = counted}}),
            std::nullopt);
        EXPECT_GE(reported.size(), c.atLeastReports);
        EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
        // Must stop the test here, since back() on an empty vector is undefined.
        ASSERT_FALSE(reported.empty());
        EXPECT_EQ(reported.back(), c.verses);
    }
}

// Windows keeps a file's rights in its security descriptor, which ReplaceFileW carries over.
#ifndef _WIN32
TEST(Save, keepsThePermissionBitsOfTheTarget)
{
    TempDir dir;
    const std::string path = dir.file("custom.szlg");
    writeBytes(path, "x");
    // Set explicitly, because the mode a new file gets depends on the process's umask.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(ZapiszBaze(loaded("16|a|b\r\n"), path), std::nullopt);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type that st_mode also carries and keeps the permission, set-id and
    // sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}
#endif

TEST(Save, writesThroughASymbolicLinkAndKeepsTheLink)
{
    TempDir dir;
    const std::string real = dir.file("real.szlg");
    const std::string link = dir.file("link.szlg");
    writeBytes(real, "x");
    std::error_code error;
    // The target is relative and so resolves against the link's own directory, whatever the
    // working directory is.
    std::filesystem::create_symlink("real.szlg", link, error);
    if (error || !std::filesystem::is_symlink(link))
        GTEST_SKIP() << "no symbolic link can be made here (Windows without the right to, or Wine): "
                     << error.message();
    ASSERT_EQ(ZapiszBaze(loaded("16|a|b\r\n"), link), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readBytes(real), "16|a|b\r\n");
    // The link and its target are the two entries; a third would be a leftover of the save.
    EXPECT_EQ(test::filesIn(dir.path()), 2u);
}

TEST(Save, createsAFileThatDidNotExist)
{
    TempDir dir;
    const std::string path = dir.file("nowa.szlg");
    ASSERT_EQ(ZapiszBaze(loaded("16|a|b\r\n"), path), std::nullopt);
    EXPECT_EQ(readBytes(path), "16|a|b\r\n");
}

// A record that no line can carry back through a load; the name also becomes part of the test's
// name.
struct UnsavableCase {
    const char* name;
    TWersBazy rekord;
};

// Lets GoogleTest show the case by name instead of dumping the bytes of the struct.
void PrintTo(const UnsavableCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnsavableVerse : public testing::TestWithParam<UnsavableCase> {};

// As the first verse, in the middle and as the last one.
TEST_P(UnsavableVerse, isRefusedBeforeAnythingIsWritten)
{
    for (const int pozycja : {1, 2, 3}) {
        SCOPED_TRACE(pozycja);
        TempDir dir;
        const std::string path = dir.file("custom.szlg");
        writeBytes(path, "stare dane");
        TBazaWersow baza = loaded("16|a|b\r\n17|c|d\r\n18|e|f\r\n");
        // Set directly in the table, because loading a line would not give these records.
        baza.Baza.ustaw(pozycja, GetParam().rekord);

        const auto blad = ZapiszBaze(baza, path);

        ASSERT_TRUE(blad.has_value());
        EXPECT_EQ(blad->rodzaj, BladZapisu::Rodzaj::WersyNieDoZapisu);
        // Exactly the bad slot is named, though its neighbours are in the same table.
        EXPECT_EQ(blad->pozycje, std::vector<int>{pozycja});
        EXPECT_EQ(readBytes(path), "stare dane");
        EXPECT_EQ(test::filesIn(dir.path()), 1u);
    }
}

// A line holds at most 100 characters. "lineOver100" needs 2 + 1 + 10 + 1 + 87 = 101, and a verse
// of 97 needs 101 even with no rhyme. In the last case "16|kot|" and 95 letters make 102; without
// the rhyme the line would fit in 99, but a load would not derive "kot" from it, so the rhyme
// would be lost.
INSTANTIATE_TEST_SUITE_P(
    Verses, UnsavableVerse,
    testing::Values(UnsavableCase{"lineOver100", TWersBazy{16, "abcdefghij", std::string(87, 'w'), 0}},
                    UnsavableCase{"crInVerse", TWersBazy{16, "a", "b\rc", 0}},
                    UnsavableCase{"endMarkInVerse", TWersBazy{16, "a",
                                                              "b\x1A"
                                                              "c",
                                                              0}},
                    UnsavableCase{"crInRhyme", TWersBazy{16, "a\r", "b", 0}},
                    UnsavableCase{"barInRhyme", TWersBazy{16, "e|ba", "b", 0}},
                    UnsavableCase{"verseAloneOver96", TWersBazy{16, "", std::string(97, 'x'), 0}},
                    UnsavableCase{"ownRhymeThatALoadWouldNotDerive", TWersBazy{16, "kot", std::string(95, 'a'), 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LineCase {
    const char* name;
    TWersBazy rekord;
    // The expected line without its CR LF.
    std::string line;
};

void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

class WrittenLine : public testing::TestWithParam<LineCase> {};

// A verse that fits is written whole; one that would be too long with its rhyme is written
// without it when the next load derives that rhyme again (or it was empty), and reads back the same.
TEST_P(WrittenLine, isTheLongestFormThatReadsBack)
{
    TBazaWersow baza = loaded("16|a|b\r\n");
    baza.Baza.ustaw(1, GetParam().rekord);
    const TZapis zapis = ZapisBazy(baza);
    EXPECT_TRUE(zapis.nieDoZapisu.empty());
    EXPECT_EQ(zapis.bajty, GetParam().line + "\r\n");
    const TBazaWersow reloaded = loaded(zapis.bajty);
    // Bytes are compared rather than records, since a record saved with an empty rhyme may come
    // back with a derived one.
    EXPECT_EQ(ZapisBazy(reloaded).bajty, zapis.bajty) << "a second save writes the same";
}

// "exactly100" is 2 + 1 + 10 + 1 + 86. The last case would take 102 characters with its rhyme,
// "49|ota|" and 95 more, so it is written in 99 without it, and the load finds "ota" again from
// "kota". Its 49 stands for code 16 with audience 1.
INSTANTIATE_TEST_SUITE_P(
    Verses, WrittenLine,
    testing::Values(LineCase{"exactly100", TWersBazy{16, "abcdefghij", std::string(86, 'w'), 0},
                             "16|abcdefghij|" + std::string(86, 'w')},
                    LineCase{"emptyRhymeThatDerivesNothing", TWersBazy{16, "", std::string(96, 'x'), 0},
                             "16||" + std::string(96, 'x')},
                    LineCase{"emptyRhymeThatDerivesOne", TWersBazy{16, "", std::string(92, 'x') + " kot", 0},
                             "16||" + std::string(92, 'x') + " kot"},
                    LineCase{"derivedRhymeLeftToTheLoad", TWersBazy{16, "ota", std::string(90, 'x') + " kota", 1},
                             "49||" + std::string(90, 'x') + " kota"}),
    [](const auto& info) { return std::string(info.param.name); });

// The shortest written form still needs "31||" before the verse, so a plain line of 100 characters
// grows to 104. Each of the twelve verses is to be named, not just the first.
TEST(Save, loadedLongPlainLineGrowsTooLongAndIsNamed)
{
    std::string bytes;
    for (int i = 0; i < 12; ++i)
        bytes += std::string(95, 'x') + " kota\r\n";  // 100 chars, no code: grows to 31||...
    const TBazaWersow baza = loaded(bytes);
    const auto pozycje = ZapisBazy(baza).nieDoZapisu;
    EXPECT_EQ(pozycje.size(), 12u);
    EXPECT_EQ(pozycje.front(), 1);
}

TEST(Save, fileThatALoadWouldRefuseIsNotWritten)
{
    TempDir dir;
    const std::string path = dir.file("custom.szlg");
    writeBytes(path, "stare dane");
    TBazaWersow baza = loaded("16|a|b\r\n");
    // With '#' and CR LF the header takes 5 bytes less than the limit; the verse line adds 8,
    // which ends 3 bytes over it.
    baza.Naglowki = {"#" + std::string(MaksRozmiarPliku - 8, 'h')};  // the verse line tips it over

    const auto blad = ZapiszBaze(baza, path);

    ASSERT_TRUE(blad.has_value());
    EXPECT_EQ(blad->rodzaj, BladZapisu::Rodzaj::ZaDuzyPlik);
    EXPECT_EQ(readBytes(path), "stare dane");
}

}  // namespace
}  // namespace szlg
