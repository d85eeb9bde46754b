/*
 * Decides whether an edit of the typing box is taken: editChange finds the removed span from the
 * shared beginning and ending, and acceptEdit checks that span against the length cap and the
 * backspace mode.
 */
#include "typing/acceptedit.h"

#include <algorithm>

namespace lekhora::typing {

EditChange editChange(const QString& previous, const QString& proposed)
{
    const qsizetype shorter = std::min(previous.size(), proposed.size());
    const QChar* a = previous.constData();
    const QChar* b = proposed.constData();
    qsizetype start = 0;
    while (start < shorter && a[start] == b[start])
        ++start;
    // The common ending may not reach back into the common beginning of either text.
    qsizetype tail = 0;
    // Example: "aa" to "aaa" gives start 2 and tailLimit 0, so the result is {2, 2}, a pure
    // insertion; without the limit, end would fall before start.
    const qsizetype tailLimit = shorter - start;
    while (tail < tailLimit && a[previous.size() - 1 - tail] == b[proposed.size() - 1 - tail])
        ++tail;
    return {int(start), int(previous.size() - tail)};
}

bool acceptEdit(const QString& previous, const QString& proposed, int changeStart, int changeEnd,
                BackspaceMode backspaceMode, int maxLength)
{
    // Checked first, so even Full mode refuses a text that is too long.
    if (proposed.size() > maxLength)
        return false;
    changeStart = std::clamp(changeStart, 0, int(previous.size()));
    changeEnd = std::clamp(changeEnd, changeStart, int(previous.size()));
    if (changeEnd == changeStart)
        return true;
    if (backspaceMode == BackspaceMode::Full)
        return true;
    if (backspaceMode == BackspaceMode::Disabled)
        return false;
    if (backspaceMode == BackspaceMode::TwoWord) {
        int runs = 0;
        bool inSpace = false;
        // Counts white-space runs from changeStart to the end of previous, not only in the removed
        // part: in "one two three", a change from 4 finds one run and passes, while a change from
        // 0 finds two runs and fails.
        for (qsizetype i = changeStart; i < previous.size(); ++i) {
            const bool space = previous.at(i).isSpace();
            if (space && !inSpace)
                ++runs;
            inSpace = space;
        }
        return runs <= 1;
    }
    // Every mode not handled above reaches this check.
    for (int i = changeStart; i < changeEnd; ++i)
        if (previous.at(i).isSpace())
            return false;
    return true;
}

bool acceptEdit(const QString& previous, const QString& proposed, BackspaceMode backspaceMode, int maxLength)
{
    const EditChange change = editChange(previous, proposed);
    return acceptEdit(previous, proposed, change.start, change.end, backspaceMode, maxLength);
}

} // namespace lekhora::typing
