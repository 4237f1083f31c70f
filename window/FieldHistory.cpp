#include "FieldHistory.h"

#include <QLineEdit>

FieldHistory::FieldHistory(QLineEdit& field) : QObject(&field), field_(field)
{
    setObjectName(QStringLiteral("FieldHistory"));
    reset();
    connect(&field, &QLineEdit::textChanged, this, &FieldHistory::changed);
}

FieldHistory* FieldHistory::of(const QLineEdit& field)
{
    return field.findChild<FieldHistory*>(QStringLiteral("FieldHistory"), Qt::FindDirectChildrenOnly);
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
    const bool typed = cursor > 0 && text.size() == last.text.size() + 1
                       && QStringView(text).left(cursor - 1) == QStringView(last.text).left(cursor - 1)
                       && QStringView(text).mid(cursor) == QStringView(last.text).mid(cursor - 1);
    const bool sameRun = typed && typing_ && last.cursor == cursor - 1;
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
    restoring_ = true;
    const QValidator* validator = field_.validator();
    field_.setValidator(nullptr);
    field_.setText(states_[at_].text);
    field_.setCursorPosition(states_[at_].cursor);
    field_.setValidator(validator);
    restoring_ = false;
    typing_ = false;
}
