/*
 * Turns a Score into marks under one of two marks methods, and adds a duration warning when the
 * attempt's elapsed time differs from the time the method was set for. Both calculators copy the
 * method's settings into the result, so it can be shown without the method, and both use the m:ss
 * and minutes text helpers below.
 */
#include "typing/marks.h"

#include "typing/rounding.h"

#include <algorithm>
#include <cmath>

namespace lekhora::typing {

QString formatElapsedMinutes(double elapsedSeconds)
{
    // Negative times count as 0. For 125 seconds, 125/60 = 2 and 125%60 = 5 is padded to two
    // digits, giving "2:05".
    const long long total = std::max<long long>(0, roundToWhole(elapsedSeconds));
    return QString::number(total / 60) + QLatin1Char(':')
           + QStringLiteral("%1").arg(total % 60, 2, 10, QLatin1Char('0'));
}

namespace {

// "10", or "1.5" for a length that is not a whole number of minutes.
QString minutesText(int seconds)
{
    // 600 gives "10"; 90 is not a whole number of minutes, so 90/60.0 gives "1.5".
    if (seconds % 60 == 0)
        return QString::number(seconds / 60);
    return QString::number(seconds / 60.0, 'g', 6);
}

} // namespace

CorrectWordMarks correctWordMarks(const Score& score, const CorrectWordMarksMethod& method)
{
    CorrectWordMarks r;
    // Capped at the maximum: 130 correct words at 0.25 each would be 32.5, but with a maximum of
    // 25 the result is 25.
    const double marks = std::min(method.maximumMarks, score.correctWords * method.marksPerCorrectWord);
    r.maximumMarks = method.maximumMarks;
    r.minimumPassingMarks = method.minimumPassingMarks;
    r.marksPerCorrectWord = method.marksPerCorrectWord;
    r.correctWords = score.correctWords;
    r.marksObtained = roundTo2Decimals(marks);
    // Qualification is judged on the unrounded marks, so rounding to two decimals cannot move a
    // result across the pass line.
    r.qualified = marks >= method.minimumPassingMarks;
    // Exact comparison: any attempt whose elapsed seconds differ at all from the required whole
    // seconds gets the warning.
    r.durationMatches = score.elapsedSeconds == method.requiredDurationSeconds;
    if (!r.durationMatches)
        r.durationWarning = QStringLiteral("This marks calculation is designed for a ")
                            + minutesText(method.requiredDurationSeconds)
                            + QStringLiteral("-minute configured typing test. This attempt used ")
                            + formatElapsedMinutes(score.elapsedSeconds) + QStringLiteral(", so compare it cautiously.");
    return r;
}

SpeedBandMarks speedBandMarks(const Score& score, const SpeedBandMarksMethod& method)
{
    SpeedBandMarks r;
    r.maximumMarks = method.maximumMarks;
    r.qualifyingWpm = method.qualifyingWpm;
    r.grossWpm = score.grossWpm;
    r.actualWpm = score.netWpm;
    r.qualified = score.netWpm >= method.qualifyingWpm;
    if (r.qualified) {
        const SpeedBand* reached = nullptr;
        // Bands need not be in order. The band with the highest minWpm not above net speed wins,
        // and among equal minWpm the first one listed wins. Below qualifyingWpm, or when no band
        // is reached, marks stay 0.
        for (const SpeedBand& band : method.bands)
            if (band.minWpm <= score.netWpm && (!reached || band.minWpm > reached->minWpm))
                reached = &band;
        r.marksObtained = reached ? reached->marks : 0;
    }
    r.durationMatches = score.elapsedSeconds == method.requiredDurationSeconds;
    if (!r.durationMatches)
        r.durationWarning = QStringLiteral("This marks scale is designed for a ")
                            + minutesText(method.requiredDurationSeconds)
                            + QStringLiteral("-minute typing test. This attempt used ")
                            + formatElapsedMinutes(score.elapsedSeconds) + QStringLiteral(", so compare it cautiously.");
    return r;
}

} // namespace lekhora::typing
