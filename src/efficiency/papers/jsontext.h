#pragma once

// JSON text helpers shared by the efficiency formats: papers, documents and marking results keep
// their member order (ordered_json) and print numbers the way the stored files expect (integral
// values without ".0", never NaN).

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace lekhora::efficiency {

using Json = nlohmann::ordered_json;

// Parses JSON text; nothing on a syntax error or invalid UTF-8. Never throws.
std::optional<Json> parseJson(const QByteArray& text);

// JSON text with integral doubles written as integers, -0 as 0 and non-finite numbers as null.
// `indent` < 0 gives the compact form. Invalid UTF-8 inside strings is replaced, never thrown on.
QByteArray toJsonText(const Json& value, int indent = -1);

// The shortest text that reads back as the same double, in the form a script engine prints numbers
// ("1.15", "0.5", "25", "1e+21", "1e-7"); NaN and infinities print as "NaN", "Infinity", "-Infinity".
QString numberText(double value);

// Converts a JSON number (integer or floating) to double; nothing when the value is not a number.
std::optional<double> numberOf(const Json& value);

// Depth of nesting of a JSON value (a scalar is 0, [] is 1), computed without recursion and giving
// up (returning `limit` + 1) once `limit` is passed.
int nestingDepth(const Json& value, int limit);

// The number of UTF-16 code units in UTF-8 text (the length a script engine would report).
qsizetype utf16Length(const std::string& utf8);

// Convenience: a QString from a JSON string value (empty for anything else).
QString jsonString(const Json& value);
inline std::string toStd(const QString& s) { return s.toStdString(); }

} // namespace lekhora::efficiency
