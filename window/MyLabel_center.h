#pragma once

#include <QLabel>

// A label shown as a link: its text turns red while the mouse pointer is over it and back to
// the window-text colour of the current palette when the pointer leaves. It does nothing on a
// click.
class TMyLabel_center : public QLabel {
    Q_OBJECT

public:
    explicit TMyLabel_center(QWidget* parent);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
