#include "CliFixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace szlg::cli {
namespace {

using CheckFiles = test::CliFiles;

struct ChildRun {
    int status;
    std::size_t peakBytes;
};

// The program itself, as a child with its output thrown away, for its own peak resident memory.
ChildRun runProgram(std::vector<std::string> args)
{
    args.insert(args.begin(), SZLG_PROGRAM);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {-1, 0};
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, static_cast<std::size_t>(usage.ru_maxrss) * 1024};
}

// Every line of the file is a finding; a check that kept them would need many times the file.
TEST_F(CheckFiles, findingsTakeNoMemoryOfTheirOwn)
{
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
