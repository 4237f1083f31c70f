#include "ScriptedDialogs.h"

std::optional<QString> ScriptedDialogs::openFile()
{
    ++fileDialogsShown_;
    if (files_.empty())
        return std::nullopt;
    auto path = std::move(files_.front());
    files_.pop_front();
    return path;
}

MessageResult ScriptedDialogs::message(const QString& text, MessageKind kind, MessageButtons buttons)
{
    messages_.push_back({text, kind, buttons});
    if (look_)
        look_();
    if (answers_.empty()) {
        switch (buttons) {
        case MessageButtons::Ok: return MessageResult::Ok;
        case MessageButtons::YesNo: return MessageResult::No;
        case MessageButtons::YesNoCancel: return MessageResult::Cancel;
        }
    }
    const MessageResult result = answers_.front();
    answers_.pop_front();
    return result;
}
