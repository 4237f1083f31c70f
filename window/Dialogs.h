#pragma once

#include <QString>

#include <optional>

enum class MessageKind { Warning, Error, Information };
enum class MessageButtons {
    Ok,
    YesNoCancel,  // Enter answers Yes, Escape and the close box Cancel
    YesNo,        // Enter, Escape and the close box answer No: for a question whose Yes loses something
};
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
