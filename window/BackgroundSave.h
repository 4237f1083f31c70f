#pragma once

#include "Save.h"

#include <QObject>

#include <functional>
#include <optional>

class QWidget;

// Runs a save on a thread of its own, so that the window's thread goes on painting while the
// bytes are written and flushed to disk. The window takes no input meanwhile: its clicks, keys
// and shortcuts are dropped, not kept for later. What the save reports or asks of the user
// reaches the window's thread as calls queued to it.
class BackgroundSave : public QObject {
    Q_OBJECT

public:
    using Outcome = std::optional<szlg::BladZapisu>;

    explicit BackgroundSave(QWidget& window);

    // Runs the save and returns its outcome once it has ended, after every call it queued.
    // Meanwhile the window's thread handles its events, all but the window's input.
    Outcome run(const std::function<Outcome()>& save);

    // From the save's thread: the call runs on the window's thread, in the order queued.
    void post(std::function<void()> call);
    // From the save's thread: the question runs on the window's thread; waits for its answer.
    bool ask(const std::function<bool()>& question);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
};
