#pragma once

#include "ChildProcess.h"

#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

namespace szlg::bench {

// An X server of the benchmark's own (Xvfb, on a display number it picks itself), on which
// programs are started and watched until their first window appears.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool running() const { return display_ != nullptr; }
    // ":N", for a program's DISPLAY.
    const std::string& name() const { return name_; }

    struct Start {
        double seconds;          // from just before the program was started to its first window mapped
        long peakResidentBytes;  // the program's, by then
    };
    // Starts a program on this server with the variables added to its environment, waits for
    // its first top-level window to be mapped, then ends it. Nothing when no window comes.
    std::optional<Start> start(const std::vector<std::string>& arguments, const std::vector<std::string>& variables);

private:
    ChildProcess server_;
    std::string name_;
    _XDisplay* display_ = nullptr;
};

}  // namespace szlg::bench
