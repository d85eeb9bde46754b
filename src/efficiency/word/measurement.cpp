/*
 * Converts document values into canonical text so they can be compared as strings: lengths become
 * points, line heights become plain numbers, font sizes are rounded to half points and hex colours
 * become rgb() text. normaliseMeasurement turns the JSON value into text, matches a number with an
 * optional unit, converts the unit through lengthInPoints and writes the result with sixDecimals.
 */
#include "efficiency/word/measurement.h"

#include <QRegularExpression>

#include <cmath>

namespace lekhora::word {

using efficiency::numberOf;
using efficiency::numberText;

QString sixDecimals(double value)
{
    double r = std::round(value * 1e6) / 1e6;
    // Rounding a small negative value such as -0.0000001 gives -0, which compares equal to 0.
    // Assigning 0 drops the sign.
    if (r == 0)
        r = 0;   // no negative zero
    return numberText(r);
}

std::optional<double> lengthInPoints(double amount, const QString& unit)
{
    if (unit == QLatin1String("pt"))
        return amount;
    // Uses 96 px and 72 pt to the inch, so 1cm gives 28.346457pt once rounded.
    if (unit == QLatin1String("px"))
        return amount * 0.75;
    if (unit == QLatin1String("in"))
        return amount * 72;
    if (unit == QLatin1String("cm"))
        return amount * 72 / 2.54;
    if (unit == QLatin1String("mm"))
        return amount * 72 / 25.4;
    return std::nullopt;
}

std::optional<QString> normaliseMeasurement(const Json& value, MeasurementKind kind)
{
    const bool length = kind == MeasurementKind::Length;
    QString text;
    // A number is first written with numberText and then parsed like a string. Booleans, arrays
    // and objects cannot be read.
    if (value.is_null())
        text.clear();
    else if (value.is_string())
        text = efficiency::jsonString(value).trimmed();
    else if (const auto n = numberOf(value))
        text = numberText(*n);
    else
        return std::nullopt;
    if (text.isEmpty())
        return length ? QStringLiteral("0pt") : QStringLiteral("1");

    // Accepts an optional minus, digits with an optional fraction or a leading dot, then letters
    // or "%". A plus sign, an exponent or inner spaces fail the match. "%" passes here, but no
    // conversion accepts it.
    static const QRegularExpression form(QStringLiteral("^(-?(?:\\d+(?:\\.\\d*)?|\\.\\d+))([A-Za-z]+|%)?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const double amount = m.captured(1).toDouble();
    const QString unit = m.captured(2).toLower();
    // A long digit string can overflow to infinity and is refused here.
    if (!std::isfinite(amount))
        return std::nullopt;
    if (!length) {
        if (!unit.isEmpty())
            return std::nullopt;
        return sixDecimals(amount);
    }
    // Zero with any unit, even an unknown one such as "0abc", gives "0pt" before the unit is
    // checked.
    if (amount == 0)
        return QStringLiteral("0pt");
    if (unit.isEmpty())
        return std::nullopt;
    const auto points = lengthInPoints(amount, unit);
    if (!points)
        return std::nullopt;
    return sixDecimals(*points) + QStringLiteral("pt");
}

// Doubling, rounding half away from zero and halving: 10.75 gives 21.5, which rounds to 22 and
// comes back as 11.
double roundFontSize(double points) { return std::round(points * 2) / 2; }

std::optional<QString> rgbText(const QString& hex)
{
    // Only the six-digit form with an optional "#" matches; three-digit short colours give
    // nothing.
    static const QRegularExpression form(QStringLiteral("^#?([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})$"));
    const QRegularExpressionMatch m = form.match(hex);
    if (!m.hasMatch())
        return std::nullopt;
    return QStringLiteral("rgb(%1, %2, %3)")
        .arg(m.captured(1).toInt(nullptr, 16))
        .arg(m.captured(2).toInt(nullptr, 16))
        .arg(m.captured(3).toInt(nullptr, 16));
}

} // namespace lekhora::word
