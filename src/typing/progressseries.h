#pragma once

// Progress over time: the series the progress chart draws from the saved attempts — net speed
// and accuracy per attempt (marks percentage for efficiency tests) with a moving average, the
// personal best, the board's pass lines and the attempts per week.

#include "storage/attempt.h"
#include "typing/attempthistory.h"

#include <QDate>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace lekhora::typing {

inline constexpr int kMovingAverageWindow = 5;

struct ProgressQuery {
    AttemptKind kind = AttemptKind::Typing;
    QString board;     // a board slug, or empty for every test of the kind
    QString language;  // "English", "Hindi", or empty for both
    bool officialOnly = false;
};

struct ProgressPoint {
    qint64 id = 0;
    QString createdAt;
    qint64 atMs = 0;            // milliseconds since the epoch
    double netWpm = 0;          // 0 for efficiency tests
    double accuracy = 0;        // percent; marks percentage for efficiency tests
    double averageNetWpm = 0;   // moving average over the last kMovingAverageWindow points
    double averageAccuracy = 0;
    bool passed = false;
    bool official = true;
};

struct WeekCount {
    QDate monday;  // the week's Monday (UTC)
    int attempts = 0;
};

struct ProgressSeries {
    ProgressQuery query;
    std::vector<ProgressPoint> points;  // oldest first
    std::optional<double> passNetWpm;   // the board's pass lines, when a board is chosen
    std::optional<double> passAccuracy;
    std::optional<int> bestIndex;       // the point with the highest net speed (marks for efficiency), first met
    std::vector<WeekCount> weeks;       // every week from the first attempt's to the last one's
};

// The pass lines of a board for the chart: net speed and accuracy required (0 = none).
struct PassLines {
    std::optional<double> netWpm;
    std::optional<double> accuracy;
};

struct Preset;
// The pass lines of a test: its Scoring profile's pass speed and accuracy.
PassLines passLinesOf(const Preset& preset);
// The id of the board's test whose pass lines the chart draws ("exam-cat-<slug>-english", the
// "steno-cat-" form for stenography); empty without a board or for efficiency tests. With no
// language chosen, English.
QString passLinesPresetId(const ProgressQuery& query);

ProgressSeries progressSeries(const QList<storage::Attempt>& attempts, const ProgressQuery& query,
                              const PassLines& passLines = {});

nlohmann::ordered_json progressSeriesToJson(const ProgressSeries& series);

} // namespace lekhora::typing
