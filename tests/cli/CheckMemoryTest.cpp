#include "ChildProgram.h"
#include "CliFixture.h"

#include <gtest/gtest.h>

namespace szlg::cli {
namespace {

using CheckFiles = test::CliFiles;
using test::ChildRun;
using test::runProgram;

// Every line of the file is a finding; a check that kept them would need many times the file.
TEST_F(CheckFiles, findingsTakeNoMemoryOfTheirOwn)
{
    if (!test::MemoryMeasurable)
        GTEST_SKIP() << "built with AddressSanitizer, whose own memory would be counted as the program's";
    constexpr std::size_t FileSize = 64u << 20;
    const std::string line = std::string(15, 'x') + '\r';
    std::string bytes;
    bytes.reserve(FileSize);
    while (bytes.size() < FileSize)
        bytes += line;
    const std::string name = file("lone-cr-lines.szlg", bytes);
    bytes = {};

    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"check", name}, {"check", "--json", name}}) {
        SCOPED_TRACE(args[1]);
        const ChildRun child = runProgram(args);
        EXPECT_EQ(child.status, ExitFindings);
        EXPECT_LE(child.peakBytes, FileSize + (64u << 20));
    }
}

}  // namespace
}  // namespace szlg::cli
