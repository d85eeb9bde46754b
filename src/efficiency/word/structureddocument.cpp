/*
 * Converts the structured document between JSON and plain values in both directions.
 * documentFromJson reads blocks, page layout, operations and savedAt, passing each block to
 * blockFromJson and each run to runFromJson; documentToJson mirrors that through blockToJson and
 * runToJson. Reading never fails: a non-object gives default values, and a missing or mistyped
 * member falls back to its default through the small flag, text and number helpers. Writing stamps
 * schemaVersion "2" and writes every run member, with null for unset optionals through orNull.
 */
#include "efficiency/word/structureddocument.h"

#include "efficiency/word/workingmatter.h"

namespace lekhora::word {

using efficiency::jsonString;
using efficiency::numberOf;

namespace {

// Takes the value only when the member exists and is a JSON boolean; a string "true" or a number 1
// yields `fallback`.
bool flag(const Json& o, const char* name, bool fallback = false)
{
    const auto it = o.find(name);
    return it != o.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::optional<QString> text(const Json& o, const char* name)
{
    const auto it = o.find(name);
    if (it == o.end() || !it->is_string())
        return std::nullopt;
    return jsonString(*it);
}

// `fallback` applies only when the member is absent; a present member of any type is handed to
// numberOf, which decides the result.
std::optional<double> number(const Json& o, const char* name, std::optional<double> fallback = std::nullopt)
{
    const auto it = o.find(name);
    if (it == o.end())
        return fallback;
    return numberOf(*it);
}

// An unset optional becomes JSON null rather than a missing key, so every run member and the first
// seven page-layout members always appear in the output.
Json orNull(const std::optional<QString>& v) { return v ? Json(v->toStdString()) : Json(nullptr); }
Json orNull(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }
Json orNull(const std::optional<int>& v) { return v ? Json(*v) : Json(nullptr); }

} // namespace

// Compares by serialising both runs and dropping "text", so any member that runToJson writes is
// part of the comparison without listing it here; each call builds two JSON objects.
bool Run::sameFormatting(const Run& o) const
{
    Json a = runToJson(*this);
    Json b = runToJson(o);
    a.erase("text");
    b.erase("text");
    return a == b;
}

Run runFromJson(const Json& v)
{
    Run r;
    if (!v.is_object())
        return r;
    r.text = text(v, "text").value_or(QString());
    r.bold = flag(v, "bold");
    r.italic = flag(v, "italic");
    r.underline = flag(v, "underline");
    r.strike = flag(v, "strike");
    r.superscript = flag(v, "superscript");
    r.subscript = flag(v, "subscript");
    r.fontFamily = text(v, "fontFamily");
    r.fontSize = number(v, "fontSize");
    r.color = text(v, "color");
    r.highlight = text(v, "highlight");
    r.doubleStrike = flag(v, "doubleStrike");
    r.href = text(v, "href");
    r.bookmark = text(v, "bookmark");
    r.field = text(v, "field");
    r.underlineStyle = text(v, "underlineStyle");
    r.underlineColor = text(v, "underlineColor");
    if (const auto t = number(v, "underlineThickness"))
        r.underlineThickness = int(*t);
    r.underlineWordsOnly = flag(v, "underlineWordsOnly");
    r.smallCaps = flag(v, "smallCaps");
    r.allCaps = flag(v, "allCaps");
    r.hidden = flag(v, "hidden");
    // These defaults match the member initialisers in Run, so an absent member and a written
    // default read back as the same value.
    r.charScale = number(v, "charScale", 100);
    r.charSpacing = number(v, "charSpacing", 0);
    r.charPosition = number(v, "charPosition", 0);
    r.kerningEnabled = flag(v, "kerningEnabled");
    r.kerningMin = number(v, "kerningMin", 0);
    r.outline = flag(v, "outline");
    r.emboss = flag(v, "emboss");
    return r;
}

Json runToJson(const Run& r)
{
    Json o = Json::object();
    o["text"] = r.text.toStdString();
    o["bold"] = r.bold;
    o["italic"] = r.italic;
    o["underline"] = r.underline;
    o["strike"] = r.strike;
    o["superscript"] = r.superscript;
    o["subscript"] = r.subscript;
    o["fontFamily"] = orNull(r.fontFamily);
    o["fontSize"] = orNull(r.fontSize);
    o["color"] = orNull(r.color);
    o["highlight"] = orNull(r.highlight);
    o["doubleStrike"] = r.doubleStrike;
    o["href"] = orNull(r.href);
    o["bookmark"] = orNull(r.bookmark);
    o["field"] = orNull(r.field);
    o["underlineStyle"] = orNull(r.underlineStyle);
    o["underlineColor"] = orNull(r.underlineColor);
    o["underlineThickness"] = orNull(r.underlineThickness);
    o["underlineWordsOnly"] = r.underlineWordsOnly;
    o["smallCaps"] = r.smallCaps;
    o["allCaps"] = r.allCaps;
    o["hidden"] = r.hidden;
    o["charScale"] = orNull(r.charScale);
    o["charSpacing"] = orNull(r.charSpacing);
    o["charPosition"] = orNull(r.charPosition);
    o["kerningEnabled"] = r.kerningEnabled;
    o["kerningMin"] = orNull(r.kerningMin);
    o["outline"] = r.outline;
    o["emboss"] = r.emboss;
    return o;
}

Block blockFromJson(const Json& v)
{
    Block b;
    if (!v.is_object())
        return b;
    b.id = text(v, "id").value_or(QString());
    // An absent or non-string type reads as "paragraph" and alignment as "left"; the id stays an
    // empty string.
    b.type = text(v, "type").value_or(QStringLiteral("paragraph"));
    b.alignment = text(v, "alignment").value_or(QStringLiteral("left"));
    const auto runs = v.find("runs");
    if (runs != v.end() && runs->is_array())
        for (const Json& r : *runs)
            b.runs.push_back(runFromJson(r));
    const auto attrs = v.find("attrs");
    // attrs is kept only when it is an object; otherwise the block keeps its default empty object.
    if (attrs != v.end() && attrs->is_object())
        b.attrs = *attrs;
    return b;
}

Json blockToJson(const Block& b)
{
    Json o = Json::object();
    o["id"] = b.id.toStdString();
    o["type"] = b.type.toStdString();
    o["alignment"] = b.alignment.toStdString();
    Json runs = Json::array();
    for (const Run& r : b.runs)
        runs.push_back(runToJson(r));
    o["runs"] = std::move(runs);
    // attrs is a public Json member that callers can set to any value, so a non-object is written
    // as an empty object.
    o["attrs"] = b.attrs.is_object() ? b.attrs : Json::object();
    return o;
}

PageLayout pageLayoutFromJson(const Json& v)
{
    PageLayout p;
    if (!v.is_object())
        return p;
    p.padding = text(v, "padding");
    p.maxWidth = text(v, "maxWidth");
    p.aspectRatio = text(v, "aspectRatio");
    p.columnCount = text(v, "columnCount");
    p.backgroundColor = text(v, "backgroundColor");
    p.border = text(v, "border");
    p.watermark = text(v, "watermark");
    p.gutter = text(v, "gutter");
    p.gutterPosition = text(v, "gutterPosition");
    p.watermarkFont = text(v, "watermarkFont");
    p.watermarkSize = text(v, "watermarkSize");
    p.watermarkColor = text(v, "watermarkColor");
    p.watermarkSemitransparent = text(v, "watermarkSemitransparent");
    p.watermarkLayout = text(v, "watermarkLayout");
    return p;
}

Json pageLayoutToJson(const PageLayout& p)
{
    Json o = Json::object();
    o["padding"] = orNull(p.padding);
    o["maxWidth"] = orNull(p.maxWidth);
    o["aspectRatio"] = orNull(p.aspectRatio);
    o["columnCount"] = orNull(p.columnCount);
    o["backgroundColor"] = orNull(p.backgroundColor);
    o["border"] = orNull(p.border);
    o["watermark"] = orNull(p.watermark);
    // Key names paired with pointers to their members; unlike the seven above, these are left out
    // of the output when unset instead of being written as null.
    const std::pair<const char*, const std::optional<QString>*> extras[] = {
        {"gutter", &p.gutter},
        {"gutterPosition", &p.gutterPosition},
        {"watermarkFont", &p.watermarkFont},
        {"watermarkSize", &p.watermarkSize},
        {"watermarkColor", &p.watermarkColor},
        {"watermarkSemitransparent", &p.watermarkSemitransparent},
        {"watermarkLayout", &p.watermarkLayout}};
    for (const auto& [name, value] : extras)
        if (*value)
            o[name] = value->value().toStdString();
    return o;
}

StructuredDocument documentFromJson(const Json& v)
{
    StructuredDocument d;
    if (!v.is_object())
        return d;
    const auto blocks = v.find("blocks");
    if (blocks != v.end() && blocks->is_array())
        for (const Json& b : *blocks)
            d.blocks.push_back(blockFromJson(b));
    const auto layout = v.find("pageLayout");
    // Read whenever the key is present; a non-object value makes pageLayoutFromJson return an
    // all-unset layout.
    if (layout != v.end())
        d.pageLayout = pageLayoutFromJson(*layout);
    const auto ops = v.find("operations");
    if (ops != v.end() && ops->is_array())
        for (const Json& op : *ops)
            if (op.is_string())
                d.operations += jsonString(op);
    // An absent or non-string savedAt keeps the epoch timestamp the struct starts with.
    d.savedAt = text(v, "savedAt").value_or(d.savedAt);
    return d;
}

Json documentToJson(const StructuredDocument& d)
{
    Json o = Json::object();
    // The version is written as the string "2", not a number.
    o["schemaVersion"] = "2";
    Json blocks = Json::array();
    for (const Block& b : d.blocks)
        blocks.push_back(blockToJson(b));
    o["blocks"] = std::move(blocks);
    o["pageLayout"] = pageLayoutToJson(d.pageLayout);
    Json ops = Json::array();
    for (const QString& op : d.operations)
        ops.push_back(op.toStdString());
    o["operations"] = std::move(ops);
    o["savedAt"] = d.savedAt.toStdString();
    return o;
}

} // namespace lekhora::word
