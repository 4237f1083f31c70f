/*
 * Checks every 10 ms for a visible modal dialog and passes the first one found to the answer.
 */
#include "ModalAnswer.h"

#include <QApplication>
#include <QWidget>

ModalAnswer::ModalAnswer(std::function<void(QWidget& dialog)> answer) : answer_(std::move(answer))
{
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped first, so an answer that runs its own event loop is not called again.
        poll_.stop();
        answered_ = true;
        answer_(*dialog);
    });
    poll_.start();
}
