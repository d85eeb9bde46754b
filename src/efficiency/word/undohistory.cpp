/*
 * Keeps a list of content snapshots with index_ pointing at the shown state. index_ is -1 until
 * the first reset or record, and either of these leaves one state at index 0.
 */
#include "efficiency/word/undohistory.h"

namespace lekhora::word {

void UndoHistory::reset(const EditorContent& content, const TextRange& caret)
{
    states_.clear();
    states_.push_back({content, caret});
    index_ = 0;
    lastChangeMs_.reset();
    lastWasTyping_ = false;
}

bool UndoHistory::record(const EditorContent& content, const TextRange& caret, bool typing, qint64 nowMs)
{
    if (index_ < 0) {
        reset(content, caret);
        return true;
    }
    if (content.sameAs(states_[size_t(index_)].content))
        return false;
    // Requiring index_ > 0 keeps the base state from being overwritten, and requiring no redo
    // keeps a merge from hiding discarded states. The gap is measured from the previous change, so
    // typing at 0, 1000 and 2100 ms merges into one step.
    const bool merge = typing && lastWasTyping_ && lastChangeMs_ && nowMs - *lastChangeMs_ <= kTypingMergeMs
                       && index_ > 0 && !canRedo();
    lastChangeMs_ = nowMs;
    lastWasTyping_ = typing;
    if (merge) {
        states_[size_t(index_)] = {content, caret};
        return true;
    }
    // Any redo branch is dropped before appending. Trimming the front keeps index_ on the newest
    // state.
    states_.erase(states_.begin() + index_ + 1, states_.end());
    states_.push_back({content, caret});
    while (int(states_.size()) > kMaxStates)
        states_.pop_front();
    index_ = int(states_.size()) - 1;
    return true;
}

std::optional<UndoState> UndoHistory::undo()
{
    if (!canUndo())
        return std::nullopt;
    // The caret returned is the one of the change being undone, not the caret of the earlier
    // state.
    const TextRange leaving = states_[size_t(index_)].caret;
    --index_;
    lastWasTyping_ = false;
    return UndoState{states_[size_t(index_)].content, leaving};
}

std::optional<UndoState> UndoHistory::redo()
{
    if (!canRedo())
        return std::nullopt;
    ++index_;
    lastWasTyping_ = false;
    return states_[size_t(index_)];
}

} // namespace lekhora::word
