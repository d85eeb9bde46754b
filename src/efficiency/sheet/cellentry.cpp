/*
 * Supports committing a typed cell entry. It turns typed dates into serial numbers, names the
 * logged operation, spots formulas that produce dates, and finds and checks the sheet's data
 * validation rules. validationRuleFor reads a rule from the settings JSON. validationPasses then
 * measures the value according to the rule's type and compares it with the bounds, which bound
 * reads as numbers or, for date rules, as typed dates.
 */
#include "efficiency/sheet/cellentry.h"

#include "efficiency/sheet/dateserial.h"
#include "efficiency/sheet/numberdisplay.h"
#include "efficiency/sheet/sheetjson.h"

#include <QRegularExpression>

#include <cmath>

namespace lekhora::sheet {

std::optional<double> typedDateSerial(const QString& typed)
{
    // Both forms require a four-digit year, so '1/2/24' is not a date; the day comes first, so
    // '03/04/2024' is 3 April.
    static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})[-/.](\\d{1,2})[-/.](\\d{4})$"));
    static const QRegularExpression ymd(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const QString t = typed.trimmed();
    int y = 0, m = 0, d = 0;
    if (const auto match = dmy.match(t); match.hasMatch()) {
        d = match.captured(1).toInt();
        m = match.captured(2).toInt();
        y = match.captured(3).toInt();
    } else if (const auto match2 = ymd.match(t); match2.hasMatch()) {
        y = match2.captured(1).toInt();
        m = match2.captured(2).toInt();
        d = match2.captured(3).toInt();
    } else {
        return std::nullopt;
    }
    // Only the ranges are checked here; 31-02-2024 passes and is handed to dateSerial unchanged.
    if (m < 1 || m > 12 || d < 1 || d > 31)
        return std::nullopt;
    return dateSerial(y, m, d);
}

QString entryOperationName(const std::optional<QString>& formula)
{
    if (!formula)
        return QStringLiteral("edit");
    // Captures a function name that follows '=' and optional spaces and is directly followed by
    // '('. '=sum(A1:A3)' logs 'formula:SUM', while '=A1+SUM(B1)' logs 'formula'.
    static const QRegularExpression call(QStringLiteral("^=\\s*([A-Za-z][A-Za-z0-9.]*)\\s*\\("));
    if (const auto m = call.match(*formula); m.hasMatch())
        return QStringLiteral("formula:") + m.captured(1).toUpper();
    return QStringLiteral("formula");
}

bool formulaGivesDate(const QString& formula)
{
    // A prefix test on upper-cased text: '=date(…)' and '=DATEVALUE(…)' both count, but '=
    // TODAY()' with a space does not.
    const QString f = formula.toUpper();
    return f.startsWith(QLatin1String("=TODAY")) || f.startsWith(QLatin1String("=DATE"))
        || f.startsWith(QLatin1String("=NOW"));
}

std::optional<ValidationRule> validationRuleFor(const nlohmann::ordered_json& settings, CellAddress cell)
{
    if (!settings.is_object())
        return std::nullopt;
    // Missing or wrong-typed settings mean no rule rather than an error.
    const auto it = settings.find("validations");
    if (it == settings.end() || !it->is_array())
        return std::nullopt;
    for (const auto& r : *it) {
        if (!r.is_object())
            continue;
        // Rules are tried in array order; an entry whose range does not parse is skipped, and the
        // first range containing the cell wins.
        const auto range = parseRange(textOf(r.value("range", nlohmann::ordered_json())));
        if (!range || !range->contains(cell))
            continue;
        ValidationRule rule;
        rule.range = *range;
        rule.type = textOf(r.value("type", nlohmann::ordered_json()));
        rule.op = textOf(r.value("operator", nlohmann::ordered_json()));
        // An absent or empty operator means between.
        if (rule.op.isEmpty())
            rule.op = QStringLiteral("between");
        rule.value1 = r.value("value1", nlohmann::ordered_json());
        rule.value2 = r.value("value2", nlohmann::ordered_json());
        rule.list = textOf(r.value("list", nlohmann::ordered_json()));
        rule.message = textOf(r.value("message", nlohmann::ordered_json()));
        rule.title = textOf(r.value("title", nlohmann::ordered_json()));
        return rule;
    }
    return std::nullopt;
}

QStringList validationChoices(const ValidationRule& rule)
{
    QStringList out;
    for (const QString& c : rule.list.split(u','))
        if (!c.trimmed().isEmpty())
            out.append(c.trimmed());
    return out;
}

namespace {

std::optional<double> plainNumber(const QString& s)
{
    bool ok = false;
    const double v = s.trimmed().toDouble(&ok);
    // Blank input is rejected, and so is any non-finite result.
    if (!ok || !std::isfinite(v) || s.trimmed().isEmpty())
        return std::nullopt;
    return v;
}

// A bound may be a JSON number or text. For date rules, text is first tried as a typed date, so
// '01/01/2024' works as a date bound.
std::optional<double> bound(const nlohmann::ordered_json& j, bool asDate)
{
    if (j.is_number())
        return j.get<double>();
    if (!j.is_string())
        return std::nullopt;
    const QString t = textOf(j);
    if (t.trimmed().isEmpty())
        return std::nullopt;
    if (asDate)
        if (auto d = typedDateSerial(t))
            return d;
    return plainNumber(t);
}

// Numbers are compared as their general-format text; values that are neither number nor text count
// as empty text.
QString valueText(const CellValue& v)
{
    if (v.isNumber())
        return generalNumberText(v.number());
    return v.isText() ? v.text() : QString();
}

} // namespace

bool validationPasses(const ValidationRule& rule, const CellValue& value)
{
    // Empty values pass every rule type.
    if (value.isNull() || (value.isText() && value.text().isEmpty()))
        return true;
    if (rule.type == QLatin1String("list")) {
        const QString v = valueText(value).trimmed().toLower();
        // List matching ignores case and surrounding spaces on both sides.
        for (const QString& c : rule.list.split(u','))
            if (c.trimmed().toLower() == v)
                return true;
        return false;
    }
    const bool isDate = rule.type == QLatin1String("date");
    std::optional<double> q;
    // textLength measures the value's text, numbers included. A date rule accepts a number or
    // typed date text, whole and decimal need a number, and any other type passes.
    if (rule.type == QLatin1String("textLength"))
        q = double(valueText(value).size());
    else if (isDate)
        q = value.isNumber() ? std::optional<double>(value.number()) : typedDateSerial(value.text());
    else if (rule.type == QLatin1String("whole") || rule.type == QLatin1String("decimal"))
        q = value.isNumber() ? std::optional<double>(value.number()) : std::nullopt;
    else
        return true;
    // A value that cannot be measured fails, for example text under a whole rule.
    if (!q)
        return false;
    if (rule.type == QLatin1String("whole") && std::floor(*q) != *q)
        return false;
    const std::optional<double> b1 = bound(rule.value1, isDate);
    const std::optional<double> b2 = bound(rule.value2, isDate);
    // A rule whose first bound cannot be read accepts every value.
    if (!b1)
        return true;
    const double x = *q;
    const QString& op = rule.op;
    if (op == QLatin1String("between") || op == QLatin1String("notBetween")) {
        // between needs both bounds, and they are ordered first: value1 5 and value2 1 still
        // accept 3.
        if (!b2)
            return false;
        const double lo = std::min(*b1, *b2), hi = std::max(*b1, *b2);
        const bool inside = x >= lo && x <= hi;
        return op == QLatin1String("between") ? inside : !inside;
    }
    if (op == QLatin1String("equal"))
        return x == *b1;
    if (op == QLatin1String("notEqual"))
        return x != *b1;
    if (op == QLatin1String("greater"))
        return x > *b1;
    if (op == QLatin1String("less"))
        return x < *b1;
    if (op == QLatin1String("greaterOrEqual"))
        return x >= *b1;
    if (op == QLatin1String("lessOrEqual"))
        return x <= *b1;
    // Unknown operators pass.
    return true;
}

} // namespace lekhora::sheet
