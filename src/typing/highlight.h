#pragma once

// The highlighted part of the passage while a test is typed.

#include "typing/presetchoices.h"

#include <QString>

namespace lekhora::typing {

// passage[start, end) is highlighted; the typed part before `start` is shown as correct and
// incorrect runs, the rest of the passage from `end` on in plain ink. When `start` is at the end
// of the passage there is nothing left to highlight (a zero-width marker stands in for it).
struct HighlightRange {
    int start = 0;
    int end = 0;

    bool atEnd(int passageLength) const { return start >= passageLength; }
    bool operator==(const HighlightRange&) const = default;
};

// With T the typed length: for Word, the word T lies in or before — from one past the last
// white space at or before T − 1 (0 when none) to the first white space at or after T (the
// passage end when none); otherwise the one character at T. The range always holds at least the
// character at its start (when there is one) and never runs past the passage.
HighlightRange highlightRange(const QString& passage, int typedLength, HighlightMode highlightMode);

} // namespace lekhora::typing
