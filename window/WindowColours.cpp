/*
 * Builds the window's palette from the application's, then recolours the credits and link labels
 * if the window has them.
 */
#include "WindowColours.h"

#include "MyLabel_center.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace {

constexpr int DarkBelow = 128;  // lightness of the window colour, 0 to 255

}  // namespace

bool isDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < DarkBelow;
}

void applyWindowColours(QWidget& window)
{
    // Starting from the application's palette, not the window's own, keeps an earlier call's
    // changes from carrying over.
    QPalette buttonFace = QApplication::palette(&window);
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    window.setPalette(buttonFace);
    if (auto* credits = window.findChild<QWidget*>(QStringLiteral("Label5"))) {
        // Read after window.setPalette, so it includes what the label inherits from the window.
        QPalette blue = credits->palette();
        blue.setColor(QPalette::WindowText, isDark(buttonFace) ? buttonFace.color(QPalette::Link) : QColor(0, 0, 255));
        credits->setPalette(blue);
    }
    if (auto* link = window.findChild<TMyLabel_center*>())
        link->followScheme();
}
