/*
 * Turns a cell's stored value into the text shown for it under a named number format. displayText
 * picks the branch for the format and leans on numbertext's fixed, shortest and grouped digit
 * helpers, and on civilFromSerial for dates and times. fractionText and scientificText cover the
 * two formats that need arithmetic of their own. The functions here keep no state of their own.
 */
#include "efficiency/sheet/numberdisplay.h"

#include "efficiency/sheet/dateserial.h"
#include "efficiency/sheet/numbertext.h"

#include <algorithm>
#include <cmath>

namespace lekhora::sheet {

namespace {

// Indexed by the weekday field, with Sunday at index 0.
const char* const kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// Values below 10 get a leading zero, so 7 becomes "07".
QString twoDigits(int n)
{
    return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

QString money(double x, int d, bool indian)
{
    return groupDigits(fixedText(x, d), indian);
}

// The fractional part is matched against n/q for q from 1 to 9. A later q wins only if it is
// strictly closer by more than 1e-12, so ties keep the smaller denominator: 0.5 gives 1/2, not
// 2/4. For example, 2.33 gives "2 1/3", and 0.97 rounds to 1/1, which shows as "1".
QString fractionText(double x)
{
    const bool negative = x < 0;
    const double ax = std::fabs(x);
    double whole = std::floor(ax);
    const double rest = ax - whole;
    int bestN = 0, bestQ = 1;
    double bestErr = rest;
    for (int q = 1; q <= 9; ++q) {
        const int n = static_cast<int>(std::lround(rest * q));
        const double err = std::fabs(rest - static_cast<double>(n) / q);
        if (q == 1 || err < bestErr - 1e-12) {
            bestErr = err;
            bestN = n;
            bestQ = q;
        }
    }
    QString body;
    if (bestN == bestQ) {
        body = shortestNumberText(whole + 1);
    } else if (bestN == 0) {
        body = shortestNumberText(whole);
    } else if (whole == 0) {
        body = QString::number(bestN) + u'/' + QString::number(bestQ);
    } else {
        body = shortestNumberText(whole) + u' ' + QString::number(bestN) + u'/' + QString::number(bestQ);
    }
    // A negative value that rounds to nothing, such as −0.01, shows as "0" rather than "-0".
    if (negative && body != QLatin1String("0"))
        return u'-' + body;
    return body;
}

// The exponent is floor(log10|x|) and the mantissa is formatted to d places. If rounding carries
// to 10, as 9.996 at 2 places does, the exponent rises and the result is "1.00E+01". A mantissa
// below 1 lowers it instead. The exponent always has at least two digits: 1234.5 gives "1.23E+03".
QString scientificText(double x, int d)
{
    if (x == 0)
        return fixedText(0, d) + QStringLiteral("E+00");
    int exp = static_cast<int>(std::floor(std::log10(std::fabs(x))));
    double mant = x / std::pow(10.0, exp);
    QString m = fixedText(mant, d);
    // Rounding may carry the mantissa to 10.
    if (m.startsWith(QLatin1String("10")) || m.startsWith(QLatin1String("-10"))) {
        ++exp;
        m = fixedText(x / std::pow(10.0, exp), d);
    } else if (std::fabs(mant) < 1) {
        --exp;
        m = fixedText(x / std::pow(10.0, exp), d);
    }
    const QString e = QString::number(std::abs(exp));
    return m + QStringLiteral("E") + (exp < 0 ? u'-' : u'+') + (e.size() < 2 ? QStringLiteral("0") + e : e);
}

} // namespace

QString generalNumberText(double x)
{
    // Non-whole values are rounded to 9 places before printing, so 0.1 + 0.2 shows as "0.3".
    if (std::isfinite(x) && std::floor(x) == x)
        return shortestNumberText(x);
    return shortestNumberText(roundToPlaces(x, 9));
}

QString displayText(const CellValue& value, const QString& format, std::optional<double> decimals,
                    const std::optional<QString>& currency)
{
    if (value.isNull())
        return {};
    if (value.isText())
        return value.text();
    const double x = value.number();
    if (!std::isfinite(x))
        return QStringLiteral("#NUM!");
    const bool general = format.isEmpty() || format == QLatin1String("General");
    // Decimals are truncated and clamped to 0–30. The default of 2 applies only outside General.
    // Indian grouping follows only from the ₹ symbol, which is also the default.
    const std::optional<int> dSet = decimals ? std::optional<int>(std::clamp(static_cast<int>(*decimals), 0, 30))
                                             : std::nullopt;
    const int d = dSet.value_or(2);
    const QString symbol = currency && !currency->isEmpty() ? *currency : QStringLiteral("₹");
    const bool indian = symbol == QStringLiteral("₹");

    if (general) {
        if (!dSet)
            return generalNumberText(x);
        return fixedText(x, d);
    }
    if (format == QLatin1String("Number"))
        return groupDigits(fixedText(x, d), true);
    if (format == QLatin1String("Currency")) {
        // The minus sign is shown only if the rounded text is still negative, so −0.001 at 2
        // places shows "₹0.00".
        if (x < 0 && fixedText(x, d).startsWith(u'-'))
            return u'-' + symbol + money(-x, d, indian);
        return symbol + money(std::fabs(x), d, indian);
    }
    if (format == QLatin1String("Accounting")) {
        // Negatives show in parentheses after the symbol: −1234.5 gives "₹ (1,234.50)".
        if (x < 0 && fixedText(x, d).startsWith(u'-'))
            return symbol + QStringLiteral(" (") + money(-x, d, indian) + u')';
        return symbol + u' ' + money(std::fabs(x), d, indian);
    }
    if (format == QLatin1String("Percentage"))
        return fixedText(x * 100, d) + u'%';
    if (format == QLatin1String("Scientific"))
        return scientificText(x, d);
    if (format == QLatin1String("Fraction"))
        return fractionText(x);
    if (format == QLatin1String("Text"))
        return shortestNumberText(x);
    if (format == QLatin1String("ShortDate") || format == QLatin1String("LongDate") || format == QLatin1String("Time")) {
        const auto c = civilFromSerial(x);
        // Serials that cannot become a date fall back to General text.
        if (!c)
            return generalNumberText(x);
        if (format == QLatin1String("ShortDate"))
            return twoDigits(c->day) + u'-' + twoDigits(c->month) + u'-' + QString::number(c->year);
        if (format == QLatin1String("LongDate"))
            return QLatin1String(kWeekdays[c->weekday]) + QStringLiteral(", ") + QString::number(c->day) + u' '
                + QLatin1String(kMonths[c->month - 1]) + QStringLiteral(", ") + QString::number(c->year);
        // Hour 0 shows as 12 AM and hour 13 as 1 PM.
        const int h12 = c->hour % 12 == 0 ? 12 : c->hour % 12;
        return QString::number(h12) + u':' + twoDigits(c->minute) + u':' + twoDigits(c->second)
            + (c->hour < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
    }
    // An unknown format key shows like General.
    return dSet ? fixedText(x, d) : generalNumberText(x);
}

QString displayText(const CellRecord& cell)
{
    return displayText(cell.value, cell.effectiveNumberFormat(), cell.decimals, cell.currency);
}

} // namespace lekhora::sheet
