#pragma once

// The saved attempts as a history that can be read: what kind of test each was, the board it
// belongs to, whether it is an official result, the filters of "My Results" and the CSV export.

#include "storage/attempt.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace lekhora::typing {

enum class AttemptKind { Typing, Stenography, Efficiency };

QString attemptKindName(AttemptKind kind);  // "typing", "stenography", "efficiency"
std::optional<AttemptKind> attemptKindFromName(const QString& name);
AttemptKind attemptKindOf(const storage::Attempt& attempt);

// The board slug of a board's test ("exam-cat-ssc-chsl-english" → "ssc-chsl"; "steno-cat-…";
// a feed test opened from a board page, "remote-<id>--slug"); empty for other tests.
QString boardSlugOf(const QString& presetId);

// Nothing was typed: the speed is 0 and no accuracy applies (never for efficiency tests).
bool typedNothing(const storage::Attempt& attempt);

// "Practice", "Rules unlocked", … ; empty for an official result or one saved without the mark.
inline QString unofficialMark(const storage::Attempt& attempt) { return attempt.unofficialReason; }

enum class ModeFilter { Any, Exam, Practice };

struct HistoryFilter {
    std::optional<AttemptKind> kind;
    QString language;  // "English", "Hindi" or empty for any
    QString board;     // a board slug or empty for any
    ModeFilter mode = ModeFilter::Any;

    bool matches(const storage::Attempt& attempt) const;
    bool operator==(const HistoryFilter&) const = default;
};

// The indexes of the attempts the filter keeps, in the list's order.
std::vector<int> filterAttempts(const QList<storage::Attempt>& attempts, const HistoryFilter& filter);

// The boards met in the list, sorted, each once.
QStringList boardsOf(const QList<storage::Attempt>& attempts);

// The attempts as CSV (RFC 4180, UTF-8, a header line, CRLF line ends), in the list's order.
// A text cell that a spreadsheet would take for a formula (beginning with =, +, -, @, tab or
// carriage return) is written with a leading apostrophe.
QByteArray attemptsCsv(const QList<storage::Attempt>& attempts);

} // namespace lekhora::typing
