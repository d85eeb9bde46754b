/*
 * Reads and writes a script's font-size preferences as a JSON object under a per-script,
 * per-encoding key. Reading starts from the script's defaults and overrides a field only when its
 * stored value passes its own check, so one bad field does not discard the others. Writing stores
 * all the fields in a fixed order and leaves englishFont out when it is unset.
 */
#include "storage/fontsizes.h"
#include "storage/jsonreader.h"

#include "storage/jsonvalue.h"

namespace lekhora::storage {

using nlohmann::ordered_json;

namespace {

// The comparison is case-insensitive, so "Latin" and "LATIN" both count.
bool isLatin(const QString& script) { return script.compare(QLatin1String("latin"), Qt::CaseInsensitive) == 0; }

std::optional<int> validSize(const ordered_json& o, const char* member)
{
    const std::optional<qint64> n = jsonInteger(o, member);
    // For example, 22 is accepted, and so is 22.0, because jsonInteger takes whole doubles. 21
    // (odd), 13 and 42 (out of range) are rejected.
    if (!n || *n < FontSizes::kMinSize || *n > FontSizes::kMaxSize || *n % 2 != 0)
        return std::nullopt;
    return int(*n);
}

} // namespace

QString fontSizesKey(const QString& script, const QString& encoding)
{
    // The script is lower-cased but the encoding is used as given. ("Devanagari", "") ends in
    // "-devanagari-unicode".
    return QStringLiteral("vidhara-typing-font-sizes-v1-") + script.toLower() + QLatin1Char('-')
         + (encoding.isEmpty() ? QStringLiteral("unicode") : encoding);
}

FontSizes defaultFontSizes(const QString& script)
{
    FontSizes s;
    // Non-Latin scripts leave englishFont unset.
    if (isLatin(script))
        s.englishFont = QStringLiteral("courier");
    return s;
}

namespace {

FontSizes fontSizesFromJson(const std::optional<ordered_json>& v, const QString& script)
{
    FontSizes s = defaultFontSizes(script);
    if (!v || !v->is_object())
        return s;
    s.originalSize = validSize(*v, "originalSize").value_or(s.originalSize);
    s.typingSize = validSize(*v, "typingSize").value_or(s.typingSize);
    s.linked = jsonBool(*v, "linked").value_or(s.linked);
    const std::optional<QString> font = jsonText(*v, "englishFont");
    // Any other text keeps the default. A valid stored font is taken even for a non-Latin script.
    if (font && (*font == QLatin1String("courier") || *font == QLatin1String("default")))
        s.englishFont = *font;
    return s;
}

} // namespace

FontSizes fontSizesFromText(const std::optional<QString>& stored, const QString& script)
{
    if (!stored)
        return defaultFontSizes(script);
    // Unparsable text becomes a null value, which fontSizesFromJson treats like a missing one and
    // answers with the defaults.
    return fontSizesFromJson(readJsonText(stored->toUtf8()).value_or(ordered_json()), script);
}

FontSizes readFontSizes(KeyValueStore& store, const QString& script, const QString& encoding)
{
    return fontSizesFromJson(readJsonValue(store, fontSizesKey(script, encoding)), script);
}

bool writeFontSizes(KeyValueStore& store, const QString& script, const QString& encoding, const FontSizes& s)
{
    ordered_json o = ordered_json::object();
    o["originalSize"] = s.originalSize;
    o["typingSize"] = s.typingSize;
    o["linked"] = s.linked;
    if (s.englishFont)
        o["englishFont"] = s.englishFont->toStdString();
    return writeJsonValue(store, fontSizesKey(script, encoding), o);
}

} // namespace lekhora::storage
