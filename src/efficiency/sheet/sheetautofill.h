#pragma once

#include "efficiency/sheet/cellrecord.h"
#include "efficiency/sheet/cellref.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace lekhora::sheet {

class CellStore;
class SheetEditor;

enum class FillDirection { Down, Up, Right, Left };

// What an AutoFill of `count` rows or columns next to `source` writes: the target rectangle
// (clipped to the sheet) and each target cell's record. Formulas are shifted by the distance from
// their pattern cell; numbers, day and month names and texts ending in digits continue as series.
struct AutoFillPlan {
    CellRect target;
    std::vector<std::pair<CellAddress, CellRecord>> writes;
    QStringList refused;   // cells whose shifted formula the sheet cannot hold
};
std::optional<AutoFillPlan> planAutoFill(const CellStore& cells, const CellRect& source, FillDirection direction, int count);

// The fill handle's tip: the display text of the value that would land in the farthest target
// cell of the source's first line; "" for formulas and empty values.
QString autoFillTip(const CellStore& cells, const CellRect& source, FillDirection direction, int count);

// Runs an AutoFill through the editor (operation `autoFill`); the selection becomes source plus
// target. False when nothing was filled.
bool autoFill(SheetEditor& editor, const CellRect& source, FillDirection direction, int count);

// Double-click on the fill handle: how many rows down the data beside the selection reaches (0: none).
int autoFillDownReach(const CellStore& cells, const CellRect& selection);

} // namespace lekhora::sheet
