#pragma once

// Canonical text forms of document values. Marking compares these strings literally or by pattern,
// so every writer of documents goes through here.

#include "efficiency/papers/jsontext.h"

#include <QString>

#include <optional>

namespace lekhora::word {

using efficiency::Json;

enum class MeasurementKind { Length, LineHeight };

// Lengths become points rounded to six decimals with "pt" ("0.3in" → "21.6pt", "1.5cm" →
// "42.519685pt", zero → "0pt"); line heights a plain number rounded to six decimals ("1.15").
// Absent, null or "" give "0pt" / "1". Nothing when the value cannot be read (a line height with a
// unit, a unitless non-zero length, an unknown unit).
std::optional<QString> normaliseMeasurement(const Json& value, MeasurementKind kind);

// A number rounded to six decimals, written without trailing zeros ("-0" as "0").
QString sixDecimals(double value);

// Points of a length in px, pt, in, cm or mm; nothing for other units.
std::optional<double> lengthInPoints(double amount, const QString& unit);

// Font sizes are kept in half points: 11.3 → 11.5, 10.74 → 10.5.
double roundFontSize(double points);

// "rgb(146, 208, 80)" for a six-digit hex colour (with or without "#"); nothing when not a colour.
std::optional<QString> rgbText(const QString& hex);

} // namespace lekhora::word
