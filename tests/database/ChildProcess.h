#pragma once

#include <functional>
#include <string>
#include <sys/types.h>

namespace szlg::test {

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
