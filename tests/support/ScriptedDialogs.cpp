/*
 * Plays the user's part in dialogs without showing any: each call is recorded first, then answered
 * from the front of its queue. Each kind of dialog has a queue of its own, so the order of answers
 * matters only within one kind.
 */
#include "ScriptedDialogs.h"

namespace {

template <typename Answer>
std::optional<Answer> next(std::deque<std::optional<Answer>>& queue)
{
    // An empty queue and a queued nullopt look the same to the window: both cancel.
    if (queue.empty())
        return std::nullopt;
    auto answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

}  // namespace

std::optional<QString> ScriptedDialogs::openFile()
{
    ++fileDialogsShown_;
    return next(files_);
}

std::optional<QString> ScriptedDialogs::saveFile()
{
    ++saveDialogsShown_;
    return next(saveFiles_);
}

MessageResult ScriptedDialogs::message(const QString& text, MessageKind kind, MessageButtons buttons)
{
    // Recorded before look_ runs, so look_ finds this message as the last one and can still queue
    // the answer taken below.
    messages_.push_back({text, kind, buttons});
    if (look_)
        look_();
    if (answers_.empty()) {
        switch (buttons) {
        case MessageButtons::Ok: return MessageResult::Ok;
        case MessageButtons::YesNo:
        case MessageButtons::YesNoReload: return MessageResult::No;
        case MessageButtons::YesNoYesDefault: return MessageResult::No;
        case MessageButtons::YesNoCancel: return MessageResult::Cancel;
        }
    }
    const MessageResult result = answers_.front();
    answers_.pop_front();
    return result;
}

std::optional<int> ScriptedDialogs::jumpTo(int current, int last)
{
    jumpsOffered_.push_back({current, last});
    return next(jumps_);
}

std::optional<FindQuery> ScriptedDialogs::find(const FindQuery& last)
{
    findsOffered_.push_back(last);
    return next(finds_);
}
