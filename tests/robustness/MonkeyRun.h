#pragma once

#include "CommittedHistory.h"
#include "CommittedTable.h"
#include "Monkey.h"
#include "WindowRules.h"

#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

class RandomDialogs;
class TForm1;

// A monkey let loose on the real window, offscreen, with the dialogs answering at random.
// After every action it holds the window to its rules, and the window's table and every saved
// file to the table as the user committed it. A close that the window allows ends the program:
// a new window takes its place, with nothing loaded.
class MonkeyRun {
public:
    MonkeyRun(unsigned seed, std::vector<QString> databases);
    ~MonkeyRun();

    // Opens the first database. Each call says what went wrong, empty when everything holds.
    std::string start();
    // One random action.
    std::string step();
    // Shortens the verses too long to be saved, commits and saves, then reads the file back:
    // it must give exactly the window's table. Then undoes every step: the table must be the
    // one loaded.
    std::string finish();

    // The last actions, oldest first, for the failure report.
    const std::deque<std::string>& recent() const { return recent_; }

private:
    struct Before {
        szlg::TWersBazy onScreen;
        int pozycja;
        int liczbaWersow;
        std::filesystem::path nazwaPliku;
    };

    Before before() const;
    std::string perform(const std::function<Action()>& act);
    std::string account(const Action& action, const Before& before);
    std::string unexpectedMessage() const;
    void followInsert(const Before& before);
    std::string followRemove(const Before& before);
    bool freshBaseShown() const;
    std::string checkSave(const Action& action, const Before& before);
    std::string undoEverything();
    Action click(const char* button, Action::Commit commit);
    std::string shortenVerse(int pozycja);
    std::string checkRules() const;
    void restart();

    std::mt19937 random_;
    std::vector<QString> databases_;
    Monkey monkey_;
    RandomDialogs* dialogs_ = nullptr;  // owned by the window
    std::unique_ptr<TForm1> form_;
    std::optional<CommittedTable> committed_;  // nothing while no database is loaded
    std::optional<CommittedTable> saved_;      // as last saved or loaded
    CommittedHistory history_;
    ShownTexts shown_;
    std::deque<std::string> recent_;
    unsigned long actions_ = 0;
};
