#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace szlg::cli::test {

// Under AddressSanitizer a program's memory is its own plus the sanitizer's shadow and the
// freed blocks it holds back, and a child forked from a test begins with the test's: no bound
// on the program's own memory can be measured.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool MemoryMeasurable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool MemoryMeasurable = false;
#else
inline constexpr bool MemoryMeasurable = true;
#endif
#else
inline constexpr bool MemoryMeasurable = true;
#endif

struct ChildRun {
    int status;             // the exit status, or -1 when the program did not end by itself
    std::size_t peakBytes;  // its peak resident memory
};

// Where the program's standard streams go: a file's name each, or a descriptor of ours for its
// standard output.
struct ChildStreams {
    std::string in = "/dev/null";
    std::string out = "/dev/null";
    std::string err = "/dev/null";
    int outDescriptor = -1;
    rlim_t fileSizeLimit = RLIM_INFINITY;  // in bytes, as ulimit -f sets it
};

// The program itself as a child, for what a process sees: its own standard streams, its exit
// status and its peak memory. Forked, not spawned: a child spawned in our memory would count
// the peak of ours as its own.
inline ChildRun runProgram(std::vector<std::string> args, const ChildStreams& streams = {})
{
    args.insert(args.begin(), SZLG_PROGRAM);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return {-1, 0};
    if (child == 0) {
        const auto redirect = [](const std::string& name, int flags, int to) {
            const int fd = open(name.c_str(), flags, 0600);
            if (fd < 0 || dup2(fd, to) < 0)
                _exit(127);
            close(fd);
        };
        redirect(streams.in, O_RDONLY, 0);
        if (streams.outDescriptor >= 0)
            dup2(streams.outDescriptor, 1);
        else
            redirect(streams.out, O_WRONLY | O_CREAT | O_TRUNC, 1);
        redirect(streams.err, O_WRONLY | O_CREAT | O_TRUNC, 2);
        const rlimit size{streams.fileSizeLimit, streams.fileSizeLimit};
        if (setrlimit(RLIMIT_FSIZE, &size) != 0)
            _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, static_cast<std::size_t>(usage.ru_maxrss) * 1024};
}

}  // namespace szlg::cli::test
