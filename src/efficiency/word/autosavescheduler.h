#pragma once

// When the editor saves its draft: a change marks the editor dirty and, unless a save is already
// due, makes one due 20 seconds later. The owner asks with its own clock, so tests and scripts
// can move time by hand.

#include <QtGlobal>

#include <optional>

namespace lekhora::word {

class AutosaveScheduler {
public:
    static constexpr qint64 kDelayMs = 20000;

    void noteChange(qint64 nowMs)
    {
        dirty_ = true;
        if (!dueAt_)
            dueAt_ = nowMs + kDelayMs;
    }
    bool isDue(qint64 nowMs) const { return dueAt_ && nowMs >= *dueAt_; }
    bool pending() const { return dueAt_.has_value(); }
    // Milliseconds until the pending save (0 when due); nothing without one.
    std::optional<qint64> msUntilDue(qint64 nowMs) const
    {
        if (!dueAt_)
            return std::nullopt;
        return qMax<qint64>(0, *dueAt_ - nowMs);
    }
    void cancel() { dueAt_.reset(); }
    // A save was made: nothing is pending; a successful save clears the dirty flag.
    void saved(bool success)
    {
        dueAt_.reset();
        if (success)
            dirty_ = false;
    }
    bool dirty() const { return dirty_; }

private:
    std::optional<qint64> dueAt_;
    bool dirty_ = false;
};

} // namespace lekhora::word
