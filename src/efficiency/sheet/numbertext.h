#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace lekhora::sheet {

// Locale-independent number reading and writing used by the formula engine and number display.

// Reads a number the way a plain number conversion does: surrounding white space ignored; an
// optional sign, digits with an optional point and fraction (a leading or trailing point allowed)
// and an optional exponent; unsigned 0x/0o/0b forms; "Infinity" with an optional sign; blank text
// reads as 0. nullopt when the text does not read.
std::optional<double> readPlainNumber(QStringView text);

// The shortest decimal text that reads back as x; exponent form (1e+21, 1.5e-7) from 1e21 up
// and below 1e-6, as script engines print numbers. -0 prints as 0.
QString shortestNumberText(double x);

// x rounded to `places` decimal places (ties away from zero), as a double.
double roundToPlaces(double x, int places);

// x written with exactly `places` decimals (ties away from zero), no grouping. `places` 0 … 30.
QString fixedText(double x, int places);

// Inserts digit grouping into a plain "-1234567.89" text: Indian (12,34,567.89) or Western
// (1,234,567.89).
QString groupDigits(const QString& plain, bool indian);

// True for white space as script engines trim it (Unicode spaces, line breaks, BOM).
bool isScriptSpace(QChar c);
QStringView trimScriptSpace(QStringView s);

} // namespace lekhora::sheet
