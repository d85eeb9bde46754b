/*
 * Builds the two optional panels that explain how mistakes became deducted words. Both turn the
 * Analysis penalty into full mistakes by dividing by the full-error penalty, round each derived
 * figure to one decimal and write it with the report number helpers. allowancePanel subtracts an
 * allowance (a relaxation percent of gross words plus a grace count) and charges only the excess,
 * in words. calculationPanel charges every mistake in keystrokes, five per word of penalty.
 * halfMistakeWeight feeds the half-mistake sentence that both panels share.
 */
#include "typing/reportcalculation.h"

#include "typing/reportformat.h"
#include "typing/rounding.h"

#include <QStringList>

#include <algorithm>

namespace lekhora::typing {

namespace {

// Adds a tiny nudge before rounding half up, so values stored a hair under a half still round up:
// 3.25 becomes 32.5, then 33, then 3.3.
double oneDecimal(double x) { return roundHalfUp(x * 10 + 1e-9) / 10; }

// "a half mistake counts as half a mistake", and the like.
QString halfWeightPhrase(const ScoringProfile& profile, bool withConcession)
{
    // Exact comparisons pick the wording: a weight of 1 or 0.5 gets a fixed sentence, and anything
    // else, such as 0.25, is printed with exactNumber.
    const double f = halfMistakeWeight(profile);
    if (f == 1)
        return QStringLiteral("a half mistake is treated as a FULL mistake for this exam")
               + (withConcession ? QStringLiteral(", with no half-mistake concession") : QString());
    if (f == 0.5)
        return QStringLiteral("a half mistake counts as half a mistake");
    return QStringLiteral("a half mistake counts as ") + exactNumber(f) + QStringLiteral(" of a full mistake for this exam");
}

// The Analysis' penalty expressed in full mistakes.
double totalMistakes(const Score& score, const ScoringProfile& profile)
{
    // A zero full penalty yields 0 instead of dividing by zero. Otherwise a total penalty of 7.5
    // with a full penalty of 2.5 gives 3 full mistakes.
    return profile.fullErrorPenalty != 0 ? score.analysis.totalPenalty / profile.fullErrorPenalty : 0;
}

} // namespace

double halfMistakeWeight(const ScoringProfile& profile)
{
    return profile.fullErrorPenalty != 0 ? profile.halfErrorPenalty / profile.fullErrorPenalty : 0.5;
}

std::optional<CalculationPanel> allowancePanel(const Preset& preset, const Score& score)
{
    const ScoringProfile& profile = preset.scoringProfile;
    // Returns no panel unless at least one of the two is set; an unset one counts as 0 below.
    if (!profile.errorRelaxationPercent && !profile.errorGraceCount)
        return std::nullopt;
    const double relaxation = profile.errorRelaxationPercent.value_or(0);
    const double grace = profile.errorGraceCount.value_or(0);
    // Character-method presets count five characters as a word, so 1003 characters give 200.6
    // words; other presets use the space-separated word count.
    const double words = oneDecimal(preset.wordMethod == WordMethod::Characters ? score.totalCharacters / 5.0
                                                                                     : double(score.spaceWords));
    // Example: 5% of 200.6 words plus no grace is 10.03, rounded to 10. With 12 total mistakes the
    // excess is 2, and a full penalty of 1 deducts 2 words, leaving 198.6 net words.
    const double allowed = oneDecimal(relaxation / 100 * words + grace);
    const double total = oneDecimal(totalMistakes(score, profile));
    // Clamped at zero so that mistakes within the allowance never add words back.
    const double excess = oneDecimal(std::max(0.0, total - allowed));
    const double deducted = oneDecimal(excess * profile.fullErrorPenalty);

    QStringList forgiven;
    if (profile.errorRelaxationPercent)
        forgiven += reportNumber(relaxation) + QStringLiteral("% of the words you typed");
    if (profile.errorGraceCount)
        forgiven += countWithNoun(grace, QStringLiteral("mistake"));

    CalculationPanel p;
    p.text = QStringLiteral("This exam forgives ") + forgiven.join(QStringLiteral(" plus "))
             + QStringLiteral(" before any words are deducted. ") + halfWeightPhrase(profile, true) + QLatin1Char('.');
    p.figures = {{QStringLiteral("Words typed (gross)"), reportNumber(words)},
                 {QStringLiteral("Full mistakes"), reportNumber(score.analysis.fullErrors)},
                 {QStringLiteral("Half mistakes"), reportNumber(score.analysis.halfErrors)},
                 {QStringLiteral("Total mistakes"), reportNumber(total)},
                 {QStringLiteral("Allowed before penalty"), reportNumber(allowed)},
                 {QStringLiteral("Excess mistakes"), reportNumber(excess)},
                 {QStringLiteral("Words deducted"), reportNumber(deducted)},
                 {QStringLiteral("Net words"), reportNumber(oneDecimal(std::max(0.0, words - deducted)))}};
    // The exact test is sound because excess was clamped at zero and rounded.
    if (excess == 0)
        p.closing = QStringLiteral("No mistakes counted against you — that is why Net Speed equals Gross Speed.");
    else
        p.closing = countWithNoun(excess, QStringLiteral("mistake")) + QStringLiteral(" beyond the allowance × ")
                    + reportNumber(profile.fullErrorPenalty) + QStringLiteral(" words each = ") + reportNumber(deducted)
                    + QStringLiteral(" words deducted from your gross words before Net Speed is calculated.");
    return p;
}

std::optional<CalculationPanel> calculationPanel(const Preset& preset, const Score& score,
                                                 std::optional<int> requiredKeystrokes)
{
    const ScoringProfile& profile = preset.scoringProfile;
    // An unset flag counts as false; the panel exists only when at least one flag is on.
    const bool speedRatio = profile.accuracyFromSpeedRatio.value_or(false);
    const bool minimumStrokes = profile.minimumStrokesFromPassSpeed.value_or(false);
    const bool capped = profile.capMistakeUnitsPerWord.value_or(false);
    if (!speedRatio && !minimumStrokes && !capped)
        return std::nullopt;

    const double total = oneDecimal(totalMistakes(score, profile));
    // The full penalty in words times five keystrokes per word: a full penalty of 2 costs 10
    // strokes per mistake, so 3.5 mistakes deduct 35 strokes.
    const double strokesEach = profile.fullErrorPenalty * 5;
    const double penalty = oneDecimal(total * strokesEach);

    CalculationPanel p;
    p.text = QStringLiteral("This exam gives no mistake allowance — every mistake beyond zero costs words. ")
             + halfWeightPhrase(profile, false) + QLatin1Char('.');
    if (profile.minorSpellingIsFullMistake.value_or(false))
        p.text += QStringLiteral(" Spelling mistakes count as a FULL mistake here, not half.");
    if (capped)
        p.text += QStringLiteral(" At most one full-mistake penalty applies per word, even if it has several errors at once.");
    // The minimum-keystroke sentence needs both the profile flag and a number from the caller.
    if (minimumStrokes && requiredKeystrokes)
        p.text += QStringLiteral(" You must type at least ") + QString::number(*requiredKeystrokes)
                  + QStringLiteral(" keystrokes before your attempt is evaluated at all.");
    p.figures = {{QStringLiteral("Total keystrokes"), QString::number(score.totalCharacters)},
                 {QStringLiteral("Full mistakes"), reportNumber(score.analysis.fullErrors)},
                 {QStringLiteral("Half mistakes"), reportNumber(score.analysis.halfErrors)},
                 {QStringLiteral("Total mistakes"), reportNumber(total)},
                 {QStringLiteral("Penalty (strokes)"), reportNumber(penalty)},
                 {QStringLiteral("Gross Speed"), reportNumber(score.grossWpm) + QStringLiteral(" WPM")},
                 {QStringLiteral("Net Speed"), reportNumber(score.netWpm) + QStringLiteral(" WPM")}};
    if (speedRatio)
        p.figures.push_back({QStringLiteral("Accuracy"), reportNumber(score.accuracy) + QLatin1Char('%')});
    // Minutes come from elapsed seconds through reportNumber, so 630 seconds reads as 10.5
    // minutes.
    p.closing = countWithNoun(total, QStringLiteral("mistake")) + QStringLiteral(" × ") + reportNumber(strokesEach)
                + QStringLiteral(" strokes each = ") + reportNumber(penalty)
                + QStringLiteral(" strokes deducted. Net Speed = (Total keystrokes − Penalty) ÷ (5 × ")
                + reportNumber(score.elapsedSeconds / 60) + QStringLiteral(" minutes)")
                + (speedRatio ? QString(QStringLiteral(", and Accuracy = Net Speed ÷ Gross Speed × 100 = ")
                                            + reportNumber(score.accuracy) + QStringLiteral("%."))
                              : QStringLiteral("."));
    return p;
}

} // namespace lekhora::typing
