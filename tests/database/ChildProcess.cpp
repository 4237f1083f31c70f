/*
 * Runs test bodies in forked children and turns the way they end into one number, so that a body
 * can give up its rights or its mounts without changing the test program.
 */
#include "ChildProcess.h"

#include <cstdlib>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace szlg::test {

pid_t startChild(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    // _exit skips the exit handlers and stream buffers copied from the parent.
    if (pid == 0)
        ::_exit(body());
    return pid;
}

int waitChild(pid_t pid)
{
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int inChild(const std::function<int()>& body)
{
    return waitChild(startChild(body));
}

bool becomeNobody()
{
    // The user goes last: after setuid the process may no longer change its groups.
    return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

bool privateMounts()
{
    return ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool run(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace szlg::test
