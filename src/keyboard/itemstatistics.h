#pragma once

#include <QString>

#include <vector>

namespace lekhora::keyboard {

// Live figures of a practice text typed against its target, compared character by character at
// the same positions (no word alignment).
struct ItemStatistics {
    int wpm = 0;        // (typed length / 5) per minute, rounded
    int accuracy = 100; // correct / typed length in percent, rounded; 100 when nothing is typed
    int errors = 0;     // typed length - correct
    int correct = 0;
};

ItemStatistics itemStatistics(const QString& typed, const QString& target, int elapsedSeconds);

// A slice of the target over which the typed characters are all right or all wrong. `text` holds
// the target's characters of positions [start, start + length), never the typed ones.
struct ItemRun {
    int start = 0;
    int length = 0;
    QString text;
    bool correct = true;

    bool operator==(const ItemRun&) const = default;
};

// The typed part of the target divided into runs; characters typed past the target's end are not
// represented.
std::vector<ItemRun> itemRuns(const QString& typed, const QString& target);

// True when the target is not empty and the typed text is at least as long as it.
bool isItemComplete(const QString& typed, const QString& target);

// Whole seconds between two moments in milliseconds: 0 before a start, never negative.
int elapsedWholeSeconds(qint64 startMs, qint64 nowMs, bool started);

} // namespace lekhora::keyboard
