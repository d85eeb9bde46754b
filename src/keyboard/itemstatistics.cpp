/*
 * Scores a typed practice text against its target position by position. itemStatistics counts
 * matches for the live figures, and itemRuns groups the compared positions into alternating right
 * and wrong slices. The two small helpers decide when an item is finished and how long it has run.
 */
#include "keyboard/itemstatistics.h"

#include <algorithm>
#include <cmath>

namespace lekhora::keyboard {
namespace {

// Nearest integer with halves going up, as everywhere in the scoring rules.
int roundHalfUp(double x)
{
    return static_cast<int>(std::floor(x + 0.5));
}

} // namespace

ItemStatistics itemStatistics(const QString& typed, const QString& target, int elapsedSeconds)
{
    ItemStatistics s;
    // Only positions both strings have are compared, and extra typed characters count as errors
    // through typedLength. For example, typed "abx" against "abc" after 6 s gives correct 2,
    // errors 1, accuracy 67 and wpm (3 / 5) / (6 / 60) = 6.
    const qsizetype common = std::min(typed.size(), target.size());
    const QChar* a = typed.constData();
    const QChar* b = target.constData();
    int correct = 0;
    for (qsizetype i = 0; i < common; ++i)
        if (a[i] == b[i])
            ++correct;
    const auto typedLength = static_cast<int>(typed.size());
    s.correct = correct;
    s.errors = typedLength - correct;
    s.accuracy = typedLength == 0 ? 100 : roundHalfUp(100.0 * correct / typedLength);
    s.wpm = elapsedSeconds <= 0 ? 0 : roundHalfUp((typedLength / 5.0) / (elapsedSeconds / 60.0));
    return s;
}

std::vector<ItemRun> itemRuns(const QString& typed, const QString& target)
{
    std::vector<ItemRun> runs;
    const qsizetype common = std::min(typed.size(), target.size());
    qsizetype i = 0;
    while (i < common) {
        const bool correct = typed.at(i) == target.at(i);
        qsizetype j = i + 1;
        // The run grows while each position is right or wrong in the same way as the first one.
        // Typed "abxd" against "abcd" gives (0, 2, "ab", right), (2, 1, "c", wrong) and (3, 1,
        // "d", right).
        while (j < common && (typed.at(j) == target.at(j)) == correct)
            ++j;
        runs.push_back({static_cast<int>(i), static_cast<int>(j - i), target.mid(i, j - i), correct});
        i = j;
    }
    return runs;
}

bool isItemComplete(const QString& typed, const QString& target)
{
    return !target.isEmpty() && typed.size() >= target.size();
}

int elapsedWholeSeconds(qint64 startMs, qint64 nowMs, bool started)
{
    if (!started)
        return 0;
    // 1499 ms rounds to 1 s and 1500 ms to 2 s; a clock reading earlier than the start gives 0.
    return std::max(0, roundHalfUp((nowMs - startMs) / 1000.0));
}

} // namespace lekhora::keyboard
