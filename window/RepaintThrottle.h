#pragma once

#include <chrono>
#include <vector>

class QWidget;

// Lets widgets that one handler changes many times, without returning to the event loop, be
// seen changing at a cost that does not grow with the changes: they repaint at most once an
// interval, the first time one interval after the start, and by the event loop once the
// throttle ends. Work that is over sooner costs no paint at all.
class RepaintThrottle {
public:
    explicit RepaintThrottle(std::vector<QWidget*> widgets,
                             std::chrono::milliseconds interval = std::chrono::milliseconds(50));
    ~RepaintThrottle();
    RepaintThrottle(const RepaintThrottle&) = delete;
    RepaintThrottle& operator=(const RepaintThrottle&) = delete;

    // The widgets have changed; repaints them when the interval has passed.
    void changed();

private:
    void repaintNow();

    std::vector<QWidget*> widgets_;
    std::chrono::milliseconds interval_;
    std::chrono::milliseconds lastRepaint_{};
};
