/*
 * Converts between spreadsheet date serials and calendar dates and times. daysFromCivil counts
 * days from 1970-01-01 for a Gregorian date. A serial is that count shifted by kEpochDays, so
 * serial 0 is 30 December 1899. civilFromSerial runs the inverse through whole milliseconds. Both
 * directions reject results beyond ±8.64e15 ms, which is 100,000,000 days either side of 1970.
 */
#include "efficiency/sheet/dateserial.h"

#include <cmath>

namespace lekhora::sheet {

namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr long long kEpochDays = -25569;   // 1899-12-30 relative to 1970-01-01
constexpr double kMaxTimeMs = 8.64e15;     // the range of script-engine dates

// Plain division truncates toward zero, while this rounds toward negative infinity: floorDiv(-1,
// 12) is -1 rather than 0. The month and era arithmetic needs this for negative inputs.
long long floorDiv(long long a, long long b)
{
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

} // namespace

long long daysFromCivil(long long y, long long m, long long d)
{
    // Normalise the month into 1..12 first.
    y += floorDiv(m - 1, 12);
    // Month 14 of 2020 becomes month 2 of 2021. Month 0 becomes month 12 of the year before.
    m = m - 1 - floorDiv(m - 1, 12) * 12 + 1;
    // The year is counted from March, so the leap day falls at its end and January and February
    // belong to the previous year.
    y -= m <= 2;
    const long long era = floorDiv(y, 400);
    const long long yoe = y - era * 400;
    // doy is the day of that March-based year on which the month starts.
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5;
    // doe is the day within a 400-year era of 146097 days: whole years plus their leap days plus
    // the day of the year.
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Days past the month's length are added as they are and roll over, so day 32 of January is 1
    // February.
    return era * 146097 + doe - 719468 + (d - 1);
}

std::optional<double> dateSerial(double year, double month, double day)
{
    if (!std::isfinite(year) || !std::isfinite(month) || !std::isfinite(day))
        return std::nullopt;
    double y = std::trunc(year), m = std::trunc(month), d = std::trunc(day);
    if (std::fabs(y) > 1e6 || std::fabs(m) > 1e8 || std::fabs(d) > 1e10)
        return std::nullopt;
    // Years 0–99 become 1900–1999, while year 100 stays 100.
    if (y >= 0 && y <= 99)
        y += 1900;
    const long long days = daysFromCivil(static_cast<long long>(y), static_cast<long long>(m), static_cast<long long>(d));
    if (std::fabs(days * kMsPerDay) > kMaxTimeMs)
        return std::nullopt;
    // For 1900-01-01 the day count from 1970 is -25567, so the serial is 2.
    return static_cast<double>(days - kEpochDays);
}

std::optional<CivilDateTime> civilFromSerial(double serial)
{
    if (!std::isfinite(serial))
        return std::nullopt;
    // Rounding to whole milliseconds before splitting keeps small floating errors from dropping
    // the time of day by one millisecond.
    const double ms = std::round(serial * kMsPerDay) + kEpochDays * kMsPerDay;
    if (std::fabs(ms) > kMaxTimeMs)
        return std::nullopt;
    const long long total = static_cast<long long>(ms);
    // floorDiv keeps the time of day in 0..86,399,999 even for serials before 1970.
    const long long days = floorDiv(total, 86400000LL);
    long long rest = total - days * 86400000LL;
    // civil from days (1970-based)
    const long long z = days + 719468;
    const long long era = floorDiv(z, 146097);
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    CivilDateTime c;
    c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    c.year = static_cast<int>(yoe + era * 400 + (c.month <= 2));
    c.hour = static_cast<int>(rest / 3600000);
    rest %= 3600000;
    c.minute = static_cast<int>(rest / 60000);
    rest %= 60000;
    c.second = static_cast<int>(rest / 1000);
    c.millisecond = static_cast<int>(rest % 1000);
    // Adding 7 makes a negative remainder positive: day -1 gives (-1+7+4)%7 = 3, Wednesday.
    c.weekday = static_cast<int>(((days % 7) + 7 + 4) % 7);   // 1970-01-01 was a Thursday
    return c;
}

double serialFromLocal(const QDateTime& local)
{
    const QDate d = local.date();
    const QTime t = local.time();
    const long long days = daysFromCivil(d.year(), d.month(), d.day());
    // Only the clock fields are used: noon adds 43200/86400 = 0.5.
    return static_cast<double>(days - kEpochDays) + (t.hour() * 3600 + t.minute() * 60 + t.second()) / 86400.0;
}

} // namespace lekhora::sheet
