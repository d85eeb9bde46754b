/*
 * Reads and writes JSON text and offers helpers over parsed values. numberText formats a double as
 * plain decimals from 1e-6 up to below 1e21 and in exponent form outside that range; writeNumber
 * uses it, so floats are written in the same style. toJsonText walks a value recursively through
 * writeValue, either compact (negative indent) or indented, with object members in iteration
 * order. numberOf and jsonString return nothing or an empty string for values of the wrong type.
 */
#include "efficiency/papers/jsontext.h"
#include "storage/jsonreader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

namespace lekhora::efficiency {

std::optional<Json> parseJson(const QByteArray& text)
{
    return storage::readJsonText(text);
}

QString numberText(double value)
{
    // The fixed words come first because the digit work below needs a finite value.
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (value == 0)
        return QStringLiteral("0");
    // Zero has already returned, and -0.0 compares equal to 0, so it also prints "0"; other
    // negatives recurse once on their magnitude.
    if (value < 0)
        return QLatin1Char('-') + numberText(-value);

    // Shortest round-trip digits in scientific form, e.g. "1.15e+00".
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string sci(buf, res.ptr);
    // The mantissa's digits without the point and the exponent give value = 0.digits × 10^n, e.g.
    // "1.15e+00" gives digits "115" and n 1.
    const auto ePos = sci.find('e');
    std::string digits;
    for (size_t i = 0; i < ePos; ++i)
        if (sci[i] != '.')
            digits += sci[i];
    const int exponent = std::stoi(sci.substr(ePos + 1));
    const int k = int(digits.size());
    const int n = exponent + 1; // value = 0.digits × 10^n

    std::string out;
    // A whole number: 1500 gives digits "15", k 2 and n 4, so two zeros are appended and the
    // result is "1500".
    if (k <= n && n <= 21) {
        out = digits + std::string(size_t(n - k), '0');
    } else if (0 < n && n <= 21) {
        out = digits.substr(0, size_t(n)) + '.' + digits.substr(size_t(n));
    } else if (-6 < n && n <= 0) {
        out = "0." + std::string(size_t(-n), '0') + digits;
    } else {
        // Outside both ranges: 1e21 gives n 22, so e is 21 and the result is "1e+21".
        const int e = n - 1;
        out = digits.substr(0, 1);
        if (k > 1)
            out += '.' + digits.substr(1);
        out += 'e';
        out += e < 0 ? '-' : '+';
        out += std::to_string(std::abs(e));
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

std::optional<double> numberOf(const Json& value)
{
    // Floats are tested first, and unsigned before signed, because the integer test also accepts
    // unsigned values; values above the int64 range therefore keep their magnitude.
    if (value.is_number_float())
        return value.get<double>();
    if (value.is_number_unsigned())
        return double(value.get<std::uint64_t>());
    if (value.is_number_integer())
        return double(value.get<std::int64_t>());
    return std::nullopt;
}

// Counts containers only: a scalar is 0, "[]" is 1 and "[[1]]" is 2. An explicit stack replaces
// recursion, and the walk stops as soon as it passes the limit, returning limit + 1 whatever the
// true depth.
int nestingDepth(const Json& value, int limit)
{
    struct Item {
        const Json* value;
        int depth;
    };
    std::vector<Item> stack{{&value, 0}};
    int deepest = 0;
    while (!stack.empty()) {
        const Item item = stack.back();
        stack.pop_back();
        if (!item.value->is_structured())
            continue;
        const int d = item.depth + 1;
        if (d > deepest)
            deepest = d;
        if (deepest > limit)
            return limit + 1;
        // Scalars are never pushed because they add no depth.
        for (const Json& child : *item.value)
            if (child.is_structured())
                stack.push_back({&child, d});
    }
    return deepest;
}

// Counts UTF-16 units from byte patterns alone, without decoding: each byte that is not a
// continuation byte is one unit, and a four-byte lead adds a second, so "a" gives 1, a two-byte
// "é" gives 1 and a four-byte sequence gives 2.
qsizetype utf16Length(const std::string& utf8)
{
    qsizetype n = 0;
    for (const unsigned char c : utf8) {
        if ((c & 0xC0) != 0x80)
            ++n;          // a lead byte starts a code point
        if ((c & 0xF8) == 0xF0)
            ++n;          // four-byte sequences are surrogate pairs in UTF-16
    }
    return n;
}

QString jsonString(const Json& value)
{
    // Null, numbers and containers give an empty QString rather than their text.
    if (!value.is_string())
        return {};
    const std::string& s = value.get_ref<const std::string&>();
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

namespace {

void writeNumber(std::string& out, const Json& value)
{
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // JSON has no literal for NaN or infinities, so they are written as null instead of
        // numberText's words; integers go through dump.
        if (!std::isfinite(d)) {
            out += "null";
            return;
        }
        out += numberText(d).toStdString();
        return;
    }
    out += value.dump();
}

void writeString(std::string& out, const std::string& s)
{
    // The replace handler writes invalid UTF-8 as U+FFFD instead of throwing; this covers object
    // keys as well as values.
    out += Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void writeValue(std::string& out, const Json& value, int indent, int level)
{
    // A negative indent writes no newlines and ":" without a space; otherwise each level adds
    // indent spaces, e.g. indent 2 at level 1 puts two spaces before each member.
    const auto newline = [&](int lvl) {
        if (indent < 0)
            return;
        out += '\n';
        out.append(size_t(indent * lvl), ' ');
    };
    switch (value.type()) {
    case Json::value_t::object: {
        // Empty containers stay "{}" or "[]" on one line even when indenting.
        if (value.empty()) {
            out += "{}";
            return;
        }
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first)
                out += ',';
            first = false;
            newline(level + 1);
            writeString(out, it.key());
            out += indent < 0 ? ":" : ": ";
            writeValue(out, it.value(), indent, level + 1);
        }
        newline(level);
        out += '}';
        return;
    }
    case Json::value_t::array: {
        if (value.empty()) {
            out += "[]";
            return;
        }
        out += '[';
        bool first = true;
        for (const Json& element : value) {
            if (!first)
                out += ',';
            first = false;
            newline(level + 1);
            writeValue(out, element, indent, level + 1);
        }
        newline(level);
        out += ']';
        return;
    }
    case Json::value_t::string:
        writeString(out, value.get_ref<const std::string&>());
        return;
    case Json::value_t::number_float:
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        writeNumber(out, value);
        return;
    case Json::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        return;
    // Null and any other value type are written as null.
    default:
        out += "null";
        return;
    }
}

} // namespace

// The text is built in a std::string and copied into the QByteArray once at the end.
QByteArray toJsonText(const Json& value, int indent)
{
    std::string out;
    writeValue(out, value, indent, 0);
    return QByteArray::fromStdString(out);
}

} // namespace lekhora::efficiency
