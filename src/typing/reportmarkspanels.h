#pragma once

// The marks panels of the result report: marks for every correct word (with the official
// scheme's rules), and marks by bands of actual speed (with how the speed was worked out and the
// scale).

#include "typing/marks.h"
#include "typing/marksmethods.h"
#include "typing/reportblocks.h"
#include "typing/scoring.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace lekhora::typing {

// One row of the marks scale: "31 to 35 WPM" / "12 Marks", highlighted when reached (green) or,
// for the first row, when the attempt is disqualified (red).
struct MarksScaleRow {
    QString speed;
    QString marks;
    Tone highlight = Tone::Neutral;

    bool operator==(const MarksScaleRow&) const = default;
};

// The box that works the actual speed out of the gross speed and the mistakes.
struct MarksCalculation {
    QString title;
    std::vector<Figure> figures;
    QString sentence;

    bool operator==(const MarksCalculation&) const = default;
};

struct MarksPanel {
    QString overline;
    QString title;
    std::vector<Figure> figures;
    std::optional<QString> durationWarning;
    std::optional<MarksCalculation> calculation;  // speed bands only
    QStringList scaleHeader;                      // speed bands only: "Actual speed", "Marks"
    std::vector<MarksScaleRow> scale;
    QString rulesTitle = QStringLiteral("Rules and Instructions");  // a folded list
    QStringList rules;

    bool operator==(const MarksPanel&) const = default;
};

// `language` is the Preset's ("English" or "Hindi").
MarksPanel correctWordMarksPanel(const CorrectWordMarks& marks, const CorrectWordMarksMethod& method,
                                 const QString& language);
MarksPanel speedBandMarksPanel(const SpeedBandMarks& marks, const SpeedBandMarksMethod& method, const Score& score,
                               const ScoringProfile& profile);

// The rows of the scale: "Below 30 WPM", then one per band ("30 WPM", "31 to 35 WPM", …,
// "Above 50 WPM").
std::vector<MarksScaleRow> marksScale(const SpeedBandMarks& marks, const SpeedBandMarksMethod& method);

} // namespace lekhora::typing
