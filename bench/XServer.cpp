/*
 * Runs a private Xvfb as a child process and times programs on it by listening for map events on
 * its root window. A failed start-up leaves the connection null, and start() needs it open, so
 * running() must be true before start() is called.
 */
#include "XServer.h"

#include <X11/Xlib.h>

#include <chrono>
#include <poll.h>

namespace szlg::bench {

namespace {

constexpr int Timeout = 20000;  // milliseconds, for the server to start and a window to appear

}  // namespace

// With -displayfd 1 the server writes the display number it chose to standard output, here the
// captured pipe that the constructor reads.
XServer::XServer() : server_({"Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {}, true)
{
    const std::string number = server_.outputLine(Timeout);
    if (number.empty())
        return;
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
    if (display_)
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
}

XServer::~XServer()
{
    // The server_ member is destroyed after this body, so the connection closes before the server
    // is killed.
    if (display_)
        XCloseDisplay(display_);
}

// DISPLAY is not added here: the variables have to carry it, built from name().
std::optional<XServer::Start> XServer::start(const std::vector<std::string>& arguments,
                                             const std::vector<std::string>& variables)
{
    using Clock = std::chrono::steady_clock;
    XSync(display_, True);  // what earlier programs' windows left behind
    const Window root = DefaultRootWindow(display_);
    const Clock::time_point started = Clock::now();
    ChildProcess program(arguments, variables);
    if (!program.started())
        return std::nullopt;
    std::optional<Clock::time_point> mapped;
    pollfd ready{ConnectionNumber(display_), POLLIN, 0};
    while (!mapped) {
        // Xlib's own queue is emptied before poll, since events already read into it would not
        // make the socket readable again.
        while (!mapped && XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == MapNotify && event.xmap.event == root)
                mapped = Clock::now();
        }
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
        if (!mapped && (waited.count() > Timeout || ::poll(&ready, 1, Timeout) <= 0))
            return std::nullopt;
    }
    program.terminate();
    const ChildProcess::Ending ending = program.wait();
    return Start{std::chrono::duration<double>(*mapped - started).count(), ending.peakResidentBytes};
}

}  // namespace szlg::bench
