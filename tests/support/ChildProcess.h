#pragma once

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace szlg::test {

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

// Exit status of a child that found the case cannot be made on this machine.
constexpr int ChildSkip = 77;

// Starts body in a forked child, which exits with body's result.
pid_t startChild(const std::function<int()>& body);

// Waits for the child: its exit status, or 128 + the signal that ended it.
int waitChild(pid_t pid);

// startChild, then waitChild.
int inChild(const std::function<int()>& body);

// In a child: becomes uid and gid 65534 with no other groups; false where that is not allowed.
bool becomeNobody();

// In a child: a mount namespace of its own, so that what it mounts goes with it.
bool privateMounts();

// Runs a shell command quietly; true when it exits 0.
bool run(const std::string& command);

}  // namespace szlg::test
