/*
 * Supplies the default sheet settings, fills in keys a record lacks, reads nested values by dotted
 * path, and decides whether a settings record stays within its limits. settingsProblem walks the
 * record's keys in order and hands each value to the predicate that settingChecks maps to that
 * key. Each predicate is built from small shape helpers such as isInt, oneOf, listOf, onlyKeys and
 * nullOr, plus record checks for conditional formats, charts and validation rules. The name,
 * colour and defined-name checks are also used on their own.
 */
#include "efficiency/sheet/sheetsettings.h"

#include "efficiency/sheet/cellref.h"
#include "efficiency/sheet/sheetjson.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <functional>
#include <map>

namespace lekhora::sheet {

using nlohmann::ordered_json;

ordered_json defaultSettings()
{
    // Each of these twelve defaults passes its own check in settingChecks: null printArea passes
    // nullOr, the empty header and footer objects pass onlyKeys, and zoom 100 lies within 10 to
    // 400.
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
    // Anything that is not an object is replaced wholesale, so a malformed record loses all its
    // content; an existing key is kept as is, even when its value would fail settingsProblem.
    if (!settings.is_object())
        settings = ordered_json::object();
    const ordered_json d = defaultSettings();
    for (auto it = d.begin(); it != d.end(); ++it)
        if (!settings.contains(it.key()))
            settings[it.key()] = it.value();
}

// Follows a dotted path one object level at a time, so "header.left" reads
// settings["header"]["left"]; it gives nullopt when a step is missing or lands on a non-object,
// and otherwise returns the value found.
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
    // Exactly six hex digits in either case, with no leading '#': "ff00AA" passes, "#FF00AA" and
    // "FFF" fail, and non-strings fail before the match.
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
    // The pattern admits 1 to 40 characters: a letter or underscore first, then letters, digits,
    // underscores or dots. A name that parseAddress accepts, such as "A1", is still refused.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.]{0,39}$"));
    if (!re.match(name).hasMatch())
        return false;
    return !parseAddress(name);
}

namespace {

// Whole numbers only, with inclusive bounds: 3.0 passes isInt(j, 1, 5) but 2.5 and the string "3"
// fail.
bool isInt(const ordered_json& j, double lo, double hi)
{
    if (!j.is_number())
        return false;
    const double v = j.get<double>();
    return v == std::floor(v) && v >= lo && v <= hi;
}
bool isNum(const ordered_json& j, double lo, double hi)
{
    // Inclusive bounds and fractions are allowed, so 10.5 passes a 10 to 400 check.
    return j.is_number() && j.get<double>() >= lo && j.get<double>() <= hi;
}
bool isText(const ordered_json& j, int maxLen)
{
    return j.is_string() && textOf(j).size() <= maxLen;
}
// The match is exact and case-sensitive, so "Portrait" does not match "portrait".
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
    // Only a single uppercase letter A to Z matches; "AA" and "a" fail, which limits the
    // column-keyed settings to 26 columns.
    static const QRegularExpression re(QStringLiteral("^[A-Z]$"));
    return re.match(s).hasMatch();
}
bool listOf(const ordered_json& j, size_t maxCount, const std::function<bool(const ordered_json&)>& ok)
{
    // An empty array passes; an array longer than maxCount is refused before any element is
    // checked.
    if (!j.is_array() || j.size() > maxCount)
        return false;
    for (const auto& e : j)
        if (!ok(e))
            return false;
    return true;
}
bool onlyKeys(const ordered_json& j, std::initializer_list<const char*> keys)
{
    // This checks only that no unexpected key appears. Missing keys and an empty object pass, so
    // callers test required keys with contains.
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
    // Each present part, left, center or right, must be a string of at most 255 characters; null
    // and numbers fail.
    if (!onlyKeys(j, {"left", "center", "right"}))
        return false;
    for (const auto& v : j)
        if (!isText(v, 255))
            return false;
    return true;
}

bool conditionalFormat(const ordered_json& j)
{
    // range, type and style are required, while value and value2 are optional numbers or strings.
    // Type and style are checked separately, so any listed style can go with any listed type.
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
    // The id must look like "chart7", the range must satisfy parseTwoAddressRange, and the
    // optional anchor must be a single address that parseAddress accepts.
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
    // Besides the per-field checks, the whole rule must have a jsonLength of at most 1000, so a
    // long list or message can fail a rule whose fields are each well-formed.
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

namespace {

// The settings record is refused beyond this many characters of JSON.
constexpr int kMaxSettingsCharacters = 20000;

// The limits of the sheet settings, one check per key.
using SettingCheck = bool (*)(const ordered_json& value);

// Every member of an object has a key that passes `key` and a value that passes `value`.
template <class KeyCheck, class ValueCheck>
bool membersAre(const ordered_json& v, KeyCheck key, ValueCheck value)
{
    // Keys are turned into QString before the key check; a non-object value fails, and an empty
    // object passes.
    if (!v.is_object())
        return false;
    for (auto c = v.begin(); c != v.end(); ++c)
        if (!key(QString::fromStdString(c.key())) || !value(c.value()))
            return false;
    return true;
}

bool isFlag(const ordered_json& v) { return v.is_boolean(); }
bool isTitleRows(const ordered_json& j)
{
    // Accepts row spans such as "1:3" or "$1:$3" of one to three digits per side; the order of the
    // two rows is not checked.
    static const QRegularExpression form(QStringLiteral("^\\$?[0-9]{1,3}:\\$?[0-9]{1,3}$"));
    return j.is_string() && form.match(textOf(j)).hasMatch();
}
bool isTitleCols(const ordered_json& j)
{
    // Accepts one or two letters per side in either case, such as "A:B" or "$aa:$ZZ".
    static const QRegularExpression form(QStringLiteral("^\\$?[A-Za-z]{1,2}:\\$?[A-Za-z]{1,2}$"));
    return j.is_string() && form.match(textOf(j)).hasMatch();
}
bool isRowText(const QString& key)
{
    // One to three digits, so "007" and "0" pass as row keys; the value is not parsed.
    static const QRegularExpression form(QStringLiteral("^[0-9]{1,3}$"));
    return form.match(key).hasMatch();
}
bool isRowNumber(const ordered_json& e) { return isInt(e, 1, 500); }

const std::map<std::string, SettingCheck>& settingChecks()
{
    // A key with no entry here is reported as unknown by settingsProblem, so a new setting needs
    // both an entry here and, if it should have a default, one in defaultSettings. hiddenCols uses
    // indices 0 to 25 while colWidths and autoFitCols use letters.
    static const std::map<std::string, SettingCheck> checks = {
        {"gridlines", isFlag},
        {"headings", isFlag},
        {"formulaBar", isFlag},
        {"printGridlines", isFlag},
        {"printHeadings", isFlag},
        {"protected", isFlag},
        {"centerHorizontally", isFlag},
        {"centerVertically", isFlag},
        {"printArea", [](const ordered_json& v) { return nullOr(v, isRangeText); }},
        {"orientation", [](const ordered_json& v) { return oneOf(v, {"portrait", "landscape"}); }},
        {"paperSize",
         [](const ordered_json& v) { return oneOf(v, {"Letter", "Legal", "A4", "A5", "A3", "Executive", "Tabloid", "B5"}); }},
        {"margins", [](const ordered_json& v) { return oneOf(v, {"Normal", "Wide", "Narrow"}); }},
        {"header", headerFooter},
        {"footer", headerFooter},
        {"zoom", [](const ordered_json& v) { return isNum(v, 10, 400); }},
        {"name", [](const ordered_json& v) { return v.is_string() && isValidSheetName(textOf(v)); }},
        {"freeze", [](const ordered_json& v) {
             // Null clears the freeze; otherwise the string must be one cell address.
             return nullOr(v, [](const ordered_json& j) { return j.is_string() && parseAddress(textOf(j)).has_value(); });
         }},
        {"filter", [](const ordered_json& v) { return nullOr(v, isTwoAddressRange); }},
        {"filterHidden", [](const ordered_json& v) {
             // Each single-letter column maps to a list of up to 500 strings, and an empty list
             // passes.
             return membersAre(v, isColumnLetters, [](const ordered_json& list) {
                 return listOf(list, 500, [](const ordered_json& e) { return e.is_string(); });
             });
         }},
        {"printTitleRows", [](const ordered_json& v) { return nullOr(v, isTitleRows); }},
        {"printTitleCols", [](const ordered_json& v) { return nullOr(v, isTitleCols); }},
        {"conditionalFormats", [](const ordered_json& v) { return listOf(v, 50, conditionalFormat); }},
        {"charts", [](const ordered_json& v) { return listOf(v, 10, chart); }},
        {"hiddenRows", [](const ordered_json& v) { return listOf(v, 500, isRowNumber); }},
        {"hiddenCols", [](const ordered_json& v) { return listOf(v, 26, [](const ordered_json& e) { return isInt(e, 0, 25); }); }},
        {"colWidths", [](const ordered_json& v) {
             // Widths from 0 to 255 with fractions allowed, keyed by one uppercase letter, so
             // {"B": 12.5} passes and {"b": 12} fails.
             return membersAre(v, isColumnLetters, [](const ordered_json& w) { return isNum(w, 0, 255); });
         }},
        {"rowHeights", [](const ordered_json& v) {
             // Keyed by row text rather than a number, so {"12": 30} passes but a height above 409
             // fails.
             return membersAre(v, isRowText, [](const ordered_json& h) { return isNum(h, 0, 409); });
         }},
        {"autoFitRows", [](const ordered_json& v) { return listOf(v, 500, isRowNumber); }},
        {"autoFitCols", [](const ordered_json& v) {
             return listOf(v, 26, [](const ordered_json& e) { return e.is_string() && isColumnLetters(textOf(e)); });
         }},
        {"tabColor", [](const ordered_json& v) { return nullOr(v, isHexColor); }},
        {"rowBreaks", [](const ordered_json& v) { return listOf(v, 100, [](const ordered_json& e) { return isInt(e, 2, 500); }); }},
        {"scale", [](const ordered_json& v) { return nullOr(v, [](const ordered_json& j) { return isNum(j, 10, 400); }); }},
        {"fitWidth", [](const ordered_json& v) { return nullOr(v, [](const ordered_json& j) { return isNum(j, 1, 1e9); }); }},
        {"fitHeight", [](const ordered_json& v) { return nullOr(v, [](const ordered_json& j) { return isNum(j, 1, 1e9); }); }},
        {"definedNames", [](const ordered_json& v) { return membersAre(v, isValidDefinedName, isRangeText); }},
        {"validations", [](const ordered_json& v) { return listOf(v, 50, validationRule); }},
    };
    return checks;
}

} // namespace

std::optional<QString> settingsProblem(const ordered_json& s)
{
    // Checks run in a fixed order: the record's type, then its total length, then each key in
    // stored order. Only the first problem is reported, and nullopt means the record passed, which
    // includes an empty object.
    if (!s.is_object())
        return QStringLiteral("The sheet settings are not a record.");
    // The message spells out the kMaxSettingsCharacters value, so changing the constant means
    // changing this text too.
    if (jsonLength(s) > kMaxSettingsCharacters)
        return QStringLiteral("The sheet settings are longer than 20,000 characters.");
    const std::map<std::string, SettingCheck>& checks = settingChecks();
    for (auto it = s.begin(); it != s.end(); ++it) {
        // The lookup uses the raw key, so a key differing only in case, such as "Zoom", is
        // reported as unknown.
        const auto check = checks.find(it.key());
        if (check == checks.end())
            return QStringLiteral("The sheet settings hold an unknown key \"%1\".").arg(QString::fromStdString(it.key()));
        if (!check->second(it.value()))
            return QStringLiteral("The sheet setting \"%1\" is out of its limits.").arg(QString::fromStdString(it.key()));
    }
    return std::nullopt;
}

} // namespace lekhora::sheet
