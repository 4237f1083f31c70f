/*
 * Keeps the texts of a line edit as a list of states with an index, at_, to the one on screen.
 * Each textChanged signal adds a state or extends the last one, and step moves the index and puts
 * that state back into the field.
 */
#include "FieldHistory.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>

#include <memory>

// The field is the parent, so the history is destroyed with it, and of() finds it by its object
// name. The first state must exist before the signal is connected, since changed() reads
// states_[at_].
FieldHistory::FieldHistory(QLineEdit& field) : QObject(&field), field_(field)
{
    setObjectName(QStringLiteral("FieldHistory"));
    reset();
    connect(&field, &QLineEdit::textChanged, this, &FieldHistory::changed);
    field.installEventFilter(this);
}

FieldHistory* FieldHistory::of(const QLineEdit& field)
{
    return field.findChild<FieldHistory*>(QStringLiteral("FieldHistory"), Qt::FindDirectChildrenOnly);
}

// The caller owns the returned menu.
QMenu* FieldHistory::contextMenu(QLineEdit& field)
{
    QMenu* menu = field.createStandardContextMenu();
    FieldHistory* history = of(field);
    // Qt's menu of a field that can be edited starts with Undo and Redo; their texts are
    // translated and name no key while the window has its own, so only their places tell them.
    const QList<QAction*> actions = menu->actions();
    if (!history || field.isReadOnly() || actions.size() < 2)
        return menu;
    for (const bool forward : {false, true}) {
        QAction* action = actions[forward ? 1 : 0];
        // Cuts the action off from Qt's own undo or redo, which would otherwise run as well.
        action->disconnect(&field);
        action->setEnabled(history->canStep(forward));
        connect(action, &QAction::triggered, history, [history, forward] { history->step(forward); });
    }
    return menu;
}

bool FieldHistory::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &field_ || event->type() != QEvent::ContextMenu)
        return false;
    const std::unique_ptr<QMenu> menu(contextMenu(field_));
    menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
}

void FieldHistory::reset()
{
    states_.assign(1, {field_.text(), field_.cursorPosition()});
    at_ = 0;
    typing_ = false;
}

void FieldHistory::changed(const QString& text)
{
    if (restoring_)
        return;
    const State& last = states_[at_];
    const int cursor = field_.cursorPosition();
    // True for one character inserted just before the cursor: "kt" becoming "kot" with the cursor
    // at 2 matches "k" before it and "t" after it.
    const bool typed = cursor > 0 && text.size() == last.text.size() + 1
                       && QStringView(text).left(cursor - 1) == QStringView(last.text).left(cursor - 1)
                       && QStringView(text).mid(cursor) == QStringView(last.text).mid(cursor - 1);
    // Worked out before the list changes, because last refers into it. Typing "kot" without moving
    // the cursor overwrites one state, so a single step back removes all three letters.
    const bool sameRun = typed && typing_ && last.cursor == cursor - 1;
    // A new edit drops the states that could have been made again.
    states_.resize(at_ + 1);
    if (!sameRun) {
        states_.push_back({});
        ++at_;
    }
    states_[at_] = {text, cursor};
    typing_ = typed;
}

void FieldHistory::step(bool forward)
{
    if (!canStep(forward))
        return;
    at_ = forward ? at_ + 1 : at_ - 1;
    restore();
}

// The text as it was, not judged again: the field held it.
void FieldHistory::restore()
{
    // setText emits textChanged, and without this flag changed() would record the restored text as
    // a new edit and cut off the states after it.
    restoring_ = true;
    const QValidator* validator = field_.validator();
    field_.setValidator(nullptr);
    field_.setText(states_[at_].text);
    field_.setCursorPosition(states_[at_].cursor);
    field_.setValidator(validator);
    restoring_ = false;
    typing_ = false;
}
