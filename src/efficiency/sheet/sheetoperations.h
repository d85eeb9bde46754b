#pragma once

#include "efficiency/sheet/cellstore.h"

#include <QStringList>

#include <nlohmann/json.hpp>

namespace lekhora::sheet {

// The used size of a sheet: the base size grown to the last non-empty cell, merged range and print
// area; rows 1–500, columns 1–26.
struct Extent {
    int rows = 1;
    int cols = 1;
};
Extent sheetExtent(const CellStore& cells, const QStringList& merges, const nlohmann::ordered_json& settings,
                   int baseRows, int baseCols);

// The block of data around a cell (grown while a neighbouring row or column holds a value or formula).
CellRect currentRegion(const CellStore& cells, CellAddress start);

// Inserts (+1) or deletes (-1) one row at `row` / one column at `col`, moving cells and merged
// ranges. Formulas and settings are not rewritten.
void shiftRows(CellStore& cells, QStringList& merges, int row, int delta);
void shiftColumns(CellStore& cells, QStringList& merges, int col, int delta);

// Merging. Returns false when the selection is one cell (refused). `valuesDiscarded` tells whether
// any covered cell lost a value or formula.
struct MergeResult {
    bool merged = false;
    bool valuesDiscarded = false;
};
MergeResult mergeCells(CellStore& cells, QStringList& merges, const CellRect& selection, bool across, bool center);
void unmergeCells(QStringList& merges, const CellRect& selection);
// Widens a rectangle until it covers every merged range it touches.
CellRect expandOverMerges(const QStringList& merges, CellRect r);

} // namespace lekhora::sheet
