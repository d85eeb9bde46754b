#include "efficiency/sheet/cellrecord.h"

#include "efficiency/sheet/sheetjson.h"

#include <QStringList>

namespace lekhora::sheet {

using nlohmann::ordered_json;

const QString& CellValue::text() const
{
    static const QString empty;
    return isText() ? std::get<QString>(v_) : empty;
}

bool CellValue::operator==(const CellValue& o) const
{
    if (v_.index() != o.v_.index())
        return false;
    if (isNumber()) {
        const double a = number(), b = o.number();
        return a == b || (a != a && b != b);
    }
    return v_ == o.v_;
}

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

std::optional<QString> optText(const ordered_json& j, const char* key)
{
    auto it = j.find(key);
    if (it == j.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get_ref<const std::string&>());
}

std::optional<double> optNumber(const ordered_json& j, const char* key)
{
    auto it = j.find(key);
    if (it == j.end() || !it->is_number())
        return std::nullopt;
    return it->get<double>();
}

std::optional<bool> optBool(const ordered_json& j, const char* key)
{
    auto it = j.find(key);
    if (it == j.end() || !it->is_boolean())
        return std::nullopt;
    return it->get<bool>();
}

} // namespace

ordered_json cellToJson(const CellRecord& c)
{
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

CellRecord cellFromJson(const ordered_json& j)
{
    CellRecord c;
    if (!j.is_object())
        return c;
    if (auto it = j.find("value"); it != j.end()) {
        if (it->is_number()) {
            c.value = CellValue(it->get<double>());
        } else if (it->is_string()) {
            c.value = CellValue(QString::fromStdString(it->get_ref<const std::string&>()).left(1000));
        }
    }
    c.formula = optText(j, "formula");
    c.bold = optBool(j, "bold").value_or(false);
    c.italic = optBool(j, "italic").value_or(false);
    c.underline = optBool(j, "underline").value_or(false);
    c.fontColor = optText(j, "fontColor");
    c.fillColor = optText(j, "fillColor");
    c.border = optText(j, "border");
    c.numberFormat = optText(j, "numberFormat");
    c.align = optText(j, "align");
    c.fontSize = optNumber(j, "fontSize");
    c.fontFamily = optText(j, "fontFamily");
    c.vAlign = optText(j, "vAlign");
    c.wrap = optBool(j, "wrap");
    c.rotate = optNumber(j, "rotate");
    c.indent = optNumber(j, "indent");
    c.strike = optBool(j, "strike");
    c.decimals = optNumber(j, "decimals");
    c.comment = optText(j, "comment");
    c.underlineStyle = optText(j, "underlineStyle");
    c.vertAlign = optText(j, "vertAlign");
    c.locked = optBool(j, "locked");
    c.hiddenFormula = optBool(j, "hiddenFormula");
    c.link = optText(j, "link");
    c.shrink = optBool(j, "shrink");
    c.currency = optText(j, "currency");
    return c;
}

ordered_json cellField(const CellRecord& c, const std::string& name)
{
    const ordered_json j = cellToJson(c);
    auto it = j.find(name);
    return it == j.end() ? ordered_json(nullptr) : *it;
}

} // namespace lekhora::sheet
