#include "MyLabel_center.h"

#include "WindowColours.h"

#include <QApplication>
#include <QEnterEvent>

TMyLabel_center::TMyLabel_center(QWidget* parent) : QLabel(parent) {}

void TMyLabel_center::followScheme()
{
    showState(underMouse());
}

void TMyLabel_center::enterEvent(QEnterEvent* event)
{
    showState(true);
    QLabel::enterEvent(event);
}

void TMyLabel_center::leaveEvent(QEvent* event)
{
    showState(false);
    QLabel::leaveEvent(event);
}

// On a light palette an empty palette of its own, which sets no role, lets the label follow its
// parent's palette again and with it the user's colour scheme.
void TMyLabel_center::showState(bool underPointer)
{
    const QPalette scheme = parentWidget() ? parentWidget()->palette() : QApplication::palette();
    QPalette own;
    if (isDark(scheme))
        own.setColor(QPalette::WindowText, scheme.color(underPointer ? QPalette::Highlight : QPalette::Link));
    else if (underPointer)
        own.setColor(QPalette::WindowText, QColor(255, 0, 0));
    setPalette(own);
}
