#pragma once

#include <QLabel>

// A label shown as a link: its text turns red while the mouse pointer is over it and back to
// the window-text colour of the current palette when the pointer leaves. Under a dark palette
// it takes that palette's link colour, and its highlight colour under the pointer. It does
// nothing on a click.
class TMyLabel_center : public QLabel {
    Q_OBJECT

public:
    explicit TMyLabel_center(QWidget* parent);

    // The colours of the parent's palette of the moment, for the state the label is in.
    void followScheme();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void showState(bool underPointer);
};
