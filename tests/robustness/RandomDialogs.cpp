/*
 * Plays the user at the window's dialogs: each answer is drawn from the generator shared with the
 * monkey and recorded, so that the run can judge afterwards what the window did with it. An extra
 * draw here shifts the actions that follow, so a known seed would then give another run.
 */
#include "RandomDialogs.h"

#include <QFileInfo>

#include <utility>

// The generator is kept by reference and must outlive this object. The list must not be empty, as
// its first entry is used unchecked.
RandomDialogs::RandomDialogs(std::mt19937& random, std::vector<QString> databases)
    : random_(random), databases_(std::move(databases))
{
}

void RandomDialogs::forget()
{
    // nextFile_ stays, because MonkeyRun::start() sets it before perform() calls this.
    messages_.clear();
    files_.clear();
    saveFiles_.clear();
}

std::optional<QString> RandomDialogs::openFile()
{
    std::optional<QString> answer = std::exchange(nextFile_, std::nullopt);
    if (!answer && std::bernoulli_distribution(0.5)(random_))
        answer = databases_.front();
    if (!answer) {
        // The index one past the end means a cancel. With three databases each of the four
        // outcomes here has a chance of 1/8, so the first database comes to 5/8 in all.
        const std::size_t drawn = std::uniform_int_distribution<std::size_t>(0, databases_.size())(random_);
        if (drawn < databases_.size())
            answer = databases_[drawn];
    }
    files_.push_back(answer);
    return answer;
}

// Half of the time a name of its own, given without the extension now and then, which the
// window must add; else one of the databases, whose replacement the window asks about.
std::optional<QString> RandomDialogs::saveFile()
{
    std::optional<QString> answer;
    // 0 and 2 give jako-0 and jako-2 without the extension, 1 and 3 give names with it, 4 to 6
    // take a database and 7 cancels.
    const int roll = std::uniform_int_distribution<int>(0, 7)(random_);
    if (roll < 4) {
        const QString folder = QFileInfo(databases_.front()).absolutePath();
        answer = folder + QStringLiteral("/jako-%1").arg(roll) + (roll % 2 ? QStringLiteral(".szlg") : QString());
    } else if (roll < 7) {
        answer = databases_[std::uniform_int_distribution<std::size_t>(0, databases_.size() - 1)(random_)];
    }
    saveFiles_.push_back(answer);
    return answer;
}

MessageResult RandomDialogs::message(const QString& text, MessageKind kind, MessageButtons buttons)
{
    MessageResult answer = MessageResult::Ok;
    if (buttons == MessageButtons::YesNoCancel) {
        constexpr MessageResult Choices[] = {MessageResult::Yes, MessageResult::No, MessageResult::Cancel};
        answer = Choices[std::uniform_int_distribution<int>(0, 2)(random_)];
    } else if (buttons != MessageButtons::Ok) {
        answer = std::bernoulli_distribution(0.5)(random_) ? MessageResult::Yes : MessageResult::No;
    }
    messages_.push_back({text, kind, buttons, answer});
    return answer;
}
