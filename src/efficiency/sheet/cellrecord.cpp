/*
 * Defines how cell values and records behave and how they map to JSON. CellValue holds a number,
 * text or nothing in a variant. CellRecord carries the value, the formula and many optional style
 * fields. cellToJson always writes a fixed set of members and adds the optional ones only when
 * set. cellFromJson reads them back through a name table and ignores unknown names and wrong-typed
 * values. cellField fetches one member by serialising the whole record.
 */
#include "efficiency/sheet/cellrecord.h"

#include "efficiency/sheet/sheetjson.h"

#include <QStringList>

#include <cstdint>
#include <iterator>
#include <string_view>

namespace lekhora::sheet {

using nlohmann::ordered_json;

const QString& CellValue::text() const
{
    // A static empty string lets callers get a reference even when the value is not text.
    static const QString empty;
    return isText() ? std::get<QString>(v_) : empty;
}

bool CellValue::operator==(const CellValue& o) const
{
    // Different alternatives never compare equal, so the number 0 differs from empty text.
    if (v_.index() != o.v_.index())
        return false;
    if (isNumber()) {
        const double a = number(), b = o.number();
        // a != a holds only for NaN, so two NaN values compare equal here even though plain ==
        // would say they differ.
        return a == b || (a != a && b != b);
    }
    return v_ == o.v_;
}

// Some fields count as set by presence alone (fontColor, fillColor, align, decimals, locked),
// others only when they differ from zero, false or empty. A 'General' number format and false
// bold, italic or underline do not count.
bool CellRecord::isEmpty() const
{
    auto nonEmptyText = [](const std::optional<QString>& s) { return s && !s->isEmpty(); };
    if (!value.isNull() || formula)
        return false;
    if (bold || italic || underline || fontColor || fillColor || nonEmptyText(border) || align)
        return false;
    if (numberFormat && *numberFormat != QLatin1String("General"))
        return false;
    if (decimals || locked)
        return false;
    auto nonZero = [](const std::optional<double>& d) { return d && *d != 0; };
    auto isTrue = [](const std::optional<bool>& b) { return b && *b; };
    if (nonZero(fontSize) || nonEmptyText(fontFamily) || nonEmptyText(vAlign) || isTrue(wrap) || nonZero(rotate)
        || nonZero(indent) || isTrue(strike) || nonEmptyText(comment) || nonEmptyText(underlineStyle)
        || nonEmptyText(vertAlign) || isTrue(hiddenFormula) || nonEmptyText(link) || isTrue(shrink)
        || nonEmptyText(currency))
        return false;
    return true;
}

// Copies every style field, including unset ones, which clear the target. Value, formula, comment
// and link are left as they are.
void CellRecord::copyStyleFrom(const CellRecord& f)
{
    bold = f.bold;
    italic = f.italic;
    underline = f.underline;
    fontColor = f.fontColor;
    fillColor = f.fillColor;
    border = f.border;
    numberFormat = f.numberFormat;
    align = f.align;
    fontSize = f.fontSize;
    fontFamily = f.fontFamily;
    vAlign = f.vAlign;
    wrap = f.wrap;
    rotate = f.rotate;
    indent = f.indent;
    strike = f.strike;
    decimals = f.decimals;
    underlineStyle = f.underlineStyle;
    vertAlign = f.vertAlign;
    shrink = f.shrink;
    currency = f.currency;
    locked = f.locked;
    hiddenFormula = f.hiddenFormula;
}

// The same 22 fields that copyStyleFrom copies, in the same order.
const QStringList& styleFieldNames()
{
    static const QStringList names{
        QStringLiteral("bold"),         QStringLiteral("italic"),        QStringLiteral("underline"),
        QStringLiteral("fontColor"),    QStringLiteral("fillColor"),     QStringLiteral("border"),
        QStringLiteral("numberFormat"), QStringLiteral("align"),         QStringLiteral("fontSize"),
        QStringLiteral("fontFamily"),   QStringLiteral("vAlign"),        QStringLiteral("wrap"),
        QStringLiteral("rotate"),       QStringLiteral("indent"),        QStringLiteral("strike"),
        QStringLiteral("decimals"),     QStringLiteral("underlineStyle"), QStringLiteral("vertAlign"),
        QStringLiteral("shrink"),       QStringLiteral("currency"),      QStringLiteral("locked"),
        QStringLiteral("hiddenFormula")};
    return names;
}

namespace {

ordered_json valueJson(const CellValue& v)
{
    if (v.isNumber())
        return jsonNumber(v.number());
    if (v.isText())
        return jsonText(v.text());
    return nullptr;
}

} // namespace

ordered_json cellToJson(const CellRecord& c)
{
    // value, formula, the three bool flags and five text styles are always written, with unset
    // texts going through jsonOptText. The remaining fields appear only when set, which keeps a
    // plain cell short.
    ordered_json j = ordered_json::object();
    j["value"] = valueJson(c.value);
    j["formula"] = jsonOptText(c.formula);
    j["bold"] = c.bold;
    j["italic"] = c.italic;
    j["underline"] = c.underline;
    j["fontColor"] = jsonOptText(c.fontColor);
    j["fillColor"] = jsonOptText(c.fillColor);
    j["border"] = jsonOptText(c.border);
    j["numberFormat"] = jsonOptText(c.numberFormat);
    j["align"] = jsonOptText(c.align);
    auto num = [&](const char* k, const std::optional<double>& v) {
        if (v)
            j[k] = jsonNumber(*v);
    };
    auto text = [&](const char* k, const std::optional<QString>& v) {
        if (v)
            j[k] = jsonText(*v);
    };
    auto flag = [&](const char* k, const std::optional<bool>& v) {
        if (v)
            j[k] = *v;
    };
    num("fontSize", c.fontSize);
    text("fontFamily", c.fontFamily);
    text("vAlign", c.vAlign);
    flag("wrap", c.wrap);
    num("rotate", c.rotate);
    num("indent", c.indent);
    flag("strike", c.strike);
    num("decimals", c.decimals);
    text("comment", c.comment);
    text("underlineStyle", c.underlineStyle);
    text("vertAlign", c.vertAlign);
    flag("locked", c.locked);
    flag("hiddenFormula", c.hiddenFormula);
    text("link", c.link);
    flag("shrink", c.shrink);
    text("currency", c.currency);
    return j;
}

namespace {

// How each member of a cell record is read: the member's name and the setter that takes its value.
// A value of the wrong type leaves the field at its default.
using FieldSetter = void (*)(CellRecord&, const ordered_json&);

// One reader is instantiated per member pointer, so every reader fits the single FieldSetter type
// used by the table.
template <std::optional<QString> CellRecord::*field>
void readText(CellRecord& c, const ordered_json& v)
{
    if (v.is_string())
        c.*field = QString::fromStdString(v.get_ref<const std::string&>());
}

template <std::optional<double> CellRecord::*field>
void readNumber(CellRecord& c, const ordered_json& v)
{
    if (v.is_number())
        c.*field = v.get<double>();
}

template <std::optional<bool> CellRecord::*field>
void readFlag(CellRecord& c, const ordered_json& v)
{
    if (v.is_boolean())
        c.*field = v.get<bool>();
}

template <bool CellRecord::*field>
void readBool(CellRecord& c, const ordered_json& v)
{
    if (v.is_boolean())
        c.*field = v.get<bool>();
}

// Text is cut to 1000 characters on reading; any other type leaves the value empty.
void readValue(CellRecord& c, const ordered_json& v)
{
    if (v.is_number())
        c.value = CellValue(v.get<double>());
    else if (v.is_string())
        c.value = CellValue(QString::fromStdString(v.get_ref<const std::string&>()).left(1000));
}

struct FieldReader {
    std::string_view name;
    FieldSetter read;
};

// These names must match the keys cellToJson writes, or a field is lost on a round trip.
constexpr FieldReader kFieldReaders[] = {
    {"value", readValue},
    {"formula", readText<&CellRecord::formula>},
    {"bold", readBool<&CellRecord::bold>},
    {"italic", readBool<&CellRecord::italic>},
    {"underline", readBool<&CellRecord::underline>},
    {"fontColor", readText<&CellRecord::fontColor>},
    {"fillColor", readText<&CellRecord::fillColor>},
    {"border", readText<&CellRecord::border>},
    {"numberFormat", readText<&CellRecord::numberFormat>},
    {"align", readText<&CellRecord::align>},
    {"fontSize", readNumber<&CellRecord::fontSize>},
    {"fontFamily", readText<&CellRecord::fontFamily>},
    {"vAlign", readText<&CellRecord::vAlign>},
    {"wrap", readFlag<&CellRecord::wrap>},
    {"rotate", readNumber<&CellRecord::rotate>},
    {"indent", readNumber<&CellRecord::indent>},
    {"strike", readFlag<&CellRecord::strike>},
    {"decimals", readNumber<&CellRecord::decimals>},
    {"comment", readText<&CellRecord::comment>},
    {"underlineStyle", readText<&CellRecord::underlineStyle>},
    {"vertAlign", readText<&CellRecord::vertAlign>},
    {"locked", readFlag<&CellRecord::locked>},
    {"hiddenFormula", readFlag<&CellRecord::hiddenFormula>},
    {"link", readText<&CellRecord::link>},
    {"shrink", readFlag<&CellRecord::shrink>},
    {"currency", readText<&CellRecord::currency>},
};
// seen is a 32-bit mask with one bit per table row, so the table must stay below 32 rows.
static_assert(std::size(kFieldReaders) < 32);

} // namespace

CellRecord cellFromJson(const ordered_json& j)
{
    // One pass over the members (a cell written by the editor has ten or more), each name matched
    // against the table; the first member of a name counts, as a look-up by name would find it.
    CellRecord c;
    if (!j.is_object())
        return c;
    // Bit f marks that row f has already been read, so a repeated name is skipped instead of being
    // read again.
    std::uint32_t seen = 0;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& name = it.key();
        for (std::size_t f = 0; f < std::size(kFieldReaders); ++f) {
            if (kFieldReaders[f].name != name)
                continue;
            if (!(seen & (1u << f))) {
                seen |= 1u << f;
                kFieldReaders[f].read(c, it.value());
            }
            // Stops at the first matching name; each name appears once in the table.
            break;
        }
    }
    return c;
}

// Builds the full JSON on every call; a name that cellToJson omits, whether an unset optional
// field or an unknown name, gives null.
ordered_json cellField(const CellRecord& c, const std::string& name)
{
    const ordered_json j = cellToJson(c);
    auto it = j.find(name);
    return it == j.end() ? ordered_json(nullptr) : *it;
}

} // namespace lekhora::sheet
