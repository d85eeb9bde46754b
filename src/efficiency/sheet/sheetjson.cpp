/*
 * Converts between sheet values and JSON, dumps JSON without throwing on invalid UTF-8, measures a
 * dump in UTF-16 units, and parses text through the storage reader.
 */
#include "efficiency/sheet/sheetjson.h"
#include "storage/jsonreader.h"

#include <QByteArray>

#include <cmath>

namespace lekhora::sheet {

using nlohmann::ordered_json;

ordered_json jsonNumber(double x)
{
    if (!std::isfinite(x))
        return nullptr;
    // Returning the integer 0 makes -0.0 write as "0" rather than "-0".
    if (x == 0)
        return 0;
    // Below 2^53 every integral double converts exactly to long long. So 5.0 is written as 5,
    // while 1e20 stays a double.
    if (std::floor(x) == x && std::fabs(x) < 9007199254740992.0)
        return static_cast<long long>(x);
    return x;
}

ordered_json jsonOptText(const std::optional<QString>& s)
{
    if (!s)
        return nullptr;
    return s->toStdString();
}

QString textOf(const ordered_json& j)
{
    if (!j.is_string())
        return {};
    return QString::fromStdString(j.get_ref<const std::string&>());
}

std::optional<double> numberOf(const ordered_json& j)
{
    if (!j.is_number())
        return std::nullopt;
    return j.get<double>();
}

std::string dumpCompact(const ordered_json& j)
{
    return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::string dumpPretty(const ordered_json& j)
{
    return j.dump(2, ' ', false, ordered_json::error_handler_t::replace);
}

qsizetype jsonLength(const ordered_json& j)
{
    const std::string s = dumpCompact(j);
    // UTF-16 length: every byte that does not continue a sequence starts a code point, and code
    // points above U+FFFF (4-byte sequences) take two units.
    qsizetype n = 0;
    // For example, "é" is the bytes C3 A9: C3 counts once and A9 continues, giving 1. A four-byte
    // emoji starting with F0 counts 2.
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80)
            ++n;
        if ((c & 0xF8) == 0xF0)
            ++n;
    }
    return n;
}

std::optional<ordered_json> parseJson(const QByteArray& bytes)
{
    return storage::readJsonText(bytes);
}

} // namespace lekhora::sheet
