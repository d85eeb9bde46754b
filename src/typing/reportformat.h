#pragma once

// How the result report writes its numbers and times: whole numbers when whole, otherwise one
// decimal; fixed two decimals where a panel asks for them; durations as m:ss or h:mm:ss.

#include <QString>

namespace lekhora::typing {

// A whole number when the value rounds to one, otherwise one decimal ("42", "2.5"); halves go
// up; a value that is not finite is written "0".
QString reportNumber(double value);
// Exactly two decimals ("25.00", "12.35").
QString fixedTwoDecimals(double value);
// Rounded to a whole number, no decimals ("10500").
QString wholeNumber(double value);
// A rate as it stands, without trailing zeros ("0.05", "0.0625", "1").
QString exactNumber(double value);
// Seconds as h:mm:ss from an hour up, else m:ss ("9:05", "1:02:03").
QString reportDuration(double seconds);
// The count and the noun, with "s" unless the count is 1: "1 mistake", "3 mistakes",
// "2.5 mistakes".
QString countWithNoun(double count, const QString& noun);
// The noun alone with "s" unless the count is 1.
QString pluralNoun(double count, const QString& noun);

} // namespace lekhora::typing
