#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace lekhora::storage {

class KeyValueStore;

// The parsed JSON stored under a key; nothing when the key is absent or its text is not JSON.
std::optional<nlohmann::ordered_json> readJsonValue(KeyValueStore& store, const QString& key);
// Serialises the whole value and stores it in one setItem; false when it could not be kept.
bool writeJsonValue(KeyValueStore& store, const QString& key, const nlohmann::ordered_json& value);

// A number as JSON the way a browser writes it: integral values without ".0", -0 as 0, and
// non-finite values as null.
nlohmann::ordered_json jsonNumber(double value);

// JSON text (compact) from a value; invalid UTF-8 is replaced rather than thrown.
std::string dumpJson(const nlohmann::ordered_json& value, int indent = -1);

// Field readers for owners' read-with-default functions: the member when it has the right type.
std::optional<double> jsonDouble(const nlohmann::ordered_json& object, const char* member);
std::optional<qint64> jsonInteger(const nlohmann::ordered_json& object, const char* member); // integral numbers only
std::optional<bool> jsonBool(const nlohmann::ordered_json& object, const char* member);
std::optional<QString> jsonText(const nlohmann::ordered_json& object, const char* member);

} // namespace lekhora::storage
