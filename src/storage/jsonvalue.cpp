/*
 * Connects the key-value store to JSON values and reads typed members out of objects. Values are
 * written as dumped text and read back through readJsonText. Each member getter returns nothing
 * for a non-object, a missing member or a member of the wrong kind.
 */
#include "storage/jsonvalue.h"
#include "storage/jsonreader.h"

#include "storage/keyvaluestore.h"

#include <cmath>
#include <limits>

namespace lekhora::storage {

using nlohmann::ordered_json;

std::optional<ordered_json> readJsonValue(KeyValueStore& store, const QString& key)
{
    const std::optional<QString> text = store.getItem(key);
    if (!text)
        return std::nullopt;
    // A missing key and stored text that fails to parse both give nothing.
    return readJsonText(text->toUtf8());
}

bool writeJsonValue(KeyValueStore& store, const QString& key, const ordered_json& value)
{
    return store.setItem(key, QString::fromStdString(dumpJson(value)));
}

std::string dumpJson(const ordered_json& value, int indent)
{
    // The replace handler substitutes invalid UTF-8 in strings rather than letting dump throw.
    return value.dump(indent, ' ', false, ordered_json::error_handler_t::replace);
}

ordered_json jsonNumber(double value)
{
    if (!std::isfinite(value))
        return nullptr;
    // 3.0 is stored as 3 while 3.5 stays a float. The 9e15 bound keeps the cast below 2^53, where
    // doubles hold every integer exactly.
    if (value == std::trunc(value) && std::fabs(value) < 9.0e15)
        return ordered_json(static_cast<std::int64_t>(value));
    return ordered_json(value);
}

std::optional<double> jsonDouble(const ordered_json& object, const char* member)
{
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(member);
    if (it == object.end() || !it->is_number())
        return std::nullopt;
    // Integer and unsigned members are also read here, converted to double.
    return it->get<double>();
}

std::optional<qint64> jsonInteger(const ordered_json& object, const char* member)
{
    const std::optional<double> d = jsonDouble(object, member);
    // Accepts 7 and 7.0, but not 7.5 or 1e16, so a whole-valued float counts as an integer.
    if (!d || *d != std::trunc(*d) || std::fabs(*d) > 9.0e15)
        return std::nullopt;
    return qint64(*d);
}

std::optional<bool> jsonBool(const ordered_json& object, const char* member)
{
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(member);
    if (it == object.end() || !it->is_boolean())
        return std::nullopt;
    return it->get<bool>();
}

std::optional<QString> jsonText(const ordered_json& object, const char* member)
{
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(member);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

} // namespace lekhora::storage
