#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace lekhora::sheet {

// JSON helpers shared by the sheet formats. Numbers are written the way the stored documents
// expect: integral values without a fraction ("5", never "5.0" or "-0"), others as the shortest
// text that reads back; a non-finite number is never written (it becomes null).
nlohmann::ordered_json jsonNumber(double x);
inline nlohmann::ordered_json jsonText(const QString& s) { return s.toStdString(); }
nlohmann::ordered_json jsonOptText(const std::optional<QString>& s);

QString textOf(const nlohmann::ordered_json& j);   // empty unless a string
std::optional<double> numberOf(const nlohmann::ordered_json& j);

// Compact dump; never throws (invalid UTF-8 is replaced).
std::string dumpCompact(const nlohmann::ordered_json& j);
std::string dumpPretty(const nlohmann::ordered_json& j);
// The length a JavaScript-style reader would report for the compact dump (UTF-16 units).
qsizetype jsonLength(const nlohmann::ordered_json& j);
// Parses text; nullopt on malformed input.
std::optional<nlohmann::ordered_json> parseJson(const QByteArray& bytes);

} // namespace lekhora::sheet
