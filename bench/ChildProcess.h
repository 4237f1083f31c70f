#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace szlg::bench {

// A program started with posix_spawnp, with this process's environment and the given variables
// on top, its standard output on a pipe when asked for. Destroying it kills and reaps the
// program if it still runs.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& variables = {},
                 bool captureOutput = false);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }

    // All that the program writes to its standard output, up to its end.
    std::string output();
    // The next line that the program writes to its standard output, without its line end;
    // empty when none comes within the timeout.
    std::string outputLine(int timeoutMilliseconds);

    void terminate();

    // Waits for the program to end: its wait status and its peak resident memory in bytes.
    struct Ending {
        int status = -1;
        long peakResidentBytes = 0;
    };
    Ending wait();

private:
    pid_t pid_ = -1;
    int output_ = -1;
};

}  // namespace szlg::bench
