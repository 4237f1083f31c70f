#pragma once

#include <cstddef>
#include <random>
#include <string>

class QCheckBox;
class QLineEdit;
class TForm1;

// What one random action did, as far as the test must know to account for it.
struct Action {
    enum class Commit {
        None,
        Always,      // a move commits the record on screen
        WhenLoaded,  // save, open, close, new, save as, insert and delete commit it while a table is open
    };
    std::string what{};  // for the failure report
    Commit commit = Commit::None;
    bool save = false;
    bool open = false;
    bool close = false;
    bool fresh = false;  // a new database
    bool insert = false;
    bool remove = false;
    bool undo = false;         // a step of the table's history taken back
    bool redo = false;         // or made again
    std::string unexpected{};  // what the window did that it should not, e.g. ignore a click
};

// Does one random thing a user could do with the window as it stands, through Qt's events:
// types characters and words (Polish letters, characters Windows-1250 lacks, "|", control
// characters), edits with the keyboard, the mouse and the clipboard, clicks enabled check
// boxes and buttons, inserts and deletes verses, undoes and redoes, starts a new database,
// saves under another name, closes the window.
class Monkey {
public:
    explicit Monkey(std::mt19937& random) : random_(random) {}

    Action act(TForm1& form);

private:
    int draw(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
    template <typename T, std::size_t N>
    const T& pick(const T (&choices)[N])
    {
        return choices[static_cast<std::size_t>(draw(static_cast<int>(N)))];
    }

    Action typeInto(QLineEdit& field);
    Action editWithKeys(QLineEdit& field, const TForm1& form);
    Action editWithMouse(QLineEdit& field);
    Action useClipboard(QLineEdit& field);
    Action tick(QCheckBox& box, const TForm1& form);
    Action clickAnEnabledButton(TForm1& form);
    Action pressACommandKey(TForm1& form);
    Action close(TForm1& form);

    std::mt19937& random_;
};
