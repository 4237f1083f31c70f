/*
 * Runs the program as a child process on inputs from about 20 MB to 128 MiB and holds its peak
 * memory to the size of the input plus a fixed allowance. Each row of a table is grown into one
 * file, imported, and judged by exit status, peak, first message and the absence of an output
 * file. Rows that ask for it go through diff too, under the same limit.
 */
#include "ChildProgram.h"
#include "CliFixture.h"

#include <gtest/gtest.h>

namespace szlg::cli {
namespace {

using ImportFiles = test::CliFiles;
using test::ChildStreams;
using test::runProgram;

// With 100 MiB of input the limit is 164 MiB, so a second whole copy of the input, 200 MiB in all,
// breaks it.
constexpr std::size_t Slack = 64u << 20;

// As long as start and end fit into size together, the result is at most size bytes and falls
// short of it by less than one piece. An empty piece would keep the loop running for ever.
std::string repeatedUpTo(std::string start, std::string_view piece, std::string_view end, std::size_t size)
{
    start.reserve(size);
    while (start.size() + piece.size() + end.size() <= size)
        start += piece;
    return start += end;
}

// Every row is a problem, which an import that kept them all would need many times its input
// for; or one row, cell, number or run of blanks is as long as the input, which no copy of it
// may double. diff reads a file to import as import does.
TEST_F(ImportFiles, memoryIsTheInputAndAFewMiB)
{
    if (!test::MemoryMeasurable)
        GTEST_SKIP() << "built with AddressSanitizer, whose own memory would be counted as the program's";
    const std::string head =
        "kind,position,DiscoPolo,BoysBand,Dance/Sexy,Country&Western,Muzyka biesiadna,audience,rhyme,verse\r\n";
    struct Case {
        const char* name;
        std::string start;
        std::string_view piece;
        std::string_view end;
        std::size_t size;
        std::string firstProblem;
        bool problemEachRow = true;
        bool alsoDiff = false;
    };
    // Counts in the messages follow from the sizes: "kind" and CR LF take 6 of the 100,000,000
    // bytes, which leaves 99,999,994 commas and so 99,999,995 columns, the size less 5. In the row
    // of cells, the header row and CR LF leave the size less head less 2 commas, and one cell more
    // than that.
    const Case cases[] = {
        {"10 million rows of one cell", head, "x\n", "", head.size() + 20'000'000,
         ":2: 1 cells, where the header row has 10"},
        {"128 MiB of CSV", head, "verse,1,1,,,,,men,,x\n", "", 128u << 20,
         ":2: audience: \"men\" is none of both, man, woman"},
        {"128 MiB of JSON", "{\"headers\": [], \"verses\": [", "1,", "1]}", 128u << 20,
         ":1: verses[0]: expected an object"},
        {"a cell of 100 MiB", head + "header,,,,,,,,,\"#", "\"\"", "\"\r\n", 100u << 20,
         ":2: header line: more than the 16 MiB", false},
        {"a JSON string of 100 MiB", "{\"headers\": [\"#", "\\\"", "\"], \"verses\": []}", 100u << 20,
         ":1: a string of more than 48 MiB", false},
        {"a JSON verse of 40 MiB", "{\"headers\": [], \"verses\": [{\"genres\": 1, \"audience\": 0, \"verse\": \"", "x",
         "\"}]}", 40u << 20, ":1: verses[0]: verse: more than 16 MiB, more than any line of a database holds", false},
        {"a row of 100 million cells", head, ",", "\r\n", 100'000'000,
         ":2: " + std::to_string(100'000'000 - head.size() - 1) + " cells, where the header row has 10", false, true},
        {"a header row of 100 million columns", "kind", ",", "\r\n", 100'000'000,
         ":1: " + std::to_string(100'000'000 - 5) + " columns, where a database has 11", false, true},
        {"a JSON number of 100 MiB", "{\"headers\": [], \"verses\": [{\"genres\": ", "1", "}]}", 100u << 20,
         ":1: verses[0]: malformed JSON at column 39: number too big to be stored in double", false, true},
        {"100 MiB of blanks in JSON", "{\"headers\": [], \"verses\": [", " ", "1]}", 100u << 20,
         ":1: verses[0]: expected an object", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made and dropped before the child starts, which begins as a copy of this process.
        const std::string in =
            file(c.start.starts_with("{") ? "in.json" : "in.csv", repeatedUpTo(c.start, c.piece, c.end, c.size));
        ChildStreams streams;
        streams.err = path("err");
        const auto child = runProgram({"import", in, path("out.szlg")}, streams);
        EXPECT_EQ(child.status, ExitFindings);
        EXPECT_LE(child.peakBytes, c.size + Slack);
        const std::string err = read(path("err"));
        EXPECT_TRUE(err.starts_with(in + c.firstProblem)) << err.substr(0, 200);
        if (c.problemEachRow) {
            // 20 problems and the closing summary make 21 lines, however many millions of rows are
            // wrong.
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 21) << err.substr(0, 2000);
            EXPECT_NE(err.find(" problems (the first 20 shown); "), std::string::npos) << err.substr(err.size() - 200);
        }
        EXPECT_FALSE(std::filesystem::exists(path("out.szlg")));
        if (c.alsoDiff) {
            // The same refusal ends import with ExitFindings but diff with ExitError, as diff has
            // nothing to compare.
            const auto diff = runProgram({"diff", in, in}, streams);
            EXPECT_EQ(diff.status, ExitError);
            EXPECT_LE(diff.peakBytes, c.size + Slack);
            EXPECT_TRUE(read(path("err")).starts_with(in + c.firstProblem)) << read(path("err")).substr(0, 200);
        }
    }
}

}  // namespace
}  // namespace szlg::cli
