#include "RepaintThrottle.h"

#include <QWidget>

#include <time.h>

namespace {

// A coarse clock (fine to a few milliseconds) costs a fraction of a precise one and is fine
// enough for an interval that a person can see; where there is none, the steady clock serves.
std::chrono::milliseconds coarseNow()
{
#ifdef CLOCK_MONOTONIC_COARSE
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::milliseconds(now.tv_nsec / 1000000);
#else
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
#endif
}

}  // namespace

RepaintThrottle::RepaintThrottle(std::vector<QWidget*> widgets, std::chrono::milliseconds interval)
    : widgets_(std::move(widgets)), interval_(interval), lastRepaint_(coarseNow())
{
    for (QWidget* widget : widgets_)
        widget->setUpdatesEnabled(false);
}

RepaintThrottle::~RepaintThrottle()
{
    for (QWidget* widget : widgets_)
        widget->setUpdatesEnabled(true);
}

void RepaintThrottle::changed()
{
    if (coarseNow() - lastRepaint_ >= interval_)
        repaintNow();
}

// Between repaints the widgets take no updates, so that the changes in between cost no paint.
void RepaintThrottle::repaintNow()
{
    for (QWidget* widget : widgets_) {
        widget->setUpdatesEnabled(true);
        widget->repaint();
        widget->setUpdatesEnabled(false);
    }
    lastRepaint_ = coarseNow();
}
