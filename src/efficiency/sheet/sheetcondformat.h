#pragma once

#include "efficiency/sheet/cellref.h"

#include <QHash>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace lekhora::sheet {

class CellStore;
struct CellRecord;

// What the conditional formats give one cell.
struct ConditionalLook {
    std::optional<QString> fill;        // six hex digits
    std::optional<QString> fontColor;
    bool border = false;                // a thin C00000 box
    std::optional<QString> barColor;    // data bar colour
    double barFraction = 0;             // 0.08 … 1 of the cell's width
    int icon = -1;                      // 0 low, 1 middle, 2 high
    QString iconSet;                    // arrows3 or trafficLights3
    bool any() const { return fill || fontColor || border || barColor || icon >= 0; }
};

// The sheet's conditional format rules with their statistics (smallest, largest, mean, the top
// or bottom threshold, duplicate counts), computed once per rule when the sheet changes, so that
// painting a cell costs only the visit of the rules covering it.
class ConditionalFormats {
public:
    ConditionalFormats() = default;
    // Reads the rules and computes their statistics over the current values.
    void rebuild(const CellStore& cells, const nlohmann::ordered_json& settings);
    bool empty() const { return rules_.empty(); }
    ConditionalLook evaluate(CellAddress at, const CellRecord* cell) const;

private:
    struct Rule {
        CellRect range;
        QString type;
        QString style;
        std::optional<double> n1, n2;
        QString t1;
        // statistics
        double min = 0, max = 0, mean = 0, threshold = 0;
        int count = 0;
        QHash<QString, int> textCounts;   // lower-cased text -> occurrences (duplicate / unique)
    };
    std::vector<Rule> rules_;
};

// The evaluated look of one cell as scripts print it ({"fill", "fontColor", "border", "bar",
// "barPercent", "icon"}).
nlohmann::ordered_json conditionalLookJson(const ConditionalLook& look);

} // namespace lekhora::sheet
