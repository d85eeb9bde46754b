/*
 * Builds the flat ResultSummary the report prints from the passage, the Score with its Analysis,
 * and the backspace count. Most fields are copied straight from the Score's status counts,
 * category counts and mistake totals. The rest are derived: word totals from the status counts,
 * the error percentage from the accuracy, and the per-minute and per-hour rates by dividing by
 * scoringMinutes of the elapsed seconds.
 */
#include "typing/resultsummary.h"

#include "typing/rounding.h"
#include "typing/wordtoken.h"

#include <QList>

#include <algorithm>

namespace lekhora::typing {

ResultSummary summariseResult(const QString& passage, const Score& score, int backspaces)
{
    const Analysis& a = score.analysis;
    const StatusCounts& c = a.counts;
    const CategoryCounts& k = a.categoryCounts;
    const double minutes = scoringMinutes(score.elapsedSeconds);

    ResultSummary r;
    // Counted in code points, so a character outside the Basic Multilingual Plane, stored as two
    // UTF-16 units, counts once.
    r.totalCharacters = int(QStringView(passage).toUcs4().size());
    r.typedCharacters = score.totalCharacters;
    r.rightCharacters = score.correctCharacters;
    r.wrongCharacters = score.incorrectCharacters;
    r.accuracy = score.accuracy;
    // Accuracy carries at most two decimals; rounding keeps 100 − 97.3 at 2.7.
    r.errorPercentage = roundTo2Decimals(std::min(100.0, std::max(0.0, 100 - score.accuracy)));
    r.passageWords = countWords(passage);
    // Half-error words count as typed but not as incorrect; missing words are never typed, so they
    // are left out here.
    r.totalWordsTyped = c.correct + c.substituted + c.extra + c.repeated + c.halfError;
    r.correctWordsTyped = c.correct;
    r.incorrectWordsTyped = c.substituted + c.extra + c.repeated;
    r.substitutedWords = c.substituted;
    r.addedWords = c.extra;
    r.repeatedWords = c.repeated;
    r.halfMistakeWords = c.halfError;
    r.omittedWords = c.missing;
    r.grossWpm = score.grossWpm;
    r.netWpm = score.netWpm;
    r.backspaces = backspaces;
    r.fullMistakes = a.fullErrors;
    r.halfMistakes = a.halfErrors;
    r.fullCategories = {c.missing, c.substituted, c.extra, c.repeated};
    // Positional order must match HalfMistakeCategories' field order; minorSpelling lands in the
    // spelling field.
    r.halfCategories = {k.capitalization, k.punctuation, k.spacing, k.minorSpelling,
                        k.matra,          k.halant,      k.gender,  k.vachan};
    r.remainingWords = a.remainingWords;
    r.remainingCharacters = a.remainingCharacters;
    r.passed = score.passed;
    r.elapsedSeconds = score.elapsedSeconds;
    // Example: 40 words typed over 2 scoring minutes gives 20; keystrokes per hour are characters
    // per minute × 60, so 200 gives 12000.
    r.grossWordsPerMinute = r.totalWordsTyped / minutes;
    r.grossCharactersPerMinute = score.totalCharacters / minutes;
    r.grossKeystrokesPerHour = r.grossCharactersPerMinute * 60;
    r.netWordsPerMinute = c.correct / minutes;
    r.netCharactersPerMinute = score.correctCharacters / minutes;
    r.netKeystrokesPerHour = r.netCharactersPerMinute * 60;
    r.penaltyAdjustedNetWpm = score.netWpm;
    return r;
}

} // namespace lekhora::typing
