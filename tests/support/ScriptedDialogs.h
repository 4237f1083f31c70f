#pragma once

#include "Dialogs.h"

#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

// Answers the window's dialogs from queues filled in advance and keeps a record of every
// dialog shown. A message with no answer queued gets what its Escape key gives; a file, jump or
// find dialog with no answer queued is cancelled.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        QString text;
        MessageKind kind;
        MessageButtons buttons;
    };

    struct JumpOffer {
        int current;
        int last;
        friend bool operator==(const JumpOffer&, const JumpOffer&) = default;
    };

    void answerFile(std::optional<QString> path) { files_.push_back(std::move(path)); }
    void answerSaveFile(std::optional<QString> path) { saveFiles_.push_back(std::move(path)); }
    void answerJump(std::optional<int> number) { jumps_.push_back(number); }
    void answerFind(std::optional<FindQuery> query) { finds_.push_back(std::move(query)); }
    void answerMessage(MessageResult result) { answers_.push_back(result); }
    // Runs while each message is shown, to look at the window then.
    void whileShown(std::function<void()> look) { look_ = std::move(look); }

    const std::vector<Shown>& messages() const { return messages_; }
    // The last one shown; where a test expected one and none came, it fails with a logic_error
    // rather than read before the record's start.
    const Shown& lastMessage() const { return last(messages_); }
    const JumpOffer& lastJumpOffered() const { return last(jumpsOffered_); }
    int fileDialogsShown() const { return fileDialogsShown_; }
    int saveDialogsShown() const { return saveDialogsShown_; }
    // Each list of keys shown, in turn.
    const std::vector<std::vector<KeyHelp>>& keyListsShown() const { return keyLists_; }
    const std::vector<JumpOffer>& jumpsOffered() const { return jumpsOffered_; }
    const std::vector<FindQuery>& findsOffered() const { return findsOffered_; }
    void forget()
    {
        messages_.clear();
        fileDialogsShown_ = 0;
        saveDialogsShown_ = 0;
        keyLists_.clear();
        jumpsOffered_.clear();
        findsOffered_.clear();
    }

    std::optional<QString> openFile() override;
    std::optional<QString> saveFile() override;
    MessageResult message(const QString& text, MessageKind kind, MessageButtons buttons) override;
    std::optional<int> jumpTo(int current, int last) override;
    std::optional<FindQuery> find(const FindQuery& last) override;
    void keys(const std::vector<KeyHelp>& list) override { keyLists_.push_back(list); }
    void databaseShown(const QString& path) override { databasesShown_.push_back(path); }
    // Each database the window told the dialogs it shows, in turn.
    const std::vector<QString>& databasesShown() const { return databasesShown_; }

private:
    template <typename T>
    static const T& last(const std::vector<T>& shown)
    {
        if (shown.empty())
            throw std::logic_error("no such dialog was shown");
        return shown.back();
    }

    std::deque<std::optional<QString>> files_;
    std::deque<std::optional<QString>> saveFiles_;
    std::deque<MessageResult> answers_;
    std::deque<std::optional<int>> jumps_;
    std::deque<std::optional<FindQuery>> finds_;
    std::function<void()> look_;
    std::vector<Shown> messages_;
    int fileDialogsShown_ = 0;
    int saveDialogsShown_ = 0;
    std::vector<std::vector<KeyHelp>> keyLists_;
    std::vector<JumpOffer> jumpsOffered_;
    std::vector<FindQuery> findsOffered_;
    std::vector<QString> databasesShown_;
};
