/*
 * Writes the report's numbers and durations as text. Every number formatter turns non-finite input
 * into a zero string, scales the value, nudges it away from zero, rounds half up and drops a minus
 * sign from a zero result. The plural helpers decide from the formatted number, so a count shown
 * as 1 takes the singular.
 */
#include "typing/reportformat.h"

#include "typing/rounding.h"

#include <algorithm>
#include <cmath>

namespace lekhora::typing {

namespace {

// Products such as 0.15 × 10 land a hair below the half; a nudge far below any figure the
// report shows keeps them on the side they were meant to be.
double nudged(double x) { return x + (x >= 0 ? 1e-9 : -1e-9); }

// Only these three exact forms lose their sign; any other text passes through unchanged.
QString noNegativeZero(const QString& text)
{
    if (text == QLatin1String("-0") || text == QLatin1String("-0.0") || text == QLatin1String("-0.00"))
        return text.mid(1);
    return text;
}

} // namespace

QString reportNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // 2.45 gives 24.5, which rounds to 25 and is written 2.5; 41.96 gives 420, a multiple of ten,
    // which is written 42 with no decimal.
    const double tenths = roundHalfUp(nudged(value * 10));
    if (std::fmod(tenths, 10) == 0)
        return noNegativeZero(QString::number(static_cast<long long>(tenths / 10)));
    return noNegativeZero(QString::number(tenths / 10, 'f', 1));
}

QString fixedTwoDecimals(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0.00");
    return noNegativeZero(QString::number(roundHalfUp(nudged(value * 100)) / 100, 'f', 2));
}

QString wholeNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    return noNegativeZero(QString::number(static_cast<long long>(roundHalfUp(nudged(value)))));
}

QString exactNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // 0.0625 prints as 0.062500 and is trimmed to 0.0625, while 1 trims to "1." and then to 1.
    // Anything under half a millionth prints as 0.
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return noNegativeZero(text);
}

QString reportDuration(double seconds)
{
    // Negative seconds count as zero; 3723 seconds gives 1:02:03 and 545 seconds gives 9:05.
    const long long total = std::isfinite(seconds) ? std::max<long long>(0, roundToWhole(seconds)) : 0;
    const long long hours = total / 3600;
    const long long minutes = (total % 3600) / 60;
    const QString secs = QStringLiteral("%1").arg(total % 60, 2, 10, QLatin1Char('0'));
    if (hours > 0)
        return QString::number(hours) + QLatin1Char(':') + QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0'))
               + QLatin1Char(':') + secs;
    return QString::number(minutes) + QLatin1Char(':') + secs;
}

QString pluralNoun(double count, const QString& noun)
{
    // 0.96 is written as 1, so it takes the singular noun.
    return reportNumber(count) == QLatin1String("1") ? noun : QString(noun + QLatin1Char('s'));
}

QString countWithNoun(double count, const QString& noun)
{
    return reportNumber(count) + QLatin1Char(' ') + pluralNoun(count, noun);
}

} // namespace lekhora::typing
