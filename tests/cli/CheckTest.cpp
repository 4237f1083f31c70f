/*
 * Runs the check command on small databases made for one kind of finding each, and compares its
 * exit status, standard output and standard error. The table in cases() feeds one test, which uses
 * seen() to cut the text output down to line numbers, kinds and the summary, so messages can be
 * reworded without touching every case. The other tests compare whole outputs: several files in
 * one run, JSON, wrong usage, the help, and the sample database.
 */
#include "CliFixture.h"

#include "Load.h"

#include <gtest/gtest.h>

namespace szlg::cli {
namespace {

using test::Result;
using test::szlg;
using CheckFiles = test::CliFiles;

std::string repeat(std::string_view line, int times)
{
    std::string bytes;
    for (int i = 0; i < times; ++i)
        bytes += line;
    return bytes;
}

// The text output of one file, cut down to "LINE: KIND" per finding and the summary after "FILE: ".
struct Seen {
    std::vector<std::string> findings;
    std::string summary;
};

// Turns "case.szlg:2: no-code: the line..." into the finding "2: no-code" and "case.szlg: 2
// verses..." into the summary "2 verses...". Findings keep the order of the output, which the
// comparison in the test relies on.
Seen seen(const std::string& output, const std::string& file)
{
    Seen s;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // The whole name is matched, not the text up to the first colon, because a Windows path
        // has a colon of its own after the drive.
        if (!line.starts_with(file + ":"))
            continue;
        const std::string rest = line.substr(file.size() + 1);
        // A finding has its line number right after the colon, the summary a space.
        if (rest.starts_with(" "))
            s.summary = rest.substr(1);
        else
            s.findings.push_back(rest.substr(0, rest.find(": ", rest.find(": ") + 2)));
    }
    return s;
}

// One database and what check must say of it. An empty list of findings also means that the exit
// status must be ExitOk.
struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> findings;
    std::string summary;
    // Left empty, it is found in any output and so demands nothing.
    std::string saying = {};  // a part of the output that must be there
};

std::vector<Case> cases()
{
    // As long as the largest file allowed. "16|a|b\r\n#" takes 9 bytes, so adding limit.substr(9)
    // gives exactly 16777216 bytes, which pass, and adding the whole of it gives 16777225, which
    // do not.
    const std::string limit(MaksRozmiarPliku, 'x');
    // Some expected numbers come from counting bytes: after the end mark stand "de\r\n" with 4 and
    // "16|a|b\r\n" with 8, together the 12 that are ignored. The code -1 is the one reported as
    // number 255.
    return {
        {"forms the editor reads as meant",
         "# Komentarz\r\n16|ota|Ala ma kota\r\n  49||Ala ma kota\r\n\r\n70|ota|Ala\r05Ala ma kota\r\n#"
             + std::string(150, 'x') + "\r\n16|ab|cd|ef\r\n16|abcdefghij|x\r\n7\r\n16|ota|" + std::string(93, 'x')
             + "\r\n16|a|b\r\n\n16|a|b",
         {},
         "10 verses, 2 header lines, 3 rhymes derived"},
        {"line numbers count CR LF, CR and LF alike",
         "16|a|b\r\n16|a|b\r16|a|b\n\r\n\r\r\n\n\nAla\r\n\n16|Ala",
         {"3: lf-line-ends", "9: no-code", "11: lone-separator"},
         "5 verses, 0 header lines, 2 rhymes derived"},
        {"an LF inside a line joins the lines up to the next CR",
         "16|a|b\r\n16|ota|Ala\n16|ota|kot\n16|a|b\r\n",
         {"2: lf-line-ends"},
         "2 verses, 0 header lines, 0 rhymes derived"},
        {"a file of LF line ends is one long header line",
         repeat("16|a|" + std::string(40, 'x') + "\n", 3),
         {"1: long-line", "1: lf-line-ends"},
         "0 verses, 1 header lines, 0 rhymes derived"},
        {"end mark",
         "16|a|b\r\n16|a|bc\x1A"
         "de\r\n16|a|b\r\n",
         {"2: end-mark"},
         "2 verses, 0 header lines, 0 rhymes derived",
         "the 12 bytes after it are ignored"},
        {"long line",
         "16|a|b\r\n" + std::string(101, 'x') + "\r\n#" + std::string(200, 'x'),
         {"2: long-line"},
         "1 verses, 2 header lines, 0 rhymes derived",
         "101 characters"},
        {"no code",
         "Ala ma kota\r\n5|ota|Ala ma kota\r\n",
         {"1: no-code", "2: no-code"},
         "2 verses, 0 header lines, 2 rhymes derived"},
        {"odd code",
         "32|a|b\r\n65|a|b\r\n66|a|b\r\n99|a|b\r\n-1|a|b\r\n00|a|b\r\n31|a|b\r\n33|a|b\r\n64|a|b\r\n"
         "67|a|b\r\n98|a|b\r\n$F|a|b\r\n",
         {"1: odd-code", "2: odd-code", "3: odd-code", "4: odd-code", "5: odd-code"},
         "12 verses, 0 header lines, 0 rhymes derived",
         "code number 255"},
        {"lone separator",
         "16|Ala ma kota\r\n16||Ala ma kota\r\n16|ab|cd|ef\r\n|Ala\r\n",
         {"1: lone-separator", "4: no-code", "4: lone-separator"},
         "4 verses, 0 header lines, 3 rhymes derived"},
        {"rhyme cut",
         "16|abcdefghijk|x\r\n16|abcdefghij|x\r\n",
         {"1: rhyme-cut"},
         "2 verses, 0 header lines, 0 rhymes derived",
         "11 characters"},
        {"too long to save",
         "05" + std::string(93, 'x') + " kota\r\n" + std::string(100, 'x') + "\r\n-1|a|" + std::string(95, 'x')
             + "\r\n16|abcdefghijkl|" + std::string(84, 'x'),
         {"1: too-long-to-save", "2: no-code", "2: too-long-to-save", "3: odd-code", "4: rhyme-cut"},
         "4 verses, 0 header lines, 2 rhymes derived",
         "no shorter line reads back as the same verse"},
        {"first verse committed as the editor commits it",
         "-1|a|" + std::string(95, 'x') + "\r\n",
         {"1: odd-code"},
         "1 verses, 0 header lines, 0 rhymes derived"},
        {"long verse whose rhyme the next load derives",
         "05||" + std::string(91, 'x') + " kota\r\n16" + std::string(91, 'x') + " kota\r\n",
         {},
         "2 verses, 0 header lines, 2 rhymes derived"},
        {"4999 verses fit", repeat("16|a|b\r\n", 4999), {}, "4999 verses, 0 header lines, 0 rhymes derived"},
        {"too many verses",
         "# h\r\n" + repeat("16|a|b\r\n", 5000),
         {"5001: too-large"},
         "5000 verses, 1 header lines, 0 rhymes derived",
         "5000 verses, more than 4999"},
        {"50 header lines fit", repeat("#h\r\n", 50), {}, "0 verses, 50 header lines, 0 rhymes derived"},
        {"too many header lines",
         repeat("#h\r\n", 51) + "Ala\r\n",
         {"51: too-large", "52: no-code"},
         "1 verses, 51 header lines, 1 rhymes derived",
         "the editor refuses"},
        {"16 MiB fit", "16|a|b\r\n#" + limit.substr(9), {}, "1 verses, 1 header lines, 0 rhymes derived"},
        {"over 16 MiB",
         "16|a|b\r\n#" + limit,
         {"2: too-large"},
         "1 verses, 1 header lines, 0 rhymes derived",
         "16777225 bytes, more than 16 MiB"},
    };
}

TEST_F(CheckFiles, findsEachKindAtItsLine)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const std::string name = file("case.szlg", c.bytes);
        const auto r = szlg({"check", name});
        // Findings are a result, not a failure of the command: they change the exit status but
        // leave standard error empty.
        EXPECT_EQ(r.status, c.findings.empty() ? ExitOk : ExitFindings);
        EXPECT_EQ(r.err, "");
        const Seen s = seen(r.out, name);
        EXPECT_EQ(s.findings, c.findings) << r.out;
        EXPECT_EQ(s.summary, c.summary);
        EXPECT_NE(r.out.find(c.saying), std::string::npos) << r.out;
    }
}

TEST_F(CheckFiles, checksEveryFileAndReportsTheUnreadableOnStandardError)
{
    const std::string clean = file("clean.szlg", "16|ota|Ala ma kota\r\n");
    const std::string odd = file("odd.szlg", "Ala ma kota\r\n");
    const std::string missing = path("missing.szlg");

    const auto r = szlg({"check", clean, missing, odd});
    // The error outranks the finding in odd.szlg, and the missing file in the middle does not keep
    // the file after it from being checked.
    EXPECT_EQ(r.status, ExitError);
    EXPECT_EQ(r.err, "szlg: " + missing + ": cannot open: no such file or directory\n");
    // Each file's findings come before its summary, and the files follow the order of the
    // arguments. The missing one has no line here at all.
    EXPECT_EQ(r.out, clean + ": 1 verses, 0 header lines, 0 rhymes derived\n" + odd
                         + ":1: no-code: the line does not start with a code number: read with all five genres "
                           "and audience both\n"
                         + odd + ": 1 verses, 0 header lines, 1 rhymes derived\n");

    // Without the missing file the finding decides the status, even though a clean file came
    // first.
    EXPECT_EQ(szlg({"check", clean, odd}).status, ExitFindings);
    EXPECT_EQ(szlg({"check", clean, clean}).status, ExitOk);
}

TEST_F(CheckFiles, jsonIsOneArrayOfFindingsAndSummaries)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows allows no '\"' in a file name, and the escaped backslashes of its folders are not "
                    "in this expectation";
#endif
    // The quotation mark in the name makes the escaping visible.
    const std::string odd = file("odd\"name.szlg", "16|abcdefghijk|x\r\n");
    const std::string missing = path("missing.szlg");
    // The name as JSON must show it, with a backslash before the quotation mark. The folder's part
    // of the path is taken as it is, so it must hold nothing that needs escaping.
    const std::string quoted = "\"" + path("odd\\\"name.szlg") + "\"";

    const auto r = szlg({"check", "--json", odd, missing});
    EXPECT_EQ(r.status, ExitError);
    EXPECT_NE(r.err.find(missing), std::string::npos);
    // The summary is an entry of the same array as the findings, told apart by its keys. The
    // unreadable file adds no entry, so no comma follows the last one.
    EXPECT_EQ(r.out, "[\n"
                     "  {\"file\": "
                         + quoted
                         + ", \"line\": 1, \"kind\": \"rhyme-cut\", \"message\": "
                           "\"the rhyme has 11 characters: only its first 10 are kept\"},\n"
                           "  {\"file\": "
                         + quoted
                         + ", \"verses\": 1, \"headers\": 0, \"derived\": 0}\n"
                           "]\n");

    // Even with no file read the output stays a valid array, and the option may follow the file
    // name.
    EXPECT_EQ(szlg({"check", missing, "--json"}).out, "[]\n");
}

TEST(Check, usageErrors)
{
    struct Case {
        std::vector<std::string> args;
        std::string why;
    };
    // An option alone is not a file, so "--json" without a name fails like an empty list. An
    // unknown option is reported even though a file is named.
    for (const Case& c : {Case{{"check"}, "no file named"}, Case{{"check", "--json"}, "no file named"},
                          Case{{"check", "--frob", "a.szlg"}, "unknown option '--frob'"}}) {
        const auto r = szlg(c.args);
        EXPECT_EQ(r.status, ExitError);
        EXPECT_EQ(r.err, "szlg check: " + c.why + "\nusage: szlg check [--json] [--spelling] FILE...\n");
        EXPECT_EQ(r.out, "");
    }
}

TEST(Check, helpDescribesEveryKind)
{
    const auto r = szlg({"check", "--help"});
    EXPECT_EQ(r.status, ExitOk);
    // The names are written out by hand, so a kind added to the command is tested here only once
    // it is added to this list.
    for (const char* kind : {"lf-line-ends", "end-mark", "long-line", "no-code", "odd-code", "lone-separator",
                             "rhyme-cut", "too-long-to-save", "too-large", "--json"})
        EXPECT_NE(r.out.find(kind), std::string::npos) << kind;
}

TEST(Check, sampleDatabaseChecksClean)
{
    const std::string sample = SZLG_EXAMPLES_DIR "/custom.szlg";
    const auto r = szlg({"check", sample});
    EXPECT_EQ(r.status, ExitOk) << r.out;
    EXPECT_TRUE(r.out.starts_with(sample + ": ")) << r.out;
    // One line feed means the summary alone; a finding would add a line of its own.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
}

}  // namespace
}  // namespace szlg::cli
