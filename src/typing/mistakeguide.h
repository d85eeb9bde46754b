#pragma once

// The error guide of the result report: every kind of mistake the test grades, how it is drawn,
// what it means and whether it is a full or a half mistake, with a check that pricing each word
// by its mistake units gives the saved penalty.

#include "typing/analysis.h"
#include "typing/scoringprofile.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace lekhora::typing {

struct MistakeGuideKind {
    QString key;  // "missing", "substituted", "extra", "repeated", "minorSpelling", …
    QString label;
    QString explanation;
    bool fullMistake = false;
    std::optional<QString> typedExample;     // nothing for an omission
    std::optional<QString> expectedExample;  // nothing for an addition or a repetition
    bool typedStruckThrough = false;         // additions and repetitions
    bool typedOnOrange = false;              // repetitions

    QString scoringCategory() const;  // "Full mistake" / "Half mistake"
    QString spokenLabel() const;      // label + " example: typed … ; expected …"
    bool operator==(const MistakeGuideKind&) const = default;
};

// The kinds in guide order. Capitalization only for English text; matra, halant, gender and
// vachan only when the profile grades them as their own mistakes.
std::vector<MistakeGuideKind> mistakeGuideKinds(const ScoringProfile& profile, bool englishText);

// The sum over the entries of their mistake units priced by the profile's penalties.
double guidePenalty(const std::vector<Entry>& entries, const ScoringProfile& profile);

struct GuideStatus {
    bool reconciled = false;
    QString text;

    bool operator==(const GuideStatus&) const = default;
};

GuideStatus guideStatus(const Analysis& analysis, const ScoringProfile& profile);

struct MistakeGuide {
    QString heading = QStringLiteral("Error Representation & Scoring Guide");
    QString subheading = QStringLiteral("How errors are represented");
    GuideStatus status;
    QStringList columns;  // "Visual example", "Error type", "Explanation", "Scoring category", "Applied penalty"
    std::vector<MistakeGuideKind> kinds;
    QString appliedPenalty = QStringLiteral("-");
    QString appliedPenaltyTooltip = QStringLiteral("Not yet configured for this exam's official rules");

    bool operator==(const MistakeGuide&) const = default;
};

MistakeGuide mistakeGuide(const Analysis& analysis, const ScoringProfile& profile, bool englishText);

} // namespace lekhora::typing
