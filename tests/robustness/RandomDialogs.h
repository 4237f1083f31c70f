#pragma once

#include "Dialogs.h"

#include <optional>
#include <random>
#include <vector>

// Answers the window's dialogs at random from the monkey's generator: the file dialog with one
// of the databases or a cancel, the first database, the one worked on, half of the time; a
// question with any of its buttons. Keeps every dialog shown since the last forget(), with its
// answer.
class RandomDialogs : public Dialogs {
public:
    struct Shown {
        QString text;
        MessageKind kind;
        MessageButtons buttons;
        MessageResult answer;
    };

    RandomDialogs(std::mt19937& random, std::vector<QString> databases);

    // The next file dialog answers this path instead of drawing one.
    void answerNextFileWith(const QString& path) { nextFile_ = path; }

    const std::vector<Shown>& messages() const { return messages_; }
    // Each file dialog's answer; nothing for a cancel.
    const std::vector<std::optional<QString>>& files() const { return files_; }
    // Each save dialog's answer, as the user typed it; nothing for a cancel.
    const std::vector<std::optional<QString>>& saveFiles() const { return saveFiles_; }
    void forget();

    std::optional<QString> openFile() override;
    std::optional<QString> saveFile() override;
    MessageResult message(const QString& text, MessageKind kind, MessageButtons buttons) override;
    // The monkey presses neither the jump nor the find keys.
    std::optional<int> jumpTo(int, int) override { return std::nullopt; }
    std::optional<FindQuery> find(const FindQuery&) override { return std::nullopt; }
    void keys(const std::vector<KeyHelp>&) override {}
    void databaseShown(const QString&) override {}

private:
    std::mt19937& random_;
    std::vector<QString> databases_;
    std::optional<QString> nextFile_;
    std::vector<Shown> messages_;
    std::vector<std::optional<QString>> files_;
    std::vector<std::optional<QString>> saveFiles_;
};
