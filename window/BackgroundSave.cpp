#include "BackgroundSave.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThreadPool>
#include <QWidget>

#include <exception>
#include <future>
#include <memory>

namespace {

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease: return true;
    default: return false;
    }
}

// A control of the window, or a shortcut of it; a dialog over the window is a window of its own.
bool belongsTo(const QObject* object, const QWidget& window)
{
    if (const auto* widget = qobject_cast<const QWidget*>(object))
        return widget->window() == &window;
    for (; object; object = object->parent())
        if (object == &window)
            return true;
    return false;
}

}  // namespace

BackgroundSave::BackgroundSave(QWidget& window) : window_(window) {}

BackgroundSave::Outcome BackgroundSave::run(const std::function<Outcome()>& save)
{
    Outcome outcome;
    std::exception_ptr failure;
    bool ended = false;
    QEventLoop loop;
    // Shared with the thread: whoever is done with it last destroys it, not the waiter alone.
    const auto finished = std::make_shared<std::promise<void>>();
    std::future<void> whenFinished = finished->get_future();
    QCoreApplication::instance()->installEventFilter(this);
    // A thread of Qt's pool, which keeps its threads for a while: starting one costs more than
    // a quick save's writing.
    QThreadPool::globalInstance()->start([&, finished] {
        try {
            outcome = save();
        } catch (...) {
            failure = std::current_exception();
        }
        post([&] {
            ended = true;
            loop.quit();
        });
        finished->set_value();
    });
    loop.exec();
    // A loop told to quit with the whole application returns at once; the save still ends first.
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    whenFinished.wait();
    QCoreApplication::instance()->removeEventFilter(this);
    if (failure)
        std::rethrow_exception(failure);
    return outcome;
}

void BackgroundSave::post(std::function<void()> call)
{
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

bool BackgroundSave::ask(const std::function<bool()>& question)
{
    const auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> answered = answer->get_future();
    post([&question, answer] {
        try {
            answer->set_value(question());
        } catch (...) {
            answer->set_exception(std::current_exception());
        }
    });
    return answered.get();
}

bool BackgroundSave::eventFilter(QObject* watched, QEvent* event)
{
    return isInput(event->type()) && belongsTo(watched, window_);
}
