/*
 * Marks a submitted sheet against JSON rules. markQuestion checks each rule against both the
 * working (starting) sheet and the submission. Rules the starting sheet already meets are left
 * out, so credit needs a real change. checkRule either scores an operation rule (an exact cell
 * value or formula, else a recorded operation for partial marks) or requires every additional
 * criterion. checkCriterion dispatches each criterion by its "rule" kind. Cell properties are read
 * through cellPropertyForMarking, which fills in display defaults so that missing and default
 * formatting compare alike.
 */
#include "efficiency/sheet/sheetmarking.h"

#include "efficiency/sheet/sheetjson.h"
#include "efficiency/sheet/sheetsettings.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <set>

namespace lekhora::sheet {

using nlohmann::ordered_json;

// Rounds half up to two places. 2.675 is stored as 267.49999999999997 after scaling, and the 1e-9
// nudge lifts it past 268 so it becomes 2.68.
double roundMarks(double x)
{
    return std::floor(x * 100 + 0.5 + 1e-9) / 100;
}

int countPartMarkers(const QString& instruction)
{
    // Counts a letter a–h followed by ")" at the start or after whitespace or "(". "a) Bold A1 (b)
    // Merge" counts 2, while the "a)" in "data)" does not count.
    static const QRegularExpression re(QStringLiteral("(?:^|(?<=[\\s(]))[a-hA-H]\\)"));
    int n = 0;
    auto it = re.globalMatch(instruction);
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

// Keeps startingDocument's merges unless the snapshot has a "merges" array. If it does, that array
// replaces them and non-string entries are skipped.
SheetDocument workingSheetForMarking(const ordered_json& snapshot)
{
    SheetDocument doc = startingDocument(snapshot);
    if (snapshot.is_object())
        if (auto m = snapshot.find("merges"); m != snapshot.end() && m->is_array()) {
            doc.merges.clear();
            for (const auto& e : *m)
                if (e.is_string())
                    doc.merges.append(textOf(e));
        }
    return doc;
}

ordered_json cellPropertyForMarking(const CellRecord* cell, const QString& p)
{
    // A missing cell reads as a default record, so an empty cell reports the same defaults as an
    // unformatted one.
    static const CellRecord empty;
    const CellRecord& c = cell ? *cell : empty;
    // An unset value becomes null, text becomes a string, and a double goes through jsonNumber.
    // Any other type is converted as it is.
    auto opt = [](const auto& o) -> ordered_json {
        if (!o)
            return nullptr;
        using T = std::decay_t<decltype(*o)>;
        if constexpr (std::is_same_v<T, QString>)
            return o->toStdString();
        else if constexpr (std::is_same_v<T, double>)
            return jsonNumber(*o);
        else
            return *o;
    };
    if (p == QLatin1String("bold"))
        return c.bold;
    if (p == QLatin1String("italic"))
        return c.italic;
    if (p == QLatin1String("underline"))
        return c.underline;
    if (p == QLatin1String("wrap"))
        return c.wrap.value_or(false);
    if (p == QLatin1String("strike"))
        return c.strike.value_or(false);
    if (p == QLatin1String("fontSize"))
        return jsonNumber(c.fontSize.value_or(11));
    if (p == QLatin1String("fontFamily"))
        return c.fontFamily.value_or(QStringLiteral("Calibri")).toStdString();
    if (p == QLatin1String("vAlign"))
        return c.vAlign.value_or(QStringLiteral("bottom")).toStdString();
    if (p == QLatin1String("rotate"))
        return jsonNumber(c.rotate.value_or(0));
    if (p == QLatin1String("indent"))
        return jsonNumber(c.indent.value_or(0));
    // Colours are upper-cased so that hex digits compare the same in either case.
    if (p == QLatin1String("fontColor"))
        return c.fontColor ? ordered_json(c.fontColor->toUpper().toStdString()) : ordered_json(nullptr);
    if (p == QLatin1String("fillColor"))
        return c.fillColor ? ordered_json(c.fillColor->toUpper().toStdString()) : ordered_json(nullptr);
    // Explicit decimals win. Otherwise the five listed formats report 2, so a Currency cell with
    // no decimals set reads 2. Any other format reads null.
    if (p == QLatin1String("decimals")) {
        if (c.decimals)
            return jsonNumber(*c.decimals);
        static const QStringList twoPlaces{QStringLiteral("Number"), QStringLiteral("Currency"),
                                           QStringLiteral("Accounting"), QStringLiteral("Percentage"),
                                           QStringLiteral("Scientific")};
        if (c.numberFormat && twoPlaces.contains(*c.numberFormat))
            return 2;
        return nullptr;
    }
    if (p == QLatin1String("numberFormat"))
        return opt(c.numberFormat);
    if (p == QLatin1String("align"))
        return opt(c.align);
    if (p == QLatin1String("border"))
        return opt(c.border);
    if (p == QLatin1String("currency"))
        return opt(c.currency);
    if (p == QLatin1String("underlineStyle"))
        return opt(c.underlineStyle);
    if (p == QLatin1String("vertAlign"))
        return opt(c.vertAlign);
    if (p == QLatin1String("locked"))
        return opt(c.locked);
    if (p == QLatin1String("hiddenFormula"))
        return opt(c.hiddenFormula);
    if (p == QLatin1String("shrink"))
        return opt(c.shrink);
    if (p == QLatin1String("comment"))
        return opt(c.comment);
    if (p == QLatin1String("link"))
        return opt(c.link);
    if (p == QLatin1String("formula"))
        return opt(c.formula);
    if (p == QLatin1String("value"))
        return cellField(c, "value");
    // An unknown property name gives null, which only an accepted null matches.
    return nullptr;
}

namespace {

// Numbers match within 0.001, so 3.1415 matches 3.141. Strings match ignoring case, and booleans
// and null match exactly. Mixed kinds, such as the number 5 against the string "5", never match.
bool matchesOne(const ordered_json& actual, const ordered_json& accepted)
{
    if (actual.is_number() && accepted.is_number())
        return std::fabs(actual.get<double>() - accepted.get<double>()) < 0.001;
    if (actual.is_string() && accepted.is_string())
        return textOf(actual).compare(textOf(accepted), Qt::CaseInsensitive) == 0;
    if (accepted.is_boolean() || accepted.is_null())
        return actual == accepted;
    return false;
}

bool matchesAccepted(const ordered_json& actual, const ordered_json& accepted)
{
    // An array of accepted values passes when any one element matches.
    if (accepted.is_array()) {
        for (const auto& a : accepted)
            if (matchesOne(actual, a))
                return true;
        return false;
    }
    return matchesOne(actual, accepted);
}

const CellRecord* cellAt(const SheetDocument& doc, const QString& address)
{
    // The address is upper-cased, so "b2" finds B2. An address that does not parse reads as an
    // empty cell.
    const auto a = parseAddress(address.toUpper());
    return a ? doc.cells.find(*a) : nullptr;
}

bool checkCells(const SheetDocument& doc, const ordered_json& c)
{
    auto range = c.find("range");
    auto props = c.find("props");
    if (range == c.end() || !range->is_string() || props == c.end() || !props->is_object())
        return false;
    QString text = textOf(*range);
    // "$" is removed, so "$A$1:$B$2" is checked as A1:B2.
    text.remove(u'$');
    const auto r = parseRange(text.trimmed());
    if (!r)
        return false;
    // With anchor set, only the range's top-left cell is checked, because the loop returns after
    // its first cell.
    const bool anchor = c.contains("anchor") && c["anchor"] == true;
    for (int row = r->top; row <= r->bottom; ++row)
        for (int col = r->left; col <= r->right; ++col) {
            // A cell outside the sheet is checked with default properties.
            const CellRecord* cell = CellAddress{row, col}.inSheet() ? doc.cells.find(row, col) : nullptr;
            for (auto p = props->begin(); p != props->end(); ++p)
                if (!matchesAccepted(cellPropertyForMarking(cell, QString::fromStdString(p.key())), p.value()))
                    return false;
            if (anchor)
                return true;
        }
    return true;
}

bool checkMerged(const SheetDocument& doc, const ordered_json& c)
{
    auto ranges = c.find("ranges");
    if (ranges == c.end() || !ranges->is_array())
        return false;
    // Each wanted range must appear among the merges as text, ignoring case. An empty list passes.
    for (const auto& r : *ranges) {
        if (!r.is_string())
            return false;
        const QString want = textOf(r);
        bool found = false;
        for (const QString& m : doc.merges)
            if (m.compare(want, Qt::CaseInsensitive) == 0)
                found = true;
        if (!found)
            return false;
    }
    return true;
}

bool checkValue(const SheetDocument& doc, const ordered_json& c)
{
    auto cellKey = c.find("cell");
    auto equals = c.find("equals");
    if (cellKey == c.end() || !cellKey->is_string() || equals == c.end())
        return false;
    const CellRecord* cell = cellAt(doc, textOf(*cellKey));
    ordered_json actual = nullptr;
    if (cell) {
        // Number cells go through jsonNumber. Text that is a plain decimal, such as " 42.50 ",
        // becomes 42.5 so that it meets a numeric expectation. Other text stays a string, and a
        // missing or empty cell stays null.
        if (cell->value.isNumber()) {
            actual = jsonNumber(cell->value.number());
        } else if (cell->value.isText()) {
            static const QRegularExpression numeric(QStringLiteral("^\\s*-?\\d+(\\.\\d+)?\\s*$"));
            const QString t = cell->value.text();
            if (numeric.match(t).hasMatch())
                actual = t.trimmed().toDouble();
            else
                actual = t.toStdString();
        }
    }
    // A case-sensitive check needs a string actual, so numeric-looking text, already turned into a
    // number, fails. Numbers in equals compare as their JSON text, so 5 becomes "5".
    if (c.contains("caseSensitive") && c["caseSensitive"] == true) {
        if (!actual.is_string())
            return false;
        const ordered_json list = equals->is_array() ? *equals : ordered_json::array({*equals});
        for (const auto& e : list) {
            QString want;
            if (e.is_string())
                want = textOf(e);
            else if (e.is_number())
                want = QString::fromStdString(jsonNumber(e.get<double>()).dump());
            else
                continue;
            if (want == textOf(actual))
                return true;
        }
        return false;
    }
    return matchesAccepted(actual, *equals);
}

// These defaults let a check against a default value pass on an untouched sheet. Unknown paths
// give null.
ordered_json settingDefault(const QString& path)
{
    if (path == QLatin1String("gridlines") || path == QLatin1String("headings"))
        return true;
    if (path == QLatin1String("orientation"))
        return "portrait";
    if (path == QLatin1String("paperSize"))
        return "Letter";
    if (path == QLatin1String("name"))
        return "Sheet1";
    if (path == QLatin1String("protected"))
        return false;
    return nullptr;
}

// Numbers compare by value, so 5 and 5.0 are equal. Object keys are matched by lookup, so key
// order does not matter, and arrays must match in order.
bool exactlyEqual(const ordered_json& a, const ordered_json& b)
{
    if (a.is_number() && b.is_number())
        return a.get<double>() == b.get<double>();
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size())
            return false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto o = b.find(it.key());
            if (o == b.end() || !exactlyEqual(it.value(), *o))
                return false;
        }
        return true;
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!exactlyEqual(a[i], b[i]))
                return false;
        return true;
    }
    return a == b;
}

bool checkSheet(const SheetDocument& doc, const ordered_json& c)
{
    auto pathIt = c.find("path");
    if (pathIt == c.end() || !pathIt->is_string())
        return false;
    const QString path = textOf(*pathIt);
    // A setting that is not stored falls back to its default.
    ordered_json setting = settingAt(doc.sheet, path).value_or(settingDefault(path));
    // Only the first present key among equals, in, includesAll, includes and contains is used.
    // With none of them, the check fails.
    if (auto e = c.find("equals"); e != c.end())
        return matchesAccepted(setting, *e);
    // A string setting loses its "$" signs, so "$A$1:$B$2" is compared as A1:B2.
    if (auto in = c.find("in"); in != c.end()) {
        if (setting.is_string()) {
            QString t = textOf(setting);
            t.remove(u'$');
            setting = t.toStdString();
        }
        return matchesAccepted(setting, *in);
    }
    if (auto all = c.find("includesAll"); all != c.end()) {
        if (!setting.is_array() || !all->is_array())
            return false;
        // Every wanted entry must appear in the setting array. Numbers match whether they are
        // stored as integers or floats.
        for (const auto& want : *all) {
            bool found = false;
            for (const auto& have : setting)
                if (have.type() == want.type() || (have.is_number() && want.is_number()))
                    if (exactlyEqual(have, want))
                        found = true;
            if (!found)
                return false;
        }
        return true;
    }
    if (auto inc = c.find("includes"); inc != c.end()) {
        if (!setting.is_array())
            return false;
        for (const auto& have : setting)
            if ((have.type() == inc->type() || (have.is_number() && inc->is_number())) && exactlyEqual(have, *inc))
                return true;
        return false;
    }
    // A substring test that ignores case, so a setting "Quarterly Report" contains "report".
    if (auto con = c.find("contains"); con != c.end()) {
        if (!setting.is_string() || !con->is_string())
            return false;
        return textOf(setting).contains(textOf(*con), Qt::CaseInsensitive);
    }
    return false;
}

bool checkSameFormat(const SheetDocument& doc, const ordered_json& c)
{
    auto source = c.find("source");
    auto targets = c.find("targets");
    if (source == c.end() || !source->is_string() || targets == c.end() || !targets->is_array())
        return false;
    QStringList keys;
    // Without a non-empty keys array, ten common formatting properties are compared.
    if (auto k = c.find("keys"); k != c.end() && k->is_array() && !k->empty()) {
        for (const auto& e : *k)
            if (e.is_string())
                keys.append(textOf(e));
    } else {
        keys = {QStringLiteral("bold"),     QStringLiteral("italic"),     QStringLiteral("underline"),
                QStringLiteral("fontColor"), QStringLiteral("fillColor"), QStringLiteral("fontSize"),
                QStringLiteral("fontFamily"), QStringLiteral("border"),   QStringLiteral("align"),
                QStringLiteral("vAlign")};
    }
    // Missing cells use defaults, so two empty cells match. A target that is not a string fails
    // the check.
    const CellRecord* src = cellAt(doc, textOf(*source));
    for (const auto& t : *targets) {
        if (!t.is_string())
            return false;
        const CellRecord* dst = cellAt(doc, textOf(t));
        for (const QString& k : keys)
            if (!exactlyEqual(cellPropertyForMarking(src, k), cellPropertyForMarking(dst, k)))
                return false;
    }
    return true;
}

bool checkOperationRule(const SheetDocument& doc, const ordered_json& rule)
{
    const double allocated = rule.contains("allocatedMarks") && rule["allocatedMarks"].is_number()
        ? rule["allocatedMarks"].get<double>() : 0;
    double earned = 0;
    const QStringList target = rule.contains("exactTarget") && rule["exactTarget"].is_string()
        ? textOf(rule["exactTarget"]).split(u'.') : QStringList();
    const ordered_json expected = rule.contains("expectedValue") ? rule["expectedValue"] : ordered_json(nullptr);
    bool exact = false;
    // Exact credit needs an exactTarget of the form "cells.ADDR.value" or "cells.ADDR.formula" and
    // a non-null expectedValue.
    if (target.size() == 3 && target[0] == QLatin1String("cells")
        && (target[2] == QLatin1String("value") || target[2] == QLatin1String("formula")) && !expected.is_null()) {
        const auto a = parseAddress(target[1]);
        // The address must be written exactly as addressText prints it back.
        const CellRecord* cell = a && addressText(*a) == target[1] ? doc.cells.find(*a) : nullptr;
        if (cell) {
            const ordered_json have = cellPropertyForMarking(cell, target[2]);
            // The JSON kinds must agree, so the string "5" fails against the number 5. An integer
            // and a float of equal value are let through on the next line.
            exact = !have.is_null() && exactlyEqual(have, expected) && have.type() == expected.type();
            if (!exact && have.is_number() && expected.is_number())
                exact = have.get<double>() == expected.get<double>();
        }
    }
    if (exact) {
        earned = allocated;
    } else {
        const QString op = rule.contains("expectedOperation") && rule["expectedOperation"].is_string()
            ? textOf(rule["expectedOperation"]) : QString();
        if (!op.isEmpty() && doc.operations.contains(op))
            earned = rule.contains("partialMarks") && rule["partialMarks"].is_number()
                ? rule["partialMarks"].get<double>() : 0;
    }
    // The rule passes only if earned reaches allocated within 0.005. With allocatedMarks 3 and
    // partialMarks 1, partial credit alone gives 1, below 2.995, and fails. With no allocatedMarks
    // the threshold is −0.005, so any earned amount passes.
    return earned >= allocated - 0.005;
}

} // namespace

bool checkCriterion(const SheetDocument& doc, const ordered_json& c)
{
    try {
        if (!c.is_object() || !c.contains("rule") || !c["rule"].is_string())
            return false;
        const std::string kind = c["rule"].get<std::string>();
        if (kind == "anyOf" || kind == "allOf") {
            auto list = c.find("criteria");
            const bool any = kind == "anyOf";
            // An empty or missing list makes allOf true and anyOf false.
            if (list == c.end() || !list->is_array() || list->empty())
                return !any;
            for (const auto& sub : *list) {
                const bool ok = checkCriterion(doc, sub);
                if (any && ok)
                    return true;
                if (!any && !ok)
                    return false;
            }
            return !any;
        }
        if (kind == "cells")
            return checkCells(doc, c);
        if (kind == "merged")
            return checkMerged(doc, c);
        if (kind == "value")
            return checkValue(doc, c);
        if (kind == "sheet")
            return checkSheet(doc, c);
        if (kind == "sameFormat")
            return checkSameFormat(doc, c);
    } catch (const std::exception&) {
    }
    // An unknown rule kind fails.
    return false;
}

bool checkRule(const SheetDocument* doc, const ordered_json& rule)
{
    if (!doc || !rule.is_object())
        return false;
    try {
        // A "rule-criteria" rule passes only when it has a non-empty additionalCriteria list and
        // every criterion in it holds. Any other rule is scored as an operation rule.
        const bool criteriaRule = rule.contains("expectedOperation") && rule["expectedOperation"] == "rule-criteria";
        if (!criteriaRule)
            return checkOperationRule(*doc, rule);
        auto list = rule.find("additionalCriteria");
        if (list == rule.end() || !list->is_array() || list->empty())
            return false;
        for (const auto& c : *list)
            if (!checkCriterion(*doc, c))
                return false;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QuestionMark markQuestion(const SheetDocument& submitted, const ordered_json& rules, double marks,
                          const SheetDocument& working, const QString& instruction, int questionNumber)
{
    QuestionMark q;
    q.questionNumber = questionNumber;
    q.marks = marks;
    if (!rules.is_array())
        return q;
    struct RuleState {
        QString label;
        double weight = 0;
        bool alreadySatisfied = false;
        bool passes = false;
    };
    std::vector<RuleState> states;
    std::set<QString> labels;
    for (const auto& r : rules) {
        RuleState s;
        if (r.is_object()) {
            if (auto l = r.find("partLabel"); l != r.end() && l->is_string()) {
                s.label = textOf(*l);
                labels.insert(s.label);
            }
            if (auto w = r.find("allocatedMarks"); w != r.end() && w->is_number())
                s.weight = w->get<double>();
        }
        // A rule is tested on the submission only when the working sheet does not already meet it.
        s.alreadySatisfied = checkRule(&working, r);
        s.passes = !s.alreadySatisfied && checkRule(&submitted, r);
        states.push_back(s);
    }
    // Marking goes by parts when there are at least two distinct labels and the instruction shows
    // at least that many part markers. For example, labels a and b with "a) … b) …" in the
    // instruction.
    if (labels.size() >= 2 && static_cast<int>(labels.size()) <= countPartMarkers(instruction)) {
        q.byParts = true;
        double counted = 0, passed = 0;
        // Unlabelled rules never enter labels, so they take no part in by-parts scoring.
        for (const QString& label : labels) {
            PartMark p;
            p.label = label;
            bool allPass = true;
            for (const RuleState& s : states) {
                if (s.label != label)
                    continue;
                p.weight += s.weight;
                // A part whose rules the working sheet already meets stays uncounted and drops out
                // of both sums.
                if (!s.alreadySatisfied) {
                    p.counted = true;
                    allPass = allPass && s.passes;
                }
            }
            p.passed = p.counted && allPass;
            if (p.counted) {
                counted += p.weight;
                if (p.passed)
                    passed += p.weight;
            }
            q.parts.push_back(p);
        }
        // With marks 10, part a (weight 2) passed and part b (weight 3) failed, counted is 5 and
        // passed is 2, so 10 × 2 / 5 = 4.
        q.earned = counted > 0 ? roundMarks(marks * passed / counted) : 0;
        return q;
    }
    // Without parts, marking is all or nothing. If every rule is already met by the working sheet,
    // any stays false and the question earns 0.
    bool any = false, all = true;
    for (const RuleState& s : states) {
        if (s.alreadySatisfied)
            continue;
        any = true;
        all = all && s.passes;
    }
    q.earned = any && all ? marks : 0;
    return q;
}

} // namespace lekhora::sheet
