/*
 * Turns a scored attempt into the report's verdict and the banner shown above it. reportVerdict
 * picks the label by a fixed precedence: correct-word marks, then speed-band marks, then the
 * Score. accuracyToPass and requiredKeystrokes read the Preset's scoring profile;
 * isInsufficientAttempt and verdictBanner build on them. The three banner builders each fill the
 * same five Banner fields, so a caller shows one of them. gradedCategoriesNotice separately tells
 * which optional half-mistake categories counted.
 */
#include "typing/reportverdict.h"

#include "typing/entrydisplay.h"
#include "typing/reportformat.h"

#include <QStringList>

#include <algorithm>

namespace lekhora::typing {

QString reportModeName(ReportMode mode)
{
    return mode == ReportMode::Practice ? QStringLiteral("practice") : QStringLiteral("exam");
}

ReportMode reportModeFromName(const QString& name)
{
    // Only the exact, case-sensitive "practice" maps to Practice; empty or any other text gives
    // Exam, so reportModeName's output always round-trips.
    return name == QLatin1String("practice") ? ReportMode::Practice : ReportMode::Exam;
}

Verdict reportVerdict(const Score& score, const std::optional<CorrectWordMarks>& correctWord,
                      const std::optional<SpeedBandMarks>& speedBand)
{
    // Correct-word marks win even when speed-band marks are also present; the two marks schemes
    // word their negative label differently ("Not Qualified" vs "Disqualified").
    if (correctWord)
        return {correctWord->qualified ? QStringLiteral("Qualified") : QStringLiteral("Not Qualified"),
                correctWord->qualified};
    if (speedBand)
        return {speedBand->qualified ? QStringLiteral("Qualified") : QStringLiteral("Disqualified"),
                speedBand->qualified};
    return {score.passed ? QStringLiteral("Pass") : QStringLiteral("Fail"), score.passed};
}

double accuracyToPass(const Preset& preset)
{
    // Either marks method being set yields 0, which gives verdictBanner no accuracy shortfall and
    // makes it name only "speed" as the requirement.
    if (preset.marksMethod || preset.speedMarksMethod)
        return 0;
    return preset.scoringProfile.passAccuracy;
}

std::optional<int> requiredKeystrokes(const Preset& preset, const Score& score)
{
    return minimumKeystrokes(preset.scoringProfile, preset.durationSeconds, score.elapsedSeconds);
}

bool isInsufficientAttempt(const Preset& preset, const Score& score, ReportMode mode)
{
    const std::optional<int> required = requiredKeystrokes(preset, score);
    // Practice attempts are never insufficient, nor is any attempt when the profile sets no
    // minimum; e.g. required 500 with 480 characters typed in exam mode is insufficient.
    return required && mode != ReportMode::Practice && score.totalCharacters < *required;
}

std::optional<QString> gradedCategoriesNotice(const ScoringProfile& profile)
{
    const std::pair<std::optional<bool>, HalfErrorCategory> categories[] = {
        {profile.capitalizationErrors, HalfErrorCategory::Capitalization},
        {profile.punctuationErrors, HalfErrorCategory::Punctuation},
        {profile.spacingErrors, HalfErrorCategory::Spacing},
        {profile.minorSpellingErrors, HalfErrorCategory::MinorSpelling},
        {profile.halantErrors, HalfErrorCategory::Halant},
    };
    QStringList graded;
    // An unset optional compares unequal to false, so an unset category counts as graded; only an
    // explicit false leaves it out.
    for (const auto& [field, category] : categories)
        if (field != false)
            graded += halfErrorCategoryLabel(category);
    // All five graded gives no notice; none graded gives the list "wrong, missing, extra, and
    // repeated words only".
    if (graded.size() == int(std::size(categories)))
        return std::nullopt;
    const QString list =
        graded.isEmpty() ? QStringLiteral("wrong, missing, extra, and repeated words only") : graded.join(QStringLiteral(", "));
    return QStringLiteral("Graded for this attempt: ") + list
           + QStringLiteral(". Wrong, missing, extra, and repeated words are always graded.");
}

Banner verdictBanner(const Preset& preset, const ResultSummary& summary, const Verdict& verdict)
{
    Banner b;
    b.kind = BannerKind::Verdict;
    b.tone = verdict.positive ? Tone::Green : Tone::Red;
    b.title = preset.title;
    b.label = verdict.label;
    // The shortfalls are measured against what the verdict was decided by: the profile's pass
    // figures, which the shown requirements normally repeat.
    const double neededAccuracy = accuracyToPass(preset);
    // Example: pass net WPM 30 and a net 27 gives 3 more; being at or above the target clamps to
    // 0, so the speed part is left out.
    const double speedShort = std::max(0.0, preset.scoringProfile.passNetWpm - summary.netWpm);
    const double accuracyShort = std::max(0.0, neededAccuracy - summary.accuracy);
    const QString required =
        neededAccuracy != 0 ? QStringLiteral("speed and accuracy") : QStringLiteral("speed");
    if (verdict.positive) {
        b.line = QStringLiteral("This attempt met the required ") + required + QLatin1Char('.');
        return b;
    }
    QStringList parts;
    if (speedShort > 0)
        parts += reportNumber(speedShort) + QStringLiteral(" more net WPM");
    if (accuracyShort > 0)
        parts += reportNumber(accuracyShort) + QStringLiteral("% more accuracy");
    // A failed verdict can have no measured shortfall, e.g. when decided by marks or by an unmet
    // rule other than these two figures; then the generic line is used.
    if (!parts.isEmpty())
        b.line = QStringLiteral("To pass, you need ") + parts.join(QStringLiteral(" and "))
                 + QStringLiteral(". Review the mistakes below and try again.");
    else
        b.line = QStringLiteral("This attempt did not meet the required ") + required
                 + QStringLiteral(". Review the mistakes below and try again.");
    return b;
}

Banner insufficientBanner(const Preset& preset, int required, int totalCharacters)
{
    Banner b;
    b.kind = BannerKind::Insufficient;
    b.tone = Tone::Amber;
    b.title = preset.title;
    b.label = QStringLiteral("Insufficient Attempt");
    b.line = QStringLiteral("This exam's official evaluation needs at least ") + QString::number(required)
             + QStringLiteral(" keystrokes before accuracy is even checked -- this attempt had ")
             + QString::number(totalCharacters) + QStringLiteral(". Type more of the passage and try again.");
    return b;
}

Banner notAttemptedBanner(const Preset& preset)
{
    Banner b;
    b.kind = BannerKind::NotAttempted;
    b.tone = Tone::Amber;
    b.title = preset.title;
    b.label = QStringLiteral("Not Attempted");
    b.line = QStringLiteral("Nothing was typed, so there is no speed or accuracy to judge. This attempt was not saved "
                            "to My Results.");
    return b;
}

} // namespace lekhora::typing
