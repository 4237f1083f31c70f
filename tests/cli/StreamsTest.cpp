#include "ChildProgram.h"
#include "CliFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace szlg::cli {
namespace {

using StreamFiles = test::CliFiles;
using test::ChildStreams;
using test::runProgram;

const std::string Database = "# k\r\n16|ota|Ala ma kota\r\n49||Kochaj mnie\r\n";

// "-" as the file to read is standard input, and as the file to write standard output, which
// gets the very bytes that the file would.
TEST_F(StreamFiles, dashIsStandardInputAndOutput)
{
    const std::string db = file("db.szlg", Database);
    ASSERT_EQ(runProgram({"export", db, "--csv", "-o", path("db.csv")}).status, 0);
    ASSERT_EQ(runProgram({"export", db, "-o", path("db.json")}).status, 0);
    ASSERT_EQ(runProgram({"resave", db, path("resaved.szlg")}).status, 0);
    struct Case {
        std::vector<std::string> args;
        std::string in;
        std::string expected;  // the file whose bytes the output must be
        std::string written;   // where the output goes: standard output unless named
    };
    for (const Case& c :
         {Case{{"dump", "-"}, db, path("db.json"), ""}, Case{{"export", "-", "--csv"}, db, path("db.csv"), ""},
          Case{{"export", db, "--csv", "-o", "-"}, "/dev/null", path("db.csv"), ""},
          Case{{"resave", "-", path("r.szlg")}, db, path("resaved.szlg"), path("r.szlg")},
          Case{{"resave", db, "-"}, "/dev/null", path("resaved.szlg"), ""},
          Case{{"import", "-", "-"}, path("db.csv"), path("resaved.szlg"), ""},
          Case{{"import", "--", "-", path("i.szlg")}, path("db.json"), path("resaved.szlg"), path("i.szlg")},
          Case{{"check", "-"}, db, "", ""}}) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        ChildStreams streams;
        streams.in = c.in;
        streams.out = path("stdout");
        streams.err = path("stderr");
        const auto child = runProgram(c.args, streams);
        EXPECT_EQ(child.status, 0) << read(path("stderr"));
        const std::string output = read(c.written.empty() ? path("stdout") : c.written);
        if (c.expected.empty())
            EXPECT_TRUE(output.starts_with("-: 2 verses, 1 header lines")) << output;
        else
            EXPECT_EQ(output, read(c.expected));
    }
}

TEST_F(StreamFiles, aSaveToStandardOutputIsCheckedAsAFileIs)
{
    ChildStreams streams;
    streams.in = file("long.szlg", std::string(99, 'x') + "\r\n");
    streams.out = path("stdout");
    streams.err = path("stderr");
    EXPECT_EQ(runProgram({"resave", "-", "-"}, streams).status, ExitError);
    EXPECT_EQ(read(path("stdout")), "");
    EXPECT_EQ(read(path("stderr")), "szlg: standard output: verses at positions 1 would not read back as they are "
                                    "(a verse over 96 characters, or a line end in the text)\n");
}

// Output that goes nowhere is an error with its reason, never a success.
TEST_F(StreamFiles, failedWritesToStandardOutputAreNamed)
{
    const std::string db = file("db.szlg", Database);
    ChildStreams full;
    full.out = "/dev/full";
    full.err = path("stderr");
    EXPECT_EQ(runProgram({"dump", db}, full).status, ExitError);
    EXPECT_EQ(read(path("stderr")), "szlg: write error: no space left on the disk\n");

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    ChildStreams closed;
    closed.outDescriptor = ends[1];
    closed.err = path("stderr");
    // An ignored signal stays ignored in the program that it starts.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    const auto child = runProgram({"export", db, "--csv"}, closed);
    std::signal(SIGPIPE, previous);
    close(ends[1]);
    EXPECT_EQ(child.status, ExitError);
    EXPECT_EQ(read(path("stderr")), "szlg: write error: the program reading it has closed the pipe\n");

    // A non-blocking pipe that nobody reads fills up: nothing holds a file there.
    std::string many;
    for (int i = 0; i < 4000; ++i)
        many += "16|ota|Ala ma kota " + std::to_string(i) + "\r\n";
    const std::string big = file("big.szlg", many);
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(fcntl(ends[1], F_SETFL, O_NONBLOCK), 0);
    ChildStreams nonBlocking;
    nonBlocking.outDescriptor = ends[1];
    nonBlocking.err = path("stderr");
    const auto unread = runProgram({"dump", big}, nonBlocking);
    close(ends[0]);
    close(ends[1]);
    EXPECT_EQ(unread.status, ExitError);
    EXPECT_EQ(read(path("stderr")), "szlg: write error: a non-blocking output that is full\n");
}

// Beyond the file-size limit of the process (ulimit -f) a write fails and says why; a save leaves
// the old file and no temporary one.
TEST_F(StreamFiles, theFileSizeLimitIsNamed)
{
    std::string big;
    for (int i = 0; i < 2000; ++i)
        big += "16|ota|Ala ma kota " + std::to_string(i) + "\r\n";
    const std::string db = file("db.szlg", big);
    const std::string target = file("out.szlg", "old");
    const std::string limit = "larger than the file-size limit of the process (ulimit -f)\n";
    ChildStreams streams;
    streams.out = path("stdout");
    streams.err = path("stderr");
    streams.fileSizeLimit = 4096;
    EXPECT_EQ(runProgram({"dump", db}, streams).status, ExitError);
    EXPECT_EQ(read(path("stderr")), "szlg: write error: " + limit);
    EXPECT_EQ(runProgram({"resave", db, target}, streams).status, ExitError);
    EXPECT_EQ(read(path("stderr")), "szlg: " + target + ": writing failed: " + limit);
    EXPECT_EQ(read(target), "old");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_))
        ++files;
    EXPECT_EQ(files, 4u);  // db.szlg, out.szlg, stdout, stderr
}

}  // namespace
}  // namespace szlg::cli
