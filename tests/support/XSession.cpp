/*
 * Runs an Xvfb server of its own and acts on the windows opened there, partly through Xlib and
 * partly through the xdotool program. The constructor starts the server, learns its display number
 * and connects; the window methods need that connection. A program started with environment()
 * opens its windows on this server, and waitForWindow() gives the id that the other methods take.
 * startUntilMapped() instead runs a program from start to end by itself, to measure its start time
 * and memory.
 */
#include "XSession.h"

#include <QElapsedTimer>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>

#include <poll.h>

namespace {

constexpr int Timeout = 20000;  // milliseconds, for the server to start and a window to appear

template <typename Condition>
bool waitFor(std::chrono::milliseconds timeout, Condition condition)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so it gets one try even with a timeout of 0, and
    // another after the last pause.
    while (!condition()) {
        if (clock.elapsed() > timeout.count())
            return false;
        QThread::msleep(20);
    }
    return true;
}

}  // namespace

// With -displayfd 1 the server picks a free display and writes its number to the captured output
// when it is ready; a line "5" becomes the display name ":5".
XSession::XSession() : server_({"Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {}, true)
{
    const std::string number = server_.outputLine(Timeout);
    if (number.empty())
        return;
    displayName_ = u':' + QString::fromStdString(number);
    display_ = XOpenDisplay(displayName_.toLatin1().constData());
}

XSession::~XSession()
{
    // This runs before server_ is destroyed, so the connection is closed while the server is still
    // there to answer.
    if (display_)
        XCloseDisplay(display_);
}

QProcessEnvironment XSession::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), displayName_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}

QString XSession::utf8Property(unsigned long window, const char* property)
{
    const Atom atom = XInternAtom(display_, property, False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    QString name;
    // The length 1024 counts 32-bit units, so at most 4096 bytes are read. A property that is
    // missing or of another type gives an empty string.
    if (XGetWindowProperty(display_, window, atom, 0, 1024, False, utf8, &type, &format, &items, &after, &data)
            == Success
        && data) {
        name = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(items));
        XFree(data);
    }
    return name;
}

std::optional<unsigned long> XSession::findWindow(const QString& wanted)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::optional<unsigned long> found;
    // Only direct children of the root are searched; a top-level window stays there as long as no
    // window manager puts it in a frame.
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count))
        return found;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable
            && utf8Property(children[i], "_NET_WM_NAME") == wanted)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

std::optional<unsigned long> XSession::waitForWindow(const QString& wanted, std::chrono::milliseconds timeout)
{
    std::optional<unsigned long> found;
    waitFor(timeout, [&] { return (found = findWindow(wanted)).has_value(); });
    return found;
}

bool XSession::waitUntilGone(unsigned long window, std::chrono::milliseconds timeout)
{
    return waitFor(timeout, [&] {
        XWindowAttributes attributes;
        // Xlib's default handler ends the process on an error such as BadWindow. The request below
        // waits for its reply, so the error arrives while this handler is set. A window that
        // exists but is unmapped counts as gone too.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        const bool exists = XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
        XSetErrorHandler(nullptr);
        return !exists;
    });
}

QSize XSession::size(unsigned long window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes))
        return {};
    return {attributes.width, attributes.height};
}

QString XSession::windowClass(unsigned long window)
{
    XClassHint hint{};
    if (!XGetClassHint(display_, window, &hint))
        return {};
    const QString name = QString::fromLatin1(hint.res_class);
    XFree(hint.res_name);
    XFree(hint.res_class);
    return name;
}

QByteArray XSession::pixels(unsigned long window, QRect area)
{
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });  // a window gone or not shown yet
    XImage* image = XGetImage(display_, window, area.x(), area.y(), static_cast<unsigned>(area.width()),
                              static_cast<unsigned>(area.height()), AllPlanes, ZPixmap);
    XSetErrorHandler(nullptr);
    if (!image)
        return {};
    QByteArray bytes;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            // Each pixel is stored as a whole unsigned long: where that has 8 bytes, a 10 by 10
            // area gives 800.
            const unsigned long pixel = XGetPixel(image, x, y);
            bytes.append(reinterpret_cast<const char*>(&pixel), sizeof pixel);
        }
    }
    XDestroyImage(image);
    return bytes;
}

QString XSession::iconName(unsigned long window)
{
    return utf8Property(window, "_NET_WM_ICON_NAME");
}

void XSession::requestClose(unsigned long window)
{
    // This is the message a window manager sends for its close button, so the program can still
    // ask a question or refuse.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    // No reply is awaited, so without the flush the event could stay in Xlib's output buffer.
    XFlush(display_);
}

bool XSession::focus(unsigned long window)
{
    Window focused = 0;
    int revert = 0;
    XGetInputFocus(display_, &focused, &revert);
    if (focused == window)
        return true;
    QProcess tool;
    tool.setProcessEnvironment(environment());
    tool.start(QStringLiteral("xdotool"),
               {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)});
    if (!tool.waitForFinished(10000) || tool.exitCode() != 0)
        return false;
    // The program takes the focus as its window's activation a moment later; a shortcut
    // pressed before that would go nowhere.
    QThread::msleep(300);
    return true;
}

bool XSession::xdotool(unsigned long window, const QStringList& arguments)
{
    // Typed keys go to the window that has the focus, so it is set before the tool runs.
    if (!focus(window))
        return false;
    QProcess tool;
    tool.setProcessEnvironment(environment());
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(20000) && tool.exitCode() == 0;
}

bool XSession::click(unsigned long window, QPoint at)
{
    // One run does both steps: it moves the pointer, with the position counted from the window's
    // top left corner, then clicks button 1, the left one.
    return xdotool(window,
                   {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window),
                    QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

std::optional<XSession::Start> XSession::startUntilMapped(const std::vector<std::string>& arguments,
                                                          const std::vector<std::string>& variables)
{
    using Clock = std::chrono::steady_clock;
    const Window root = DefaultRootWindow(display_);
    // Selected before the program starts, so that its first MapNotify is not missed.
    XSelectInput(display_, root, SubstructureNotifyMask);
    XSync(display_, True);  // what earlier programs' windows left behind
    const Clock::time_point started = Clock::now();
    // On an early return the destructor ends and reaps the program.
    szlg::test::ChildProcess program(arguments, variables);
    if (!program.started())
        return std::nullopt;
    std::optional<Clock::time_point> mapped;
    pollfd ready{ConnectionNumber(display_), POLLIN, 0};
    while (!mapped) {
        // Xlib may already have read events into its own queue, where poll() on the socket would
        // not show them, so the queue is emptied before waiting.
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
    // The peak memory is known only once the program is reaped; the time returned stops at the
    // mapping and leaves this ending out.
    const szlg::test::ChildProcess::Ending ending = program.wait();
    return Start{std::chrono::duration<double>(*mapped - started).count(), ending.peakResidentBytes};
}
