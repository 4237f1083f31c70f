#pragma once

#include "CommittedTable.h"

#include <cstddef>
#include <deque>
#include <optional>

// The history that the user's undo and redo walk, kept apart from the window's: each table
// that a change left, from the one loaded on, the oldest dropped beyond the window's bound.
class CommittedHistory {
public:
    static constexpr std::size_t MaxSteps = 10'000;

    // A table loaded or new: no step yet, and nothing unsaved.
    void reset(const CommittedTable& table);
    // The table after an action: a step when it differs from the current one.
    void follow(const CommittedTable& table);
    // The table that an undo or a redo leaves; the current one when there is none.
    const CommittedTable& undo();
    const CommittedTable& redo();
    // The current table is what the file holds.
    void saved() { cleanAt_ = at_; }

    bool atSaved() const { return cleanAt_ == at_; }
    // The table as loaded, while no step has been dropped.
    std::optional<CommittedTable> loaded() const;
    bool atStart() const { return at_ == 0; }

private:
    std::deque<CommittedTable> tables_;
    std::size_t at_ = 0;
    std::optional<std::size_t> cleanAt_;
    bool dropped_ = false;
};
