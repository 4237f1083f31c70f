#pragma once

#include <QString>

#include <optional>

enum class MessageKind { Warning, Error, Information };
enum class MessageButtons { Ok, YesNoCancel };
enum class MessageResult { Ok, Yes, No, Cancel };

// The modal dialogs that the window's handlers run: the open-file dialog and message boxes.
// The program uses Qt's; tests answer from a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The full path of the file the user confirmed, or nothing when the dialog was cancelled.
    virtual std::optional<QString> openFile() = 0;

    // Shows the text and waits for the button that closed the box.
    virtual MessageResult message(const QString& text, MessageKind kind, MessageButtons buttons) = 0;
};
