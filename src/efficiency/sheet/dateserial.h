#pragma once

#include <QDateTime>

#include <optional>

namespace lekhora::sheet {

// Dates are day counts from 30 December 1899 (serial 0); the fraction is the time of day.
struct CivilDateTime {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int weekday = 6;   // 0 = Sunday
};

// Days since 1970-01-01 of a proleptic Gregorian date (months and days may overflow).
long long daysFromCivil(long long year, long long month, long long day);

// The serial of a date; months and days beyond their range roll over, years 0-99 mean 1900-1999.
// nullopt when the date is out of the representable range.
std::optional<double> dateSerial(double year, double month, double day);

// The date and time of a serial (rounded to the millisecond); nullopt when out of range.
std::optional<CivilDateTime> civilFromSerial(double serial);

// The serial of a local date and time (milliseconds dropped), read as if it were universal time.
double serialFromLocal(const QDateTime& local);

} // namespace lekhora::sheet
