/*
 * Turns a rectangle of cells into chart categories and series, derives a rounded value axis with
 * six labelled ticks, and reads, numbers and edits the `charts` list kept in the sheet settings.
 * readChartData feeds both chartValueAxis and chartJson, so script output carries the same
 * categories, series and axis numbers. chartsOf parses the settings list, and chartById and
 * nextChartId work over that same list. runChartCommand changes the list only through
 * SheetEditor::applyChange with a settings mutation, never by writing the settings directly.
 */
#include "efficiency/sheet/sheetchart.h"

#include "efficiency/sheet/cellstore.h"
#include "efficiency/sheet/numbertext.h"
#include "efficiency/sheet/sheetdatatools.h"
#include "efficiency/sheet/sheeteditor.h"
#include "efficiency/sheet/sheetjson.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace lekhora::sheet {

using nlohmann::ordered_json;

namespace {

// A cell counts as text only when the record exists, holds a text value and that text is
// non-empty; missing records, numbers and empty texts all give false, which the header and
// category-name detection rely on.
bool isText(const CellRecord* r) { return r && r->value.isText() && !r->value.text().isEmpty(); }

// Display text for a category or series name: numbers go through shortestNumberText, texts pass
// unchanged, and a missing record or any other kind of value gives an empty string.
QString valueText(const CellRecord* r)
{
    if (!r)
        return QString();
    if (r->value.isNumber())
        return shortestNumberText(r->value.number());
    return r->value.isText() ? r->value.text() : QString();
}

// Extracts the number from identifiers of the form chart followed by one to nine digits, so
// chart12 gives 12; any other form gives 0 and so never raises the largest number in nextChartId.
int chartNumber(const QString& id)
{
    // Compiled once; the limit of nine digits keeps every captured number below the int range that
    // toInt can return.
    static const QRegularExpression form(QStringLiteral("^chart([0-9]{1,9})$"));
    const auto m = form.match(id);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

// With one column, that column is the only series and categories are numbered; with more, the
// first column may hold category names and each later column is a series. Example: A1:C4 with
// texts in B1 and C1 gives a header, data rows 2 to 4, three categories and two series named from
// B1 and C1.
ChartData readChartData(const CellStore& cells, const CellRect& range)
{
    ChartData data;
    const bool single = range.colCount() == 1;
    const int firstSeries = single ? range.left : range.left + 1;
    // A header row is looked for only when the range has two or more rows, and it is found as soon
    // as any series column has non-empty text in the top row.
    bool header = false;
    if (range.rowCount() > 1)
        for (int c = firstSeries; c <= range.right && !header; ++c)
            header = isText(cells.find(range.top, c));
    const int firstRow = range.top + (header ? 1 : 0);
    // Category names come from the first column when any of its cells below the header is text;
    // otherwise the categories are the positions 1, 2, 3 and so on.
    bool names = false;
    if (!single)
        for (int r = firstRow; r <= range.bottom && !names; ++r)
            names = isText(cells.find(r, range.left));
    // A range that is nothing but its header row yields no categories and no series, which
    // ChartData::empty reports.
    if (firstRow > range.bottom)
        return data;
    for (int r = firstRow; r <= range.bottom; ++r)
        data.categories.append(names ? valueText(cells.find(r, range.left)) : QString::number(r - firstRow + 1));
    for (int c = firstSeries, n = 1; c <= range.right; ++c, ++n) {
        ChartSeries s;
        const QString head = header ? valueText(cells.find(range.top, c)) : QString();
        // Series without header text are named by their position among the series columns, so the
        // second series column becomes Series2.
        s.name = head.isEmpty() ? QStringLiteral("Series%1").arg(n) : head;
        for (int r = firstRow; r <= range.bottom; ++r) {
            const CellRecord* rec = cells.find(r, c);
            // Missing cells and values that are neither numbers nor readable numeric text count as
            // 0; text such as " 12 " is trimmed and read as 12.
            double v = 0;
            if (rec && rec->value.isNumber())
                v = rec->value.number();
            else if (rec && rec->value.isText())
                v = readPlainNumber(rec->value.text().trimmed()).value_or(0);
            // Infinite or NaN values are stored as 0 so the axis computation never sees a
            // non-finite number.
            s.values.push_back(std::isfinite(v) ? v : 0);
        }
        data.series.push_back(std::move(s));
    }
    return data;
}

// Scales x to its power of ten and returns the first of 1, 2, 5 or 10 times that power that
// reaches x. Example: 340 gives p = 100; 100 and 200 fall short, so 500 is returned, while 200
// returns 200 itself. Zero, negative, NaN and infinite inputs return 1.
double niceCeiling(double x)
{
    if (!(x > 0) || !std::isfinite(x))
        return 1;
    const double p = std::pow(10.0, std::floor(std::log10(x)));
    // The factor 1 - 1e-12 lets a value a hair above a round step, such as 200.0000000000001,
    // still land on 200 instead of jumping to 500.
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= x * (1 - 1e-12))
            return m * p;
    return 10 * p;
}

// lo and hi start at 0, so the axis always includes 0: an all-positive chart starts at 0 and an
// all-negative one ends at 0. Example: values 120 and -30 give max 200, min -50 and ticks -50, 0,
// 50, 100, 150, 200.
ValueAxis chartValueAxis(const ChartData& data)
{
    double lo = 0, hi = 0;
    for (const ChartSeries& s : data.series)
        for (double v : s.values) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    ValueAxis a;
    // No positive value gives a top of 1 and no negative value a bottom of 0, so an empty or
    // all-zero chart spans 0 to 1.
    a.max = hi > 0 ? niceCeiling(hi) : 1;
    a.min = lo < 0 ? -niceCeiling(-lo) : 0;
    for (int i = 0; i <= 5; ++i) {
        // Each tick is computed from min and its fraction i/5 rather than by adding a step
        // repeatedly, so the last tick equals max.
        const double t = a.min + (a.max - a.min) * i / 5.0;
        a.ticks.push_back(t);
        a.labels.append(chartNumberText(t));
    }
    return a;
}

QString chartNumberText(double x)
{
    // Rounding to two decimals comes first, so 1234.567 becomes 1234.57 and then, being 1000 or
    // more in magnitude, gets digit grouping; a value that rounds to -0 is printed as 0.
    const double r = roundToPlaces(x, 2);
    const QString plain = shortestNumberText(r == 0 ? 0.0 : r);
    // Texts in exponent form are returned unchanged, since grouping their digits would split the
    // mantissa and exponent.
    if (std::fabs(x) >= 1000 && !plain.contains(u'e', Qt::CaseInsensitive))
        return groupDigits(plain, true);
    return plain;
}

QString chartColour(int index)
{
    static const char* colours[] = {"#5B9BD5", "#ED7D31", "#A5A5A5", "#FFC000", "#4472C4", "#70AD47", "#264478", "#9E480E"};
    // Eight colours repeat by index; the double modulo also maps negative indexes into range, so
    // -1 gives the last colour and 8 the first.
    return QString::fromLatin1(colours[((index % 8) + 8) % 8]);
}

// Entries that are not objects or whose range text does not parse as two addresses are dropped
// without notice; a missing type falls back to column.
std::vector<ChartSpec> chartsOf(const ordered_json& settings)
{
    std::vector<ChartSpec> out;
    if (!settings.is_object())
        return out;
    const auto it = settings.find("charts");
    if (it == settings.end() || !it->is_array())
        return out;
    for (const auto& j : *it) {
        if (!j.is_object())
            continue;
        ChartSpec c;
        c.id = textOf(j.value("id", ordered_json()));
        c.type = textOf(j.value("type", ordered_json("column")));
        c.rangeText = textOf(j.value("range", ordered_json()));
        const auto range = parseTwoAddressRange(c.rangeText);
        if (!range)
            continue;
        c.range = *range;
        c.title = textOf(j.value("title", ordered_json()));
        const auto anchor = parseAddress(textOf(j.value("anchor", ordered_json())));
        // A missing, unreadable or off-sheet anchor defaults to the range's top row, two columns
        // right of its last column, capped at the sheet's last column.
        c.anchor = anchor && anchor->inSheet() ? *anchor : CellAddress{range->top, std::min(kMaxCols - 1, range->right + 2)};
        out.push_back(std::move(c));
    }
    return out;
}

// Rebuilds the whole list on each call and returns a copy of the first chart with a matching id,
// so a chart dropped by chartsOf for a bad range is never found here.
std::optional<ChartSpec> chartById(const ordered_json& settings, const QString& id)
{
    for (ChartSpec& c : chartsOf(settings))
        if (c.id == id)
            return c;
    return std::nullopt;
}

// Scans the raw settings list rather than chartsOf, so a chart whose range is malformed still
// reserves its number. Example: ids chart3 and chart7 give chart8, and no charts give chart1.
QString nextChartId(const ordered_json& settings)
{
    int largest = 0;
    if (settings.is_object())
        if (auto it = settings.find("charts"); it != settings.end() && it->is_array())
            for (const auto& j : *it)
                if (j.is_object())
                    largest = std::max(largest, chartNumber(textOf(j.value("id", ordered_json()))));
    return QStringLiteral("chart%1").arg(largest + 1);
}

// Reads the range afresh from the cells on each call, so the description follows the current
// values; an empty range gets a message instead of an axis, and pie charts get no axis.
ordered_json chartJson(const CellStore& cells, const ChartSpec& chart)
{
    const ChartData data = readChartData(cells, chart.range);
    ordered_json j = ordered_json::object();
    j["id"] = chart.id.toStdString();
    j["type"] = chart.type.toStdString();
    j["range"] = chart.rangeText.toStdString();
    j["title"] = chart.title.toStdString();
    j["anchor"] = addressText(chart.anchor).toStdString();
    ordered_json cats = ordered_json::array();
    for (const QString& c : data.categories)
        cats.push_back(c.toStdString());
    j["categories"] = cats;
    ordered_json series = ordered_json::array();
    for (const ChartSeries& s : data.series) {
        ordered_json values = ordered_json::array();
        for (double v : s.values)
            values.push_back(jsonNumber(v));
        series.push_back({{"name", s.name.toStdString()}, {"values", values}});
    }
    j["series"] = series;
    if (data.empty()) {
        j["message"] = QString(QStringLiteral("No data in ") + chart.rangeText).toStdString();
    } else if (chart.type != QLatin1String("pie")) {
        const ValueAxis a = chartValueAxis(data);
        ordered_json labels = ordered_json::array();
        for (const QString& l : a.labels)
            labels.push_back(l.toStdString());
        j["axis"] = {{"min", jsonNumber(a.min)}, {"max", jsonNumber(a.max)}, {"labels", labels}};
    }
    return j;
}

// insertChart builds a new entry from the data range around the selection; the other commands
// first require an existing chart id and then edit or erase the matching entry inside the settings
// mutation. Malformed arguments return false with error set; a locked sheet, a hint message or an
// applied change return true.
bool runChartCommand(SheetEditor& e, const QString& c, const ordered_json& args, QString* error)
{
    auto fail = [&](const QString& m) {
        if (error)
            *error = m;
        return false;
    };
    // The type is checked only for insertChart and chartType; a missing type means column.
    static const QStringList types = {QStringLiteral("column"), QStringLiteral("bar"), QStringLiteral("line"), QStringLiteral("pie")};
    const QString type = args.contains("type") ? textOf(args["type"]) : QStringLiteral("column");
    if ((c == QLatin1String("insertChart") || c == QLatin1String("chartType")) && !types.contains(type))
        return fail(QStringLiteral("%1 takes a \"type\" (column, bar, line, pie)").arg(c));
    if (c == QLatin1String("insertChart")) {
        if (e.locked())
            return true;
        const CellRect sel = e.selection();
        // A single selected cell whose surrounding data range is also a single cell has nothing to
        // chart, so only a hint is shown.
        if (sel.isSingleCell() && [&] {
                const CellRect region = dataRangeOf(e);
                return region.isSingleCell();
            }()) {
            e.showMessage(QStringLiteral("Select the data for the chart (for example the names and their values), then insert the chart."));
            return true;
        }
        const CellRect range = dataRangeOf(e);
        const CellRecord* topRight = e.cells().find(range.top, range.right);
        ordered_json chart = ordered_json::object();
        chart["id"] = nextChartId(e.settings()).toStdString();
        chart["type"] = type.toStdString();
        chart["range"] = QString(addressText(range.topLeft()) + u':' + addressText(range.bottomRight())).toStdString();
        // A two-column range whose top-right cell holds text uses that text, cut to 255
        // characters, as the title; any other shape gets the placeholder title.
        chart["title"] = (range.colCount() == 2 && isText(topRight) ? topRight->value.text().left(255) : QStringLiteral("Chart Title")).toStdString();
        chart["anchor"] = addressText({range.top, std::min(kMaxCols - 1, range.right + 2)}).toStdString();
        SheetEditor::Change ch;
        ch.operation = QStringLiteral("chart");
        ch.settingsChanged = true;
        // The change carries an empty list of changed cells while settingsChanged is set, as the
        // edit touches only the settings.
        ch.changed = std::vector<CellAddress>{};
        // The mutation replaces a missing or non-array charts entry with an empty list, appends
        // the chart and then drops entries from the front, so at most ten charts remain and an
        // eleventh insert removes the oldest.
        ch.mutate = [chart](CellStore&, QStringList&, ordered_json& s) {
            if (!s.contains("charts") || !s["charts"].is_array())
                s["charts"] = ordered_json::array();
            s["charts"].push_back(chart);
            while (s["charts"].size() > 10)
                s["charts"].erase(s["charts"].begin());
        };
        e.applyChange(ch);
        return true;
    }
    const QString id = textOf(args.contains("id") ? args["id"] : ordered_json());
    // Every command other than insertChart needs an id naming a chart that chartsOf can read;
    // otherwise the command fails with error set.
    if (!chartById(e.settings(), id))
        return fail(QStringLiteral("%1: no chart \"%2\"").arg(c, id));
    std::optional<CellAddress> anchor;
    if (c == QLatin1String("moveChart")) {
        anchor = parseAddress(textOf(args.contains("anchor") ? args["anchor"] : ordered_json()));
        if (!anchor || !anchor->inSheet())
            return fail(QStringLiteral("moveChart takes an \"anchor\" cell on the sheet"));
    }
    const QString title = args.contains("title") ? textOf(args["title"]).left(255) : QString();
    // deleteChart and chartTitle are logged under their own names, while chartType and moveChart
    // share the operation name chart.
    const QString op = c == QLatin1String("deleteChart") ? c : c == QLatin1String("chartTitle") ? c : QStringLiteral("chart");
    SheetEditor::Change ch;
    ch.operation = op;
    ch.settingsChanged = true;
    ch.changed = std::vector<CellAddress>{};
    // Only the first entry with a matching id is changed or erased, so duplicate ids affect just
    // that one; returning right after erase keeps the loop from touching the invalidated iterator.
    ch.mutate = [c, id, type, title, anchor](CellStore&, QStringList&, ordered_json& s) {
        ordered_json& list = s["charts"];
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (textOf(it->value("id", ordered_json())) != id)
                continue;
            if (c == QLatin1String("deleteChart")) {
                list.erase(it);
                return;
            }
            if (c == QLatin1String("chartType"))
                (*it)["type"] = type.toStdString();
            else if (c == QLatin1String("chartTitle"))
                (*it)["title"] = title.toStdString();
            else if (anchor)
                (*it)["anchor"] = addressText(*anchor).toStdString();
            return;
        }
    };
    e.applyChange(ch);
    return true;
}

} // namespace lekhora::sheet
