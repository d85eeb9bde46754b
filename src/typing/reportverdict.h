#pragma once

// The verdict of the result report in the board's own terms — pass or fail, qualified or not,
// or an insufficient attempt — with its banner, and the notice of which half-mistake categories
// were graded.

#include "typing/marks.h"
#include "typing/preset.h"
#include "typing/reportblocks.h"
#include "typing/resultsummary.h"
#include "typing/scoring.h"

#include <QString>

#include <optional>

namespace lekhora::typing {

enum class ReportMode { Exam, Practice };

// "exam" / "practice"; anything but "practice" reads as exam.
QString reportModeName(ReportMode mode);
ReportMode reportModeFromName(const QString& name);

struct Verdict {
    QString label;  // "Pass"/"Fail", "Qualified"/"Not Qualified", "Qualified"/"Disqualified"
    bool positive = false;

    bool operator==(const Verdict&) const = default;
};

// By the correct-word marks when there are any, else by the speed-band marks, else by the Score.
Verdict reportVerdict(const Score& score, const std::optional<CorrectWordMarks>& correctWord,
                      const std::optional<SpeedBandMarks>& speedBand);

// The accuracy in percent the verdict requires: the profile's pass accuracy when the verdict is
// the Score's pass or fail, 0 when marks decide it (they never look at accuracy).
double accuracyToPass(const Preset& preset);

// The keystrokes an exam-mode attempt must reach before it is evaluated, when the profile asks
// for a minimum; whether this attempt fell short of it.
std::optional<int> requiredKeystrokes(const Preset& preset, const Score& score);
bool isInsufficientAttempt(const Preset& preset, const Score& score, ReportMode mode);

// "Graded for this attempt: …" when fewer than all five of capitalization, punctuation,
// spacing, minor spelling and halant are graded; nothing otherwise.
std::optional<QString> gradedCategoriesNotice(const ScoringProfile& profile);

enum class BannerKind { Verdict, Insufficient, NotAttempted };

struct Banner {
    BannerKind kind = BannerKind::Verdict;
    Tone tone = Tone::Neutral;  // green when passed, red when not, amber when insufficient
    QString title;              // the Preset's title
    QString label;              // the verdict label or "Insufficient Attempt"
    QString line;

    bool operator==(const Banner&) const = default;
};

Banner verdictBanner(const Preset& preset, const ResultSummary& summary, const Verdict& verdict);
Banner insufficientBanner(const Preset& preset, int requiredKeystrokes, int totalCharacters);
// Nothing was typed: no speed or accuracy to judge, and the attempt is not kept in the history.
Banner notAttemptedBanner(const Preset& preset);

} // namespace lekhora::typing
