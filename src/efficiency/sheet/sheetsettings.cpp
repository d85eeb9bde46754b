#include "efficiency/sheet/sheetsettings.h"

#include "efficiency/sheet/cellref.h"
#include "efficiency/sheet/sheetjson.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <functional>

namespace lekhora::sheet {

using nlohmann::ordered_json;

ordered_json defaultSettings()
{
    ordered_json s = ordered_json::object();
    s["gridlines"] = true;
    s["headings"] = true;
    s["formulaBar"] = true;
    s["printGridlines"] = false;
    s["printHeadings"] = false;
    s["printArea"] = nullptr;
    s["orientation"] = "portrait";
    s["paperSize"] = "Letter";
    s["margins"] = "Normal";
    s["header"] = ordered_json::object();
    s["footer"] = ordered_json::object();
    s["zoom"] = 100;
    return s;
}

void fillSettingDefaults(ordered_json& settings)
{
    if (!settings.is_object())
        settings = ordered_json::object();
    const ordered_json d = defaultSettings();
    for (auto it = d.begin(); it != d.end(); ++it)
        if (!settings.contains(it.key()))
            settings[it.key()] = it.value();
}

std::optional<ordered_json> settingAt(const ordered_json& settings, const QString& path)
{
    const ordered_json* cur = &settings;
    for (const QString& part : path.split(u'.')) {
        if (!cur->is_object())
            return std::nullopt;
        auto it = cur->find(part.toStdString());
        if (it == cur->end())
            return std::nullopt;
        cur = &*it;
    }
    return *cur;
}

bool isHexColor(const ordered_json& j)
{
    static const QRegularExpression re(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    return j.is_string() && re.match(textOf(j)).hasMatch();
}

bool isValidSheetName(const QString& name)
{
    if (name.isEmpty() || name.size() > 31)
        return false;
    for (QChar c : name)
        if (QStringLiteral("[]:*?/\\").contains(c))
            return false;
    return true;
}

bool isValidDefinedName(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.]{0,39}$"));
    if (!re.match(name).hasMatch())
        return false;
    return !parseAddress(name);
}

namespace {

bool isInt(const ordered_json& j, double lo, double hi)
{
    if (!j.is_number())
        return false;
    const double v = j.get<double>();
    return v == std::floor(v) && v >= lo && v <= hi;
}
bool isNum(const ordered_json& j, double lo, double hi)
{
    return j.is_number() && j.get<double>() >= lo && j.get<double>() <= hi;
}
bool isText(const ordered_json& j, int maxLen)
{
    return j.is_string() && textOf(j).size() <= maxLen;
}
bool oneOf(const ordered_json& j, std::initializer_list<const char*> options)
{
    if (!j.is_string())
        return false;
    const std::string& s = j.get_ref<const std::string&>();
    for (const char* o : options)
        if (s == o)
            return true;
    return false;
}
bool isRangeText(const ordered_json& j)
{
    return j.is_string() && parseRange(textOf(j)).has_value();
}
bool isTwoAddressRange(const ordered_json& j)
{
    return j.is_string() && parseTwoAddressRange(textOf(j)).has_value();
}
bool isColumnLetters(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Z]$"));
    return re.match(s).hasMatch();
}
bool listOf(const ordered_json& j, size_t maxCount, const std::function<bool(const ordered_json&)>& ok)
{
    if (!j.is_array() || j.size() > maxCount)
        return false;
    for (const auto& e : j)
        if (!ok(e))
            return false;
    return true;
}
bool onlyKeys(const ordered_json& j, std::initializer_list<const char*> keys)
{
    if (!j.is_object())
        return false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : keys)
            if (it.key() == k)
                known = true;
        if (!known)
            return false;
    }
    return true;
}
bool nullOr(const ordered_json& j, const std::function<bool(const ordered_json&)>& ok)
{
    return j.is_null() || ok(j);
}

bool headerFooter(const ordered_json& j)
{
    if (!onlyKeys(j, {"left", "center", "right"}))
        return false;
    for (const auto& v : j)
        if (!isText(v, 255))
            return false;
    return true;
}

bool conditionalFormat(const ordered_json& j)
{
    if (!onlyKeys(j, {"range", "type", "style", "value", "value2"}))
        return false;
    if (!j.contains("range") || !isRangeText(j["range"]))
        return false;
    if (!j.contains("type")
        || !oneOf(j["type"], {"greaterThan", "lessThan", "between", "equalTo", "textContains", "duplicate", "unique",
                              "top", "bottom", "topPercent", "bottomPercent", "aboveAverage", "belowAverage",
                              "dataBar", "colorScale", "iconSet"}))
        return false;
    if (!j.contains("style")
        || !oneOf(j["style"], {"lightRedDarkRed", "yellowDarkYellow", "greenDarkGreen", "lightRed", "redText",
                               "redBorder", "blueBar", "greenBar", "redBar", "orangeBar", "greenYellowRed",
                               "redYellowGreen", "greenWhite", "redWhite", "arrows3", "trafficLights3"}))
        return false;
    for (const char* k : {"value", "value2"})
        if (j.contains(k) && !(j[k].is_number() || j[k].is_string()))
            return false;
    return true;
}

bool chart(const ordered_json& j)
{
    static const QRegularExpression id(QStringLiteral("^chart[0-9]+$"));
    if (!onlyKeys(j, {"id", "type", "range", "title", "anchor"}))
        return false;
    if (!j.contains("id") || !j["id"].is_string() || !id.match(textOf(j["id"])).hasMatch())
        return false;
    if (!j.contains("type") || !oneOf(j["type"], {"column", "bar", "line", "pie"}))
        return false;
    if (!j.contains("range") || !isTwoAddressRange(j["range"]))
        return false;
    if (j.contains("title") && !isText(j["title"], 255))
        return false;
    if (j.contains("anchor") && !(j["anchor"].is_string() && parseAddress(textOf(j["anchor"]))))
        return false;
    return true;
}

bool validationRule(const ordered_json& j)
{
    if (!onlyKeys(j, {"range", "type", "operator", "value1", "value2", "list", "message", "title"}))
        return false;
    if (!j.contains("range") || !isRangeText(j["range"]))
        return false;
    if (!j.contains("type") || !oneOf(j["type"], {"whole", "decimal", "list", "date", "textLength"}))
        return false;
    if (j.contains("operator")
        && !oneOf(j["operator"], {"between", "notBetween", "equal", "notEqual", "greater", "less", "greaterOrEqual",
                                  "lessOrEqual"}))
        return false;
    for (const char* k : {"value1", "value2"})
        if (j.contains(k) && !(j[k].is_string() || j[k].is_number() || j[k].is_null()))
            return false;
    for (const char* k : {"list", "message", "title"})
        if (j.contains(k) && !(j[k].is_string() || j[k].is_null()))
            return false;
    return jsonLength(j) <= 1000;
}

} // namespace

std::optional<QString> settingsProblem(const ordered_json& s)
{
    if (!s.is_object())
        return QStringLiteral("The sheet settings are not a record.");
    if (jsonLength(s) > 20000)
        return QStringLiteral("The sheet settings are longer than 20,000 characters.");
    static const QRegularExpression titleRows(QStringLiteral("^\\$?[0-9]{1,3}:\\$?[0-9]{1,3}$"));
    static const QRegularExpression titleCols(QStringLiteral("^\\$?[A-Za-z]{1,2}:\\$?[A-Za-z]{1,2}$"));
    static const QRegularExpression rowText(QStringLiteral("^[0-9]{1,3}$"));
    for (auto it = s.begin(); it != s.end(); ++it) {
        const std::string& k = it.key();
        const ordered_json& v = it.value();
        bool ok;
        if (k == "gridlines" || k == "headings" || k == "formulaBar" || k == "printGridlines" || k == "printHeadings"
            || k == "protected" || k == "centerHorizontally" || k == "centerVertically")
            ok = v.is_boolean();
        else if (k == "printArea")
            ok = nullOr(v, isRangeText);
        else if (k == "orientation")
            ok = oneOf(v, {"portrait", "landscape"});
        else if (k == "paperSize")
            ok = oneOf(v, {"Letter", "Legal", "A4", "A5", "A3", "Executive", "Tabloid", "B5"});
        else if (k == "margins")
            ok = oneOf(v, {"Normal", "Wide", "Narrow"});
        else if (k == "header" || k == "footer")
            ok = headerFooter(v);
        else if (k == "zoom")
            ok = isNum(v, 10, 400);
        else if (k == "name")
            ok = v.is_string() && isValidSheetName(textOf(v));
        else if (k == "freeze")
            ok = nullOr(v, [](const ordered_json& j) { return j.is_string() && parseAddress(textOf(j)); });
        else if (k == "filter")
            ok = nullOr(v, isTwoAddressRange);
        else if (k == "filterHidden") {
            ok = v.is_object();
            if (ok)
                for (auto c = v.begin(); c != v.end() && ok; ++c)
                    ok = isColumnLetters(QString::fromStdString(c.key()))
                        && listOf(c.value(), 500, [](const ordered_json& e) { return e.is_string(); });
        } else if (k == "printTitleRows")
            ok = nullOr(v, [&](const ordered_json& j) { return j.is_string() && titleRows.match(textOf(j)).hasMatch(); });
        else if (k == "printTitleCols")
            ok = nullOr(v, [&](const ordered_json& j) { return j.is_string() && titleCols.match(textOf(j)).hasMatch(); });
        else if (k == "conditionalFormats")
            ok = listOf(v, 50, conditionalFormat);
        else if (k == "charts")
            ok = listOf(v, 10, chart);
        else if (k == "hiddenRows")
            ok = listOf(v, 500, [](const ordered_json& e) { return isInt(e, 1, 500); });
        else if (k == "hiddenCols")
            ok = listOf(v, 26, [](const ordered_json& e) { return isInt(e, 0, 25); });
        else if (k == "colWidths") {
            ok = v.is_object();
            if (ok)
                for (auto c = v.begin(); c != v.end() && ok; ++c)
                    ok = isColumnLetters(QString::fromStdString(c.key())) && isNum(c.value(), 0, 255);
        } else if (k == "rowHeights") {
            ok = v.is_object();
            if (ok)
                for (auto c = v.begin(); c != v.end() && ok; ++c)
                    ok = rowText.match(QString::fromStdString(c.key())).hasMatch() && isNum(c.value(), 0, 409);
        } else if (k == "autoFitRows")
            ok = listOf(v, 500, [](const ordered_json& e) { return isInt(e, 1, 500); });
        else if (k == "autoFitCols")
            ok = listOf(v, 26, [](const ordered_json& e) { return e.is_string() && isColumnLetters(textOf(e)); });
        else if (k == "tabColor")
            ok = nullOr(v, isHexColor);
        else if (k == "rowBreaks")
            ok = listOf(v, 100, [](const ordered_json& e) { return isInt(e, 2, 500); });
        else if (k == "scale")
            ok = nullOr(v, [](const ordered_json& j) { return isNum(j, 10, 400); });
        else if (k == "fitWidth" || k == "fitHeight")
            ok = nullOr(v, [](const ordered_json& j) { return isNum(j, 1, 1e9); });
        else if (k == "definedNames") {
            ok = v.is_object();
            if (ok)
                for (auto c = v.begin(); c != v.end() && ok; ++c)
                    ok = isValidDefinedName(QString::fromStdString(c.key())) && isRangeText(c.value());
        } else if (k == "validations")
            ok = listOf(v, 50, validationRule);
        else
            return QStringLiteral("The sheet settings hold an unknown key \"%1\".").arg(QString::fromStdString(k));
        if (!ok)
            return QStringLiteral("The sheet setting \"%1\" is out of its limits.").arg(QString::fromStdString(k));
    }
    return std::nullopt;
}

} // namespace lekhora::sheet
