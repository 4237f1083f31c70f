/*
 * Starts other programs and forks child bodies for the tests, and reports how they end. The
 * ChildProcess constructor sets pid_ and, when asked, the read end of a pipe; the reading methods
 * use that end, and wait() reaps the program and clears pid_. becomeNobody and privateMounts
 * change the calling process itself.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace szlg::test {

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& variables,
                           bool captureOutput)
{
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& v : variables)
        envp.push_back(const_cast<char*>(v.c_str()));
    for (char** e = environ; *e; ++e)
        envp.push_back(*e);  // later duplicates lose: getenv takes the first
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeFds[2] = {-1, -1};
    if (captureOutput && ::pipe2(pipeFds, O_CLOEXEC) == 0) {
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        output_ = pipeFds[0];
    }
    if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // While this copy of the write end stays open, output() cannot reach the end of the pipe.
    if (pipeFds[1] >= 0)
        ::close(pipeFds[1]);
}

ChildProcess::~ChildProcess()
{
    if (pid_ > 0) {
        terminate();
        wait();
    }
    if (output_ >= 0)
        ::close(output_);
}

std::string ChildProcess::output()
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = output_ >= 0 ? ::read(output_, buffer, sizeof buffer) : 0;
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string ChildProcess::outputLine(int timeoutMilliseconds)
{
    std::string line;
    pollfd ready{output_, POLLIN, 0};
    char c = 0;
    // After a timeout or an early end, c holds the last character read and not a line end, so a
    // partial line is dropped.
    while (output_ >= 0 && ::poll(&ready, 1, timeoutMilliseconds) > 0 && ::read(output_, &c, 1) == 1 && c != '\n')
        line += c;
    return c == '\n' ? line : std::string();
}

void ChildProcess::terminate()
{
    if (pid_ > 0)
        ::kill(pid_, SIGTERM);
}

ChildProcess::Ending ChildProcess::wait()
{
    Ending ending;
    struct rusage usage {};
    while (pid_ > 0 && ::wait4(pid_, &ending.status, 0, &usage) < 0 && errno == EINTR) {
    }
    // The system may reuse a reaped pid, so it is forgotten here: a later terminate() or the
    // destructor sends no signal, and a second wait() gives status -1.
    pid_ = -1;
    ending.peakResidentBytes = usage.ru_maxrss * 1024;  // given in KiB
    return ending;
}

pid_t startChild(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    // _exit skips exit handlers and the flushing of stdio buffers copied from the parent, whose
    // text could otherwise come out twice.
    if (pid == 0)
        ::_exit(body());
    return pid;
}

int waitChild(pid_t pid)
{
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return -1;
    // A child ended by SIGTERM, signal 15, gives 143.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int inChild(const std::function<int()>& body)
{
    return waitChild(startChild(body));
}

bool becomeNobody()
{
    // The user id goes last: once it is no longer root's, the groups cannot be changed.
    return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

bool privateMounts()
{
    // Where mounts are shared, a new one would also appear in the parent's namespace, so
    // propagation is turned off from the root down.
    return ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool run(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace szlg::test
