/*
 * Turns a finished attempt into a Score. Code points give the character count, grapheme clusters
 * of typed text and passage are aligned for correct and incorrect characters, and gross speed
 * comes from the chosen word method over at least one second. A word-by-word comparison then
 * yields the penalty, which, less any relaxation or grace allowance, is taken per minute off gross
 * speed to give net speed. Accuracy follows the profile's method, and the pass verdict needs both
 * speed and accuracy. minimumKeystrokes derives a separate keystroke floor from the pass speed.
 */
#include "typing/scoring.h"

#include "typing/characteralignment.h"
#include "typing/comparison.h"
#include "typing/graphemes.h"
#include "typing/rounding.h"
#include "typing/wordtoken.h"

#include <algorithm>
#include <cmath>

namespace lekhora::typing {

double scoringMinutes(double elapsedSeconds)
{
    // A zero, negative, NaN or infinite time counts as one second (1/60 minute), so speeds stay
    // finite: 30 characters at 0 seconds give 6 ÷ (1/60) = 360 wpm rather than a division by zero.
    const double minutes = elapsedSeconds / 60;
    return std::isfinite(minutes) ? std::max(minutes, 1.0 / 60) : 1.0 / 60;
}

namespace {

// A high surrogate followed by a low one counts once, so one emoji (two UTF-16 units) counts 1; an
// unpaired surrogate counts 1 by itself.
int codePointCount(const QString& text)
{
    int count = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

double finiteOrZero(double x) { return std::isfinite(x) ? x : 0; }

} // namespace

Score scoreAttempt(const QString& typed, const QString& passage, double elapsedSeconds, WordMethod wordMethod,
                   const ScoringProfile& profile, UntypedWords untyped)
{
    Score s;
    s.elapsedSeconds = elapsedSeconds;
    s.totalCharacters = codePointCount(typed);
    // The one table is passed to both graphemeIds calls, so typed text and passage draw their
    // cluster ids from the same mapping before the alignment compares ids.
    QHash<QString, int> longClusters;
    const std::vector<int> typedClusters = graphemeIds(typed, longClusters);
    s.correctCharacters = alignClusterIds(typedClusters, graphemeIds(passage, longClusters)).correctCharacters;
    // Correct and incorrect count clusters, while totalCharacters counts code points, so the two
    // need not add up to totalCharacters.
    s.incorrectCharacters = std::max(0, int(typedClusters.size()) - s.correctCharacters);
    s.fiveCharacterWords = s.totalCharacters / 5;
    s.spaceWords = countWords(typed);

    const double minutes = scoringMinutes(elapsedSeconds);
    // With the Characters method 23 characters make 4.6 words; otherwise the white-space-separated
    // word count is used.
    const double words = wordMethod == WordMethod::Characters ? s.totalCharacters / 5.0 : double(s.spaceWords);
    const double gross = words / minutes;
    s.grossWpm = int(roundToWhole(gross));

    // Untyped words join the comparison unless Dropped; for Omitted their Remaining entries become
    // Missing before analysis, so each counts as a mistake.
    std::vector<Entry> entries = compareTexts(passage, typed, profile, untyped != UntypedWords::Dropped);
    if (untyped == UntypedWords::Omitted)
        for (Entry& e : entries)
            if (e.status == EntryStatus::Remaining)
                e.status = EntryStatus::Missing;
    s.analysis = analyseEntries(std::move(entries), profile);
    s.correctWords = s.analysis.counts.correct;

    // Example: 5% relaxation over 40 words with fullErrorPenalty 1 forgives 2 penalty units, and a
    // grace count of 3 forgives 3 more; the penalty is floored at 0.
    double allowance = 0;
    if (profile.errorRelaxationPercent && *profile.errorRelaxationPercent != 0)
        allowance += *profile.errorRelaxationPercent / 100 * words * profile.fullErrorPenalty;
    if (profile.errorGraceCount && *profile.errorGraceCount != 0)
        allowance += *profile.errorGraceCount * profile.fullErrorPenalty;
    const double penalty = std::max(0.0, s.analysis.totalPenalty - allowance);
    // Example: unrounded gross 40 over 2 minutes with penalty 6 gives 40 − 6 ÷ 2 = 37; a negative
    // result reads 0.
    s.netWpm = int(std::max<long long>(roundToWhole(gross - penalty / minutes), 0));
    s.efficiency = s.grossWpm > 0
                       ? int(std::min<long long>(100, roundToWhole(double(s.netWpm) / s.grossWpm * 100)))
                       : 100;

    const StatusCounts& c = s.analysis.counts;
    double accuracy = 100;
    // Accuracy stays 100 whenever a method's denominator is zero; the attempted check below still
    // turns it to 0 for an empty attempt.
    switch (accuracyMethodOf(profile)) {
    case AccuracyMethod::SpeedRatio:
        accuracy = s.efficiency;
        break;
    case AccuracyMethod::ErrorPercent:
        if (words > 0) {
            // Example: 2 full and 2 half mistakes over 40 words give 3 ÷ 40 × 100 = 7.5%, so
            // accuracy 92.5, clamped to 0–100.
            const double errorPercent = (s.analysis.fullErrors + s.analysis.halfErrors / 2.0) / words * 100;
            accuracy = roundTo2Decimals(std::min(100.0, std::max(0.0, 100 - errorPercent)));
        }
        break;
    case AccuracyMethod::CorrectWords: {
        // Missing and remaining words are not attempts, so untyped words never lower this
        // accuracy.
        const int attempted = c.correct + c.substituted + c.extra + c.repeated + c.halfError;
        if (attempted > 0)
            accuracy = roundTo2Decimals(double(c.correct) / attempted * 100);
        break;
    }
    case AccuracyMethod::Characters:
        if (s.totalCharacters > 0)
            accuracy = roundHalfUp(double(s.correctCharacters) / (s.correctCharacters + s.incorrectCharacters) * 100);
        break;
    }
    s.attempted = !typed.trimmed().isEmpty();
    s.accuracy = s.attempted ? finiteOrZero(accuracy) : 0;
    s.passed = s.attempted && s.netWpm >= profile.passNetWpm && s.accuracy >= profile.passAccuracy;
    return s;
}

std::optional<int> minimumKeystrokes(const ScoringProfile& profile, double durationSeconds, double elapsedSeconds)
{
    if (!profile.minimumStrokesFromPassSpeed.value_or(false))
        return std::nullopt;
    // Example: 30 wpm to pass, 600 s set, 590 s used → 30 × 5 × 10 = 1500 keystrokes; the longer
    // of the two times is used.
    return int(roundToWhole(profile.passNetWpm * 5 * (std::max(durationSeconds, elapsedSeconds) / 60)));
}

} // namespace lekhora::typing
