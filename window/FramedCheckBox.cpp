/*
 * Lets the style paint the check box, then under a dark palette draws a one-pixel frame over its
 * indicator in the window's text colour.
 */
#include "FramedCheckBox.h"

#include "WindowColours.h"

#include <QPainter>
#include <QStyleOptionButton>

FramedCheckBox::FramedCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

void FramedCheckBox::paintEvent(QPaintEvent* event)
{
    QCheckBox::paintEvent(event);
    if (!isDark(palette()))
        return;
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    QPainter painter(this);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    painter.setPen(palette().color(group, QPalette::WindowText));
    // A one-pixel pen draws past the rectangle's right and bottom edges, so a 16-pixel box needs a
    // rectangle of 15.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
}
