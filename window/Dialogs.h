#pragma once

#include <QString>

#include <optional>
#include <vector>

enum class MessageKind { Warning, Error, Information };
enum class MessageButtons {
    Ok,
    YesNoCancel,      // Enter answers Yes, Escape and the close box Cancel
    YesNo,            // Enter, Escape and the close box answer No: for a question whose Yes loses something
    YesNoYesDefault,  // Enter answers Yes, Escape and the close box No
    YesNoReload,      // as YesNo, with a third answer "Wczytaj z dysku"
};
enum class MessageResult { Ok, Yes, No, Cancel, Reload };

// What the find dialog asks for: a text, looked for in the verses, the rhymes or both.
struct FindQuery {
    QString text;
    bool inVerse = true;
    bool inRhyme = true;

    friend bool operator==(const FindQuery&, const FindQuery&) = default;
};

// One line of the list of the window's keys: the keys, as the user presses them, and what they do.
struct KeyHelp {
    QString keys;
    QString what;

    friend bool operator==(const KeyHelp&, const KeyHelp&) = default;
};

// The modal dialogs that the window's handlers run: the open-file dialog, message boxes, and
// the dialogs that choose a verse by its number or by a text.
// The program uses Qt's; tests answer from a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The full path of the file the user confirmed, or nothing when the dialog was cancelled.
    virtual std::optional<QString> openFile() = 0;
    // The path the user chose to save under, as typed; nothing when the dialog was cancelled.
    virtual std::optional<QString> saveFile() = 0;
    // The database the window now shows, by its absolute path; empty for one not saved yet.
    // The file dialogs start in its folder, and the save dialog offers its name.
    virtual void databaseShown(const QString& path) = 0;

    // Shows the text and waits for the button that closed the box.
    virtual MessageResult message(const QString& text, MessageKind kind, MessageButtons buttons) = 0;

    // A verse number, any as typed, asked for from 1 to last and offered with current; nothing
    // when the dialog was cancelled.
    virtual std::optional<int> jumpTo(int current, int last) = 0;

    // What to look for, offered as last asked; nothing when the dialog was cancelled. The text
    // holds characters of Windows-1250 only and is not empty, and one of the boxes is ticked.
    virtual std::optional<FindQuery> find(const FindQuery& last) = 0;

    // Lists the window's keys until the user closes the list.
    virtual void keys(const std::vector<KeyHelp>& list) = 0;
};
