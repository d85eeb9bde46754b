/*
 * Reads catalogue JSON without throwing. parseCatalogueJson turns text into a document, and every
 * reader accessor goes through member, which yields nothing for a non-object, a missing key or a
 * null value; each accessor then checks the value's type before using it.
 */
#include "typing/cataloguejson.h"
#include "storage/jsonreader.h"

#include <cmath>

namespace lekhora::typing {

using nlohmann::ordered_json;

// A discarded value is not an object, so a reader over it finds every member absent.
ordered_json parseCatalogueJson(const QByteArray& json)
{
    // Unreadable or over-deep text reads as a discarded value, as before.
    return storage::readJsonText(json).value_or(ordered_json(ordered_json::value_t::discarded));
}

const ordered_json* CatalogueJsonReader::member(const char* name) const
{
    if (!object_.is_object())
        return nullptr;
    auto it = object_.find(name);
    if (it == object_.end() || it->is_null())
        return nullptr;
    return &*it;
}

QString CatalogueJsonReader::text(const char* name, const QString& fallback) const
{
    // The fallback applies only when the member is absent or not a string; an empty string is
    // returned as it is.
    return optionalText(name).value_or(fallback);
}

std::optional<QString> CatalogueJsonReader::optionalText(const char* name) const
{
    const ordered_json* v = member(name);
    if (!v || !v->is_string())
        return std::nullopt;
    return QString::fromStdString(v->get<std::string>());
}

std::optional<double> CatalogueJsonReader::number(const char* name) const
{
    const ordered_json* v = member(name);
    if (!v || !v->is_number())
        return std::nullopt;
    const double d = v->get<double>();
    // Integers also read as numbers; infinities and NaN read as absent.
    if (!std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<bool> CatalogueJsonReader::flag(const char* name) const
{
    const ordered_json* v = member(name);
    if (!v || !v->is_boolean())
        return std::nullopt;
    return v->get<bool>();
}

QStringList CatalogueJsonReader::textList(const char* name) const
{
    QStringList out;
    const ordered_json* v = member(name);
    if (!v || !v->is_array())
        return out;
    // E.g. ["a", 3, null, "b"] gives "a" and "b".
    for (const ordered_json& item : *v)
        if (item.is_string())
            out << QString::fromStdString(item.get<std::string>());
    return out;
}

} // namespace lekhora::typing
