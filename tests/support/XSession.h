#pragma once

#include "ChildProcess.h"

#include <QByteArray>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// An X server of the test's or benchmark's own (Xvfb on a display number it picks itself), and
// the little they need to drive a program on it: finding a window by its title, its size,
// asking it to close as a window manager would, keys and typing through xdotool, and the time
// a program takes to show its first window.
class XSession {
public:
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool running() const { return display_ != nullptr; }

    // ":N", for a program's DISPLAY.
    const QString& displayName() const { return displayName_; }
    // What a program started on this server needs in its environment.
    QProcessEnvironment environment() const;

    struct Start {
        double seconds;          // from just before the program was started to its first window mapped
        long peakResidentBytes;  // the program's, by then
    };
    // Starts a program on this server with the variables added to its environment, waits for
    // its first top-level window to be mapped, then ends it. Nothing when no window comes.
    std::optional<Start> startUntilMapped(const std::vector<std::string>& arguments,
                                          const std::vector<std::string>& variables);

    // The first mapped top-level window whose title is exactly `title`.
    std::optional<unsigned long> waitForWindow(const QString& title,
                                               std::chrono::milliseconds timeout = std::chrono::seconds(20));
    bool waitUntilGone(unsigned long window, std::chrono::milliseconds timeout = std::chrono::seconds(20));

    QSize size(unsigned long window);
    QString windowClass(unsigned long window);
    // The pixels of an area of the window's client area as the server holds them, to compare.
    QByteArray pixels(unsigned long window, QRect area);
    // What a taskbar shows for the window (_NET_WM_ICON_NAME).
    QString iconName(unsigned long window);

    // The close box: WM_DELETE_WINDOW, the message a window manager sends.
    void requestClose(unsigned long window);

    // Gives the window the keyboard, then sends xdotool's arguments (e.g. "key", "alt+o").
    bool xdotool(unsigned long window, const QStringList& arguments);
    // Clicks at a point of the window's client area.
    bool click(unsigned long window, QPoint at);

private:
    bool focus(unsigned long window);
    std::optional<unsigned long> findWindow(const QString& title);
    QString utf8Property(unsigned long window, const char* property);

    szlg::test::ChildProcess server_;
    QString displayName_;
    struct _XDisplay* display_ = nullptr;
};
