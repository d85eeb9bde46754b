#pragma once

#include "efficiency/sheet/cellref.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace lekhora::sheet {

class CellStore;
class SheetEditor;

// Charts over the sheet's data: what a chart of the settings' `charts` list reads from its range,
// its value axis and labels. Drawing is the view's (QPainter); the numbers are here so that
// lekhora-cli sheet-chart and the tests see what the view draws.

inline constexpr int kChartWidth = 380;
inline constexpr int kChartHeight = 230;

struct ChartSeries {
    QString name;
    std::vector<double> values;
};
struct ChartData {
    QStringList categories;
    std::vector<ChartSeries> series;
    bool empty() const { return categories.isEmpty() || series.empty(); }
};
// Reads a chart's range: series are the columns after the first (or the only one); a header row
// when some series column holds text in the first row; category names when the first column
// holds text below the header.
ChartData readChartData(const CellStore& cells, const CellRect& range);

// The value axis: from 0 (or minus the rounded-up magnitude of the smallest value) to the smallest
// 1, 2, 5 or 10 times a power of ten not below the largest value; six evenly spaced lines.
struct ValueAxis {
    double min = 0;
    double max = 1;
    std::vector<double> ticks;   // six values, min to max
    QStringList labels;
};
ValueAxis chartValueAxis(const ChartData& data);
// The smallest 1, 2, 5 or 10 times a power of ten not below x (x > 0).
double niceCeiling(double x);
// An axis or tooltip label: values of 1000 or more (in magnitude) with Indian digit grouping,
// others rounded to two decimals.
QString chartNumberText(double x);

// The chart colours, in order (repeating).
QString chartColour(int index);

// One chart of the settings.
struct ChartSpec {
    QString id;
    QString type = QStringLiteral("column");   // column, bar, line, pie
    CellRect range;
    QString rangeText;
    QString title;
    CellAddress anchor;
};
std::vector<ChartSpec> chartsOf(const nlohmann::ordered_json& settings);
std::optional<ChartSpec> chartById(const nlohmann::ordered_json& settings, const QString& id);
// The identifier the next inserted chart gets: chart + one more than the largest number in use.
QString nextChartId(const nlohmann::ordered_json& settings);

// A chart's description for scripts: id, type, title, categories, series, axis range and ticks.
nlohmann::ordered_json chartJson(const CellStore& cells, const ChartSpec& chart);

// The chart commands of the ribbon runner (insertChart, chartType, chartTitle, moveChart,
// deleteChart); false with `error` for malformed arguments or an unknown command.
bool runChartCommand(SheetEditor& editor, const QString& command, const nlohmann::ordered_json& args, QString* error);

} // namespace lekhora::sheet
