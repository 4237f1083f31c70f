/*
 * Keeps a position inside a range and leaves the drawing to the widget's style, which is handed
 * the current numbers at each paint.
 */
#include "ProgressBar.h"

#include <QStyleOptionProgressBar>
#include <QStylePainter>

#include <algorithm>

TProgressBar::TProgressBar(QWidget* parent) : QWidget(parent) {}

void TProgressBar::setRange(int minimum, int maximum)
{
    minimum_ = minimum;
    // std::clamp needs ordered bounds, so a maximum below the minimum is raised to it: setRange(5,
    // 3) gives 5 to 5.
    maximum_ = std::max(minimum, maximum);
    position_ = std::clamp(position_, minimum_, maximum_);
    update();
}

void TProgressBar::setPosition(int position)
{
    position = std::clamp(position, minimum_, maximum_);
    if (position == position_)
        return;
    // Stored even while updates are off, so the next paint shows the latest value.
    position_ = position;
    if (updatesEnabled())  // spares a save's thousands of changes between repaints even the call
        update();
}

void TProgressBar::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionProgressBar option;
    option.initFrom(this);
    option.state |= QStyle::State_Horizontal;
    option.minimum = minimum_;
    option.maximum = maximum_;
    option.progress = position_;
    option.textVisible = false;
    painter.drawControl(QStyle::CE_ProgressBar, option);
}
