/*
 * Walks undo and redo by moving at_ through a deque of whole tables; cleanAt_ is an index into the
 * same deque, so a drop at the front must shift both.
 */
#include "CommittedHistory.h"

void CommittedHistory::reset(const CommittedTable& table)
{
    tables_.assign(1, table);
    at_ = 0;
    cleanAt_ = 0;
    dropped_ = false;
}

void CommittedHistory::follow(const CommittedTable& table)
{
    if (tables_.empty() || table == tables_[at_])
        return;
    tables_.resize(at_ + 1);
    if (cleanAt_ && *cleanAt_ > at_)
        cleanAt_.reset();  // the saved table can no longer be reached
    tables_.push_back(table);
    ++at_;
    if (tables_.size() > MaxSteps + 1) {
        tables_.pop_front();
        --at_;
        dropped_ = true;
        // At 10,002 tables the oldest goes: a cleanAt_ of 5 becomes 4, and one of 0 becomes empty,
        // as its table is gone.
        cleanAt_ = cleanAt_ && *cleanAt_ > 0 ? std::optional(*cleanAt_ - 1) : std::nullopt;
    }
}

const CommittedTable& CommittedHistory::undo()
{
    if (at_ > 0)
        --at_;
    return tables_.at(at_);
}

const CommittedTable& CommittedHistory::redo()
{
    if (at_ + 1 < tables_.size())
        ++at_;
    return tables_.at(at_);
}

std::optional<CommittedTable> CommittedHistory::loaded() const
{
    return dropped_ || tables_.empty() ? std::nullopt : std::optional(tables_.front());
}
