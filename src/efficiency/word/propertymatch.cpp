/*
 * Compares JSON property values for marking. deepEqual is the strict base, looseEqual widens it
 * with empty values, no-break spaces and case, matchesSpec picks the comparison a spec asks for,
 * and matchesPropertySet applies one spec to each named member. An absent member travels down as a
 * null pointer.
 */
#include "efficiency/word/propertymatch.h"

#include "efficiency/word/ecmaregex.h"

namespace lekhora::word {

using efficiency::jsonString;
using efficiency::numberOf;
using efficiency::numberText;

namespace {

// Values nested deeper than this compare unequal rather than recursing further.
constexpr int kMaxCompareDepth = 64;

bool deepEqual(const Json& a, const Json& b, int depth)
{
    if (depth > kMaxCompareDepth)
        return false;
    // Numbers are tried before types: if either side gives a number through numberOf, both must,
    // and the values must be equal.
    const auto na = numberOf(a);
    const auto nb = numberOf(b);
    if (na || nb)
        return na && nb && *na == *nb;
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case Json::value_t::array:
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!deepEqual(a[i], b[i], depth + 1))
                return false;
        return true;
    case Json::value_t::object:
        // Equal sizes plus every key of a found in b means both hold the same keys.
        if (a.size() != b.size())
            return false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            const auto other = b.find(it.key());
            if (other == b.end() || !deepEqual(it.value(), *other, depth + 1))
                return false;
        }
        return true;
    case Json::value_t::string:
        return a.get_ref<const std::string&>() == b.get_ref<const std::string&>();
    case Json::value_t::boolean:
        return a.get<bool>() == b.get<bool>();
    default:
        return true;   // null, discarded
    }
}

const Json& nullJson()
{
    // Stands in for an absent value, so an absent member and a JSON null are strictly equal.
    static const Json n;
    return n;
}

QString spaced(const QString& s)
{
    QString out = s;
    out.replace(QChar(0x00A0), QLatin1Char(' '));
    return out;
}

} // namespace

bool isEmptyValue(const Json* value)
{
    if (!value || value->is_null())
        return true;
    if (value->is_boolean())
        return !value->get<bool>();
    if (const auto n = numberOf(*value))
        return *n == 0;
    if (value->is_string()) {
        const std::string& s = value->get_ref<const std::string&>();
        return s.empty() || s == "0" || s == "0pt" || s == "0in" || s == "0px";
    }
    return false;
}

bool strictEqual(const Json* a, const Json* b)
{
    return deepEqual(a ? *a : nullJson(), b ? *b : nullJson(), 0);
}

bool looseEqual(const Json* a, const Json& b, bool ignoreCase)
{
    if (strictEqual(a, &b))
        return true;
    // Both sides being empty makes an absent value equal to "0pt", false or 0.
    if (isEmptyValue(a) && isEmptyValue(&b))
        return true;
    if (a && a->is_string() && b.is_string()) {
        const QString x = spaced(jsonString(*a));
        const QString y = spaced(jsonString(b));
        if (x == y)
            return true;
        return ignoreCase && x.toLower() == y.toLower();
    }
    return false;
}

bool matchesSpec(const Json* value, const Json& spec)
{
    if (spec.is_array()) {
        for (const Json& option : spec)
            if (looseEqual(value, option, true))
                return true;
        return false;
    }
    if (spec.is_object()) {
        const auto notIn = spec.find("notIn");
        if (notIn != spec.end() && notIn->is_array()) {
            // An empty value never matches notIn, so {"notIn": ["red"]} fails for an absent
            // member.
            if (isEmptyValue(value))
                return false;
            for (const Json& option : *notIn)
                if (looseEqual(value, option, true))
                    return false;
            return true;
        }
        const auto regex = spec.find("regex");
        if (regex != spec.end() && regex->is_string()) {
            // Only strings and numbers are searched, a number after numberText writes it out;
            // anything else fails.
            QString text;
            if (value && value->is_string())
                text = jsonString(*value);
            else if (const auto n = value ? numberOf(*value) : std::nullopt)
                text = numberText(*n);
            else
                return false;
            // A search with no result counts as no match.
            return ecmaSearch(jsonString(*regex), text).value_or(false);
        }
    }
    // A plain value, or an object spec with neither key, falls back to case-blind loose equality.
    return looseEqual(value, spec, true);
}

bool matchesPropertySet(const Json* object, const Json& set)
{
    if (!set.is_object())
        return true;
    for (auto it = set.begin(); it != set.end(); ++it) {
        const Json* member = nullptr;
        // When object is absent or not an object, every member is null and must match its spec as
        // an empty value.
        if (object && object->is_object()) {
            const auto found = object->find(it.key());
            if (found != object->end())
                member = &*found;
        }
        if (!matchesSpec(member, it.value()))
            return false;
    }
    return true;
}

} // namespace lekhora::word
