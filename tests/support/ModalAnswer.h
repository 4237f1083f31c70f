#pragma once

#include <QTimer>

#include <functional>

class QWidget;

// Answers the next modal dialog: a timer that keeps firing inside the dialog's own event loop
// hands the dialog to the answer once, as soon as it is shown.
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(QWidget& dialog)> answer);

    bool answered() const { return answered_; }

private:
    std::function<void(QWidget&)> answer_;
    QTimer poll_;
    bool answered_ = false;
};
