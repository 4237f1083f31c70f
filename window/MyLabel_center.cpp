#include "MyLabel_center.h"

#include <QEnterEvent>

TMyLabel_center::TMyLabel_center(QWidget* parent) : QLabel(parent) {}

void TMyLabel_center::enterEvent(QEnterEvent* event)
{
    QPalette red = palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    setPalette(red);
    QLabel::enterEvent(event);
}

// An empty palette sets no role of its own, so the label follows its parent's palette again
// and with it the user's colour scheme.
void TMyLabel_center::leaveEvent(QEvent* event)
{
    setPalette(QPalette());
    QLabel::leaveEvent(event);
}
