#pragma once

// The editor's undo history: up to 200 states of the whole content, each with the caret of the
// change that made it. Blocks are shared between states, so a state costs only the blocks its change
// replaced. Typing within 1200 ms of the previous typing change replaces the current state (one
// undo step per burst of keystrokes).

#include "efficiency/word/editorcontent.h"
#include "efficiency/word/editorselection.h"

#include <deque>
#include <optional>

namespace lekhora::word {

struct UndoState {
    EditorContent content;
    TextRange caret;
};

class UndoHistory {
public:
    static constexpr int kMaxStates = 200;
    static constexpr qint64 kTypingMergeMs = 1200;

    // A fresh history holding one state.
    void reset(const EditorContent& content, const TextRange& caret);
    // Records the content after a change made at time `nowMs`; returns false when it equals the
    // current state and nothing was recorded.
    bool record(const EditorContent& content, const TextRange& caret, bool typing, qint64 nowMs);

    bool canUndo() const { return index_ > 0; }
    bool canRedo() const { return index_ + 1 < int(states_.size()); }
    // The state to show after undo / redo, and the caret to place; nothing at either end.
    std::optional<UndoState> undo();
    std::optional<UndoState> redo();

    int size() const { return int(states_.size()); }
    int index() const { return index_; }
    const UndoState& current() const { return states_[size_t(index_)]; }

private:
    std::deque<UndoState> states_;
    int index_ = -1;
    std::optional<qint64> lastChangeMs_;
    bool lastWasTyping_ = false;
};

} // namespace lekhora::word
