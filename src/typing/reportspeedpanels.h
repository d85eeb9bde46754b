#pragma once

// The "Speed Details" panels of the result report: speeds in WPM and KDPH (or per minute, with
// marks by correct words), the accuracy rule of the exam, an overview of the words, and the full
// and half mistakes by kind.

#include "typing/reportblocks.h"
#include "typing/resultsummary.h"
#include "typing/scoringprofile.h"

#include <QString>

#include <vector>

namespace lekhora::typing {

// The figures under one position of the panel's unit switch ("WPM", "KDPH", "KPM").
struct SpeedUnitFigures {
    QString unit;
    std::vector<Figure> figures;

    bool operator==(const SpeedUnitFigures&) const = default;
};

struct SpeedPanel {
    QString title = QStringLiteral("Speed Details");
    std::vector<SpeedUnitFigures> units;  // the switch's positions, the first shown at start
    RichLine accuracyNote;
    QString overviewTitle = QStringLiteral("Overview");
    std::vector<Figure> overview;
    FigureBox fullMistakes;
    FigureBox halfMistakes;
    QString mistakesLine;
    std::vector<RichLine> notes;  // the KDPH note, or the definitions of the per-minute speeds

    bool operator==(const SpeedPanel&) const = default;
};

// "Accuracy for this exam:" and how accuracy is worked out, with the board's own note, else the
// accuracy the verdict requires, else (when accuracy decides nothing) the remark that the board
// publishes no formula.
RichLine accuracyNote(const ScoringProfile& profile, double accuracyToPass);

// Speeds as whole WPM with their KDPH equivalents; `accuracyToPass` as `accuracyNote` takes it.
SpeedPanel speedPanel(const ResultSummary& summary, const ScoringProfile& profile, double accuracyToPass);
// Speeds per minute with two decimals, for the tests that give marks for correct words.
SpeedPanel perMinuteSpeedPanel(const ResultSummary& summary, const ScoringProfile& profile);

} // namespace lekhora::typing
