/*
 * Works out how conditional format rules from the settings' conditionalFormats list colour each
 * cell. rebuild parses every rule once, clips its range to the sheet and stores per-rule
 * statistics (count, smallest, largest, mean, a top or bottom threshold and lower-cased text
 * counts); evaluate then only compares one cell's value with those stored numbers, so rebuild has
 * to run again whenever values or settings change. Data bars, colour scales and icon sets combine
 * with at most one highlight rule in one look, and conditionalLookJson turns that look into the
 * form scripts print.
 */
#include "efficiency/sheet/sheetcondformat.h"

#include "efficiency/sheet/cellstore.h"
#include "efficiency/sheet/numbertext.h"
#include "efficiency/sheet/sheetjson.h"

#include <algorithm>
#include <cmath>

namespace lekhora::sheet {

using nlohmann::ordered_json;

namespace {

// Numbers count when finite; texts count when, trimmed, they read as a finite plain number, so "
// 42" is 42 for the comparison rules. Every other value gives no number.
std::optional<double> numberOfValue(const CellValue& v)
{
    if (v.isNumber())
        return std::isfinite(v.number()) ? std::optional<double>(v.number()) : std::nullopt;
    if (v.isText()) {
        const auto n = readPlainNumber(v.text().trimmed());
        if (n && std::isfinite(*n))
            return n;
    }
    return std::nullopt;
}

// Rule bounds may be JSON numbers or numeric text; anything else leaves the bound unset, and
// comparison rules with an unset bound never match.
std::optional<double> numberOfJson(const ordered_json& j)
{
    if (j.is_number())
        return j.get<double>();
    if (j.is_string())
        return readPlainNumber(textOf(j).trimmed());
    return std::nullopt;
}

// The text used for equality, containment and duplicate checks: numbers in their shortest text
// form, texts unchanged, any other value empty.
QString textOfValue(const CellValue& v)
{
    if (v.isNumber())
        return shortestNumberText(v.number());
    return v.isText() ? v.text() : QString();
}

// Null and empty-text values are skipped by both the statistics and the evaluation.
bool isEmptyValue(const CellValue& v) { return v.isNull() || (v.isText() && v.text().isEmpty()); }

QString mix(const QString& a, const QString& b, double t)
{
    auto channel = [](const QString& hex, int i) { return hex.mid(i * 2, 2).toInt(nullptr, 16); };
    QString out;
    for (int i = 0; i < 3; ++i) {
        const int v = int(std::lround(channel(a, i) + (channel(b, i) - channel(a, i)) * t));
        out += QStringLiteral("%1").arg(std::clamp(v, 0, 255), 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

// A null fill or text colour leaves that part of the look unchanged; border asks for the box
// around the cell.
struct HighlightStyle {
    const char* name;
    const char* fill;
    const char* text;
    bool border;
};
// An unknown style name gives null, so a matching rule with such a style still counts as the
// cell's highlight but sets no colours.
const HighlightStyle* highlightStyle(const QString& style)
{
    static const HighlightStyle styles[] = {
        {"lightRedDarkRed", "FFC7CE", "9C0006", false}, {"yellowDarkYellow", "FFEB9C", "9C5700", false},
        {"greenDarkGreen", "C6EFCE", "006100", false},  {"lightRed", "FFC7CE", nullptr, false},
        {"redText", nullptr, "9C0006", false},          {"redBorder", nullptr, nullptr, true},
    };
    for (const HighlightStyle& s : styles)
        if (style == QLatin1String(s.name))
            return &s;
    return nullptr;
}

// Three named bar styles have their own colour; any other name gets the default bar colour.
QString barColour(const QString& style)
{
    if (style == QLatin1String("greenBar"))
        return QStringLiteral("63BE7B");
    if (style == QLatin1String("redBar"))
        return QStringLiteral("F8696B");
    if (style == QLatin1String("orangeBar"))
        return QStringLiteral("FFB628");
    return QStringLiteral("638EC6");
}

// Three-colour scales return low, middle and high colours; any other name falls back to a
// two-colour list, so evaluate branches on the list's size.
QStringList scaleColours(const QString& style)
{
    if (style == QLatin1String("greenYellowRed"))
        return {QStringLiteral("F8696B"), QStringLiteral("FFEB84"), QStringLiteral("63BE7B")};
    if (style == QLatin1String("redYellowGreen"))
        return {QStringLiteral("63BE7B"), QStringLiteral("FFEB84"), QStringLiteral("F8696B")};
    if (style == QLatin1String("greenWhite"))
        return {QStringLiteral("FCFCFF"), QStringLiteral("63BE7B")};
    return {QStringLiteral("FCFCFF"), QStringLiteral("F8696B")};
}

} // namespace

// All rules are cleared first, so a missing or malformed list leaves none. Each rule's range is
// parsed and clipped to the sheet, and rules whose range fails either step are dropped; the
// statistics then come from one pass over the clipped range.
void ConditionalFormats::rebuild(const CellStore& cells, const ordered_json& settings)
{
    rules_.clear();
    if (!settings.is_object())
        return;
    const auto list = settings.find("conditionalFormats");
    if (list == settings.end() || !list->is_array())
        return;
    for (const auto& j : *list) {
        if (!j.is_object())
            continue;
        const auto range = parseRange(textOf(j.value("range", ordered_json())));
        const auto clipped = range ? range->clippedToSheet() : std::nullopt;
        if (!clipped)
            continue;
        Rule r;
        r.range = *clipped;
        r.type = textOf(j.value("type", ordered_json()));
        r.style = textOf(j.value("style", ordered_json()));
        if (j.contains("value")) {
            r.n1 = numberOfJson(j["value"]);
            // A numeric value also keeps its shortest text, so equalTo can fall back to a text
            // comparison when the cell holds text.
            r.t1 = j["value"].is_number() ? shortestNumberText(j["value"].get<double>()) : textOf(j["value"]);
        }
        if (j.contains("value2"))
            r.n2 = numberOfJson(j["value2"]);
        // Statistics over the range, once.
        const bool colourKind = r.type == QLatin1String("dataBar") || r.type == QLatin1String("colorScale")
            || r.type == QLatin1String("iconSet");
        std::vector<double> numbers;
        double sum = 0;
        for (int row = r.range.top; row <= r.range.bottom; ++row)
            for (int col = r.range.left; col <= r.range.right; ++col) {
                const CellRecord* c = cells.find(row, col);
                if (!c || isEmptyValue(c->value))
                    continue;
                // Colour rules count only stored numbers, while the other rules also count numeric
                // text, so a text "5" gets no data bar but does enter the mean for aboveAverage.
                std::optional<double> n = colourKind ? (c->value.isNumber() ? std::optional<double>(c->value.number()) : std::nullopt)
                                                     : numberOfValue(c->value);
                if (n && std::isfinite(*n)) {
                    numbers.push_back(*n);
                    sum += *n;
                }
                // Duplicate and unique rules count the lower-cased text of every non-empty cell,
                // numbers included, so "Apple" and "apple" count as duplicates.
                if (r.type == QLatin1String("duplicate") || r.type == QLatin1String("unique"))
                    r.textCounts[textOfValue(c->value).toLower()] += 1;
            }
        r.count = int(numbers.size());
        if (!numbers.empty()) {
            const auto [lo, hi] = std::minmax_element(numbers.begin(), numbers.end());
            r.min = *lo;
            r.max = *hi;
            r.mean = sum / double(numbers.size());
            // For top and bottom rules, n defaults to 10 and percentage rules take floor(count × n
            // / 100), at least 1; the rank is clamped to 1..count and nth_element puts the value
            // of that rank in place. Example: 20 numbers with topPercent 25 give rank 5, so the
            // threshold is the fifth largest value.
            const bool top = r.type == QLatin1String("top") || r.type == QLatin1String("topPercent");
            const bool bottom = r.type == QLatin1String("bottom") || r.type == QLatin1String("bottomPercent");
            if (top || bottom) {
                const double n = r.n1.value_or(10);
                const double wanted = r.type.endsWith(QLatin1String("Percent"))
                    ? std::max(1.0, std::floor(double(numbers.size()) * n / 100.0))
                    : n;
                const int pos = int(std::min<double>(double(numbers.size()), std::max(1.0, std::floor(wanted))));
                // nth_element reorders numbers, which is harmless here because min, max and mean
                // were taken before.
                auto nth = numbers.begin() + (pos - 1);
                if (top)
                    std::nth_element(numbers.begin(), nth, numbers.end(), std::greater<double>());
                else
                    std::nth_element(numbers.begin(), nth, numbers.end());
                r.threshold = *nth;
            }
        }
        rules_.push_back(std::move(r));
    }
}

// Missing and empty cells get an empty look. Rules are visited in list order: for the bar, the
// colour-scale fill and the icon, the first colour rule that sets each wins, and only the first
// matching highlight rule applies, though its fill replaces a colour-scale fill set by an earlier
// rule.
ConditionalLook ConditionalFormats::evaluate(CellAddress at, const CellRecord* cell) const
{
    ConditionalLook look;
    if (!cell || isEmptyValue(cell->value))
        return look;
    bool highlighted = false;
    const std::optional<double> number = numberOfValue(cell->value);
    for (const Rule& r : rules_) {
        if (!r.range.contains(at))
            continue;
        const QString& t = r.type;
        if (t == QLatin1String("dataBar") || t == QLatin1String("colorScale") || t == QLatin1String("iconSet")) {
            if (!cell->value.isNumber())
                continue;
            const double v = cell->value.number();
            // Where the value sits between the range's smallest and largest numbers, clamped to
            // 0..1, and 1 when all numbers are equal. Example: smallest 10, largest 50 and value
            // 20 give p = 0.25.
            const double p = r.max == r.min ? 1.0 : std::clamp((v - r.min) / (r.max - r.min), 0.0, 1.0);
            if (t == QLatin1String("dataBar")) {
                if (!look.barColor) {
                    look.barColor = barColour(r.style);
                    // The bar is never narrower than 8 percent, so the lowest value still shows: p
                    // = 0.25 gives 0.25 and p = 0 gives 0.08.
                    look.barFraction = std::max(8.0, double(std::lround(100 * p))) / 100.0;
                }
            } else if (t == QLatin1String("colorScale")) {
                if (!look.fill) {
                    // Three-colour scales blend low to middle over the first half of p and middle
                    // to high over the second, so p = 0.25 mixes the first two colours at 0.5.
                    const QStringList cs = scaleColours(r.style);
                    if (cs.size() == 2)
                        look.fill = mix(cs[0], cs[1], p);
                    else
                        look.fill = p < 0.5 ? mix(cs[0], cs[1], 2 * p) : mix(cs[1], cs[2], 2 * (p - 0.5));
                }
            } else if (look.icon < 0) {
                // The icon level splits p into thirds: 0 below 1/3, 1 below 2/3, and 2 from 2/3
                // up.
                look.icon = p >= 2.0 / 3.0 ? 2 : p >= 1.0 / 3.0 ? 1 : 0;
                look.iconSet = r.style;
            }
            continue;
        }
        // Once a highlight rule has matched, later highlight rules are skipped, while later colour
        // rules are still visited.
        if (highlighted)
            continue;
        bool match = false;
        // between accepts its bounds in either order; equalTo compares exactly when both the cell
        // and the bound are numbers and otherwise compares texts ignoring case; textContains never
        // matches when the rule has no text; top, bottom and average rules need a number and at
        // least one counted value.
        if (t == QLatin1String("greaterThan"))
            match = number && r.n1 && *number > *r.n1;
        else if (t == QLatin1String("lessThan"))
            match = number && r.n1 && *number < *r.n1;
        else if (t == QLatin1String("between"))
            match = number && r.n1 && r.n2 && *number >= std::min(*r.n1, *r.n2) && *number <= std::max(*r.n1, *r.n2);
        else if (t == QLatin1String("equalTo"))
            match = number && r.n1 ? *number == *r.n1 : textOfValue(cell->value).compare(r.t1, Qt::CaseInsensitive) == 0;
        else if (t == QLatin1String("textContains"))
            match = !r.t1.isEmpty() && textOfValue(cell->value).contains(r.t1, Qt::CaseInsensitive);
        else if (t == QLatin1String("duplicate") || t == QLatin1String("unique")) {
            // The count comes from rebuild over the same range: unique means the lower-cased text
            // occurs exactly once, duplicate means more than once.
            const int n = r.textCounts.value(textOfValue(cell->value).toLower());
            match = t == QLatin1String("duplicate") ? n > 1 : n == 1;
        } else if (t == QLatin1String("top") || t == QLatin1String("topPercent"))
            match = number && r.count > 0 && *number >= r.threshold;
        else if (t == QLatin1String("bottom") || t == QLatin1String("bottomPercent"))
            match = number && r.count > 0 && *number <= r.threshold;
        else if (t == QLatin1String("aboveAverage"))
            match = number && r.count > 0 && *number > r.mean;
        else if (t == QLatin1String("belowAverage"))
            match = number && r.count > 0 && *number < r.mean;
        if (!match)
            continue;
        highlighted = true;
        // Only the colours the style defines are applied; border follows the style's flag.
        if (const HighlightStyle* s = highlightStyle(r.style)) {
            if (s->fill)
                look.fill = QString::fromLatin1(s->fill);
            if (s->text)
                look.fontColor = QString::fromLatin1(s->text);
            look.border = s->border;
        }
    }
    return look;
}

// Every key is present, with null for what the look lacks, so scripts always see the same shape;
// barPercent is the bar fraction in whole percent, 0.25 giving 25.
ordered_json conditionalLookJson(const ConditionalLook& look)
{
    ordered_json j = ordered_json::object();
    j["fill"] = look.fill ? ordered_json(look.fill->toStdString()) : ordered_json(nullptr);
    j["fontColor"] = look.fontColor ? ordered_json(look.fontColor->toStdString()) : ordered_json(nullptr);
    j["border"] = look.border ? ordered_json("C00000") : ordered_json(nullptr);
    j["bar"] = look.barColor ? ordered_json(look.barColor->toStdString()) : ordered_json(nullptr);
    j["barPercent"] = look.barColor ? ordered_json(int(std::lround(look.barFraction * 100))) : ordered_json(nullptr);
    // The icon set named trafficLights3 is described with light words and every other set name
    // with arrow words, indexed by icon level 0 to 2.
    static const char* arrows[] = {"down arrow", "right arrow", "up arrow"};
    static const char* lights[] = {"red light", "yellow light", "green light"};
    j["icon"] = look.icon >= 0 ? ordered_json(look.iconSet == QLatin1String("trafficLights3") ? lights[look.icon] : arrows[look.icon])
                               : ordered_json(nullptr);
    return j;
}

} // namespace lekhora::sheet
