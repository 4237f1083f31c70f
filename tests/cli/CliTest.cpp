/*
 * Runs the command line inside the test process and checks what a user would get from it: exit
 * status, standard output, standard error and the files left behind. The szlg helper turns a list
 * of arguments into a Result, and CliFiles supplies a folder per test for the databases read and
 * written. Tests of dump and resave compare whole texts byte for byte, while tests of refusals
 * look for the telling part of a message and check that an existing output file survives.
 */
#include "CliFixture.h"

#include <gtest/gtest.h>

namespace szlg::cli {
namespace {

using test::CliFiles;
using test::Result;
using test::szlg;

TEST_F(CliFiles, dumpPrintsHeadersAndVersesAsUtf8Json)
{
    const auto r = szlg({"dump", file("a.szlg", "# k\"\\\r\n49||Za\xBF\xF3\xB3\xE6\tg\xEA\x9Cl\xB9\r\nxyz\x01\r\n")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "{\"headers\": [\"# k\\\"\\\\\"], \"verses\": [\n"
              "  {\"position\": 1, \"genres\": 16, \"audience\": 1, \"rhyme\": \"\u0119\u015Bl\u0105\", "
              "\"verse\": \"Za\u017C\u00F3\u0142\u0107\\tg\u0119\u015Bl\u0105\"},\n"
              "  {\"position\": 2, \"genres\": 31, \"audience\": 0, \"rhyme\": \"xy\", \"verse\": \"xyz\\u0001\"}\n"
              "]}\n");
}

TEST_F(CliFiles, dumpOfAnEmptyFile)
{
    EXPECT_EQ(szlg({"dump", file("e.szlg", "")}).out, "{\"headers\": [], \"verses\": []}\n");
}

TEST_F(CliFiles, resaveWritesWhatTheEditorWould)
{
    // Three things are normalised here: the header line moves before the verses, the leading
    // blanks go, and the bare verse gains its code 31 and derived rhyme "ie". Lines end at \r\n,
    // so the lone \n stays part of the verse.
    const std::string in = file("in.szlg", "16|ota|Ala ma kota\r\n# k\r\n  Kochaj mnie\n\r\n");
    file("out.szlg", "another program's file");  // replaced without a question
    const auto r = szlg({"resave", in, path("out.szlg")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(read(path("out.szlg")), "# k\r\n16|ota|Ala ma kota\r\n31|ie|Kochaj mnie\n\r\n");
}

TEST_F(CliFiles, resaveShowsFirstVersesMaskAsTheBoxesCan)
{
    // The two lines are identical, so position alone makes the difference: the first verse's mask
    // 66 is saved as 31, the second's stays 66.
    const std::string in = file("in.szlg", "66|a|b\r\n66|a|b\r\n");
    ASSERT_EQ(szlg({"resave", in, path("out.szlg")}).status, 0);
    EXPECT_EQ(read(path("out.szlg")), "31|a|b\r\n66|a|b\r\n");
}

// A code field of a sign and a digit gives a mask that no two-digit code number holds: the line
// is written with that field again, so that it reads back as the same verse, and named.
TEST_F(CliFiles, resaveKeepsASignedCodeFieldAndNamesItsLines)
{
    // The first verse has the plain code 16 because resave may rewrite the first verse's mask. The
    // signed codes wrap to a byte: -1 gives 256 - 1 = 255 and -9 gives 256 - 9 = 247.
    const std::string in = file("in.szlg", "# k\r\n16|a|b\r\n-1|rym|wers drugi\r\n-9|c|d\r\n-1|e|f\r\n");
    const auto r = szlg({"resave", in, path("out.szlg")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read(path("out.szlg")), "# k\r\n16|a|b\r\n-1|rym|wers drugi\r\n-9|c|d\r\n-1|e|f\r\n");
    const std::string out = path("out.szlg");
    const auto named = [&](const std::string& line, const std::string& mask, const std::string& field) {
        return "szlg: " + out + ":" + line + ": verse " + std::to_string(std::stoi(line) - 1) + ": genre mask " + mask
               + " with audience both has no two-digit code number; written with the code field \"" + field
               + "\", which reads back as it\n";
    };
    EXPECT_EQ(r.err, named("3", "255", "-1") + named("4", "247", "-9") + named("5", "255", "-1"));
    const auto again = szlg({"resave", out, path("again.szlg")});
    EXPECT_EQ(read(path("again.szlg")), read(out)) << "a second resave changes nothing";
}

TEST_F(CliFiles, refusedFilesNameTheFileAndReason)
{
    // 5000 verses are one more than the 4999 that a database may hold.
    std::string many;
    for (int i = 0; i < 5000; ++i)
        many += "16|a|b\r\n";
    const std::string big = file("big.szlg", many);
    const std::string out = file("out.szlg", "old");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The expected messages may be just a part of the line printed, which is why they are searched
    // for and not compared whole.
    for (const Case& c : {Case{{"dump", path("missing.szlg")}, path("missing.szlg") + ": cannot open"},
                          Case{{"dump", big}, big + ": the file has 5000 verses, more than 4999"},
                          Case{{"resave", big, out}, big + ": the file has 5000 verses"},
                          Case{{"resave", file("ok.szlg", "16|a|b\r\n"), path("no/such/dir/x.szlg")},
                               path("no/such/dir/x.szlg") + ": cannot create"}}) {
        const auto r = szlg(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // One newline means one line of error: a failure must not be reported twice or drag the
        // usage text along.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // The refused resave was given this existing file as its output, so the old content proves
    // that nothing was written before the input had been accepted.
    EXPECT_EQ(read(out), "old");
}

TEST_F(CliFiles, resaveRefusesVersesThatWouldNotReadBack)
{
    // Each verse is 95 + 5 = 100 characters without a code or rhyme field. Resave puts both in
    // front, so the written line is longer than the one that was read.
    std::string bytes;
    for (int i = 0; i < 12; ++i)
        bytes += std::string(95, 'x') + " kota\r\n";
    const std::string out = file("out.szlg", "old");
    const auto r = szlg({"resave", file("long.szlg", bytes), out});
    EXPECT_EQ(r.status, 2);
    // Twelve verses are at fault but ten are named; the ellipsis stands for 11 and 12.
    EXPECT_NE(r.err.find("1, 2, 3, 4, 5, 6, 7, 8, 9, 10, \u2026"), std::string::npos) << r.err;
    EXPECT_EQ(read(out), "old");
}

TEST(Cli, usageErrors)
{
    // The cases are no command at all, an unknown command, too few operands and too many.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{}, {"frobnicate"}, {"dump"}, {"dump", "a", "b"}, {"resave", "a"}}) {
        const auto r = szlg(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
        EXPECT_EQ(r.out, "");
    }
}

// The overview, each command's help and the line that a wrong use prints all show one usage.
TEST(Cli, helpAndUsageShowEachCommandAlike)
{
    const auto overview = szlg({"--help"});
    EXPECT_EQ(overview.status, 0);
    struct Case {
        std::vector<std::string> wrongUse;
        std::string usage;
    };
    for (const Case& c : {Case{{"check"}, "check [--json] [--spelling] FILE..."}, Case{{"dump", "a", "b"}, "dump FILE"},
                          Case{{"resave", "a"}, "resave IN OUT"}}) {
        SCOPED_TRACE(c.usage);
        const auto wrong = szlg(c.wrongUse);
        EXPECT_EQ(wrong.status, 2);
        EXPECT_TRUE(wrong.err.ends_with("\nusage: szlg " + c.usage + "\n")) << wrong.err;
        for (const char* help : {"--help", "-h"}) {
            // The operand "x" comes before the flag, so help must win wherever it stands and no
            // file may be opened for it.
            const auto r = szlg({c.wrongUse.front(), "x", help});
            EXPECT_EQ(r.status, 0);
            EXPECT_TRUE(r.out.starts_with("usage: szlg " + c.usage + "\n\n")) << r.out;
            EXPECT_GT(r.out.find("Exit status"), c.usage.size()) << r.out;
        }
        EXPECT_NE(overview.out.find("\n  " + c.usage + "  "), std::string::npos) << overview.out;
    }
    // After "--" an argument is an operand even if it looks like a flag, so check tries to open a
    // file called --help.
    EXPECT_NE(szlg({"check", "--", "--help"}).err.find("--help: cannot open"), std::string::npos);
}

TEST(Cli, sampleDatabaseLoads)
{
    const auto r = szlg({"dump", SZLG_EXAMPLES_DIR "/custom.szlg"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Position 30 appears only if at least 30 verses were loaded, which a file cut short would not
    // give.
    EXPECT_NE(r.out.find("\"position\": 30"), std::string::npos);
}

}  // namespace
}  // namespace szlg::cli
