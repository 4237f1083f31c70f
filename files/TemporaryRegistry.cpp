#include "TemporaryRegistry.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace szlg {

namespace {

enum State : int { Free, Filling, Held };

struct Slot {
    std::atomic<int> state{Free};
    int folderFd = -1;
    std::array<char, 64> name{};
};

// A process saves one file at a time; a few places leave room for threads that save side by side.
std::array<Slot, 8> slots;

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the slots");

extern "C" void removeAndReraise(int signal)
{
    const int savedErrno = errno;
    for (Slot& slot : slots)
        if (slot.state.load() == Held)
            ::unlinkat(slot.folderFd, slot.name.data(), 0);
    errno = savedErrno;
    // The handler was reset on entry, so this ends the process as the signal would have.
    ::raise(signal);
}

}  // namespace

int registerTemporary(int folderFd, std::string_view name)
{
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        int expected = Free;
        if (name.size() >= slot.name.size() || !slot.state.compare_exchange_strong(expected, Filling))
            continue;
        slot.folderFd = folderFd;
        *std::copy(name.begin(), name.end(), slot.name.begin()) = '\0';
        slot.state.store(Held);
        return static_cast<int>(i);
    }
    return -1;
}

void unregisterTemporary(int slot)
{
    if (slot >= 0 && static_cast<std::size_t>(slot) < slots.size())
        slots[static_cast<std::size_t>(slot)].state.store(Free);
}

void removeTemporaryFilesOnSignals()
{
    constexpr int signals[] = {SIGINT, SIGTERM, SIGHUP};
    for (const int signal : signals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = removeAndReraise;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        for (const int other : signals)
            sigaddset(&action.sa_mask, other);
        ::sigaction(signal, &action, nullptr);
    }
}

}  // namespace szlg
