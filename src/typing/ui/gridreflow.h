#pragma once

// Grids of buttons and tiles that change their number of columns with the width they are given,
// so a side panel or a narrow window shows every label whole instead of cutting it.

#include <QList>

class QGridLayout;
class QWidget;

namespace lekhora::typing::ui {

// The most columns, from `maxColumns` down to 1, in which each widget gets at least its preferred
// width (and at least `minCellWidth`) within `width`, with `spacing` between columns.
int fittingColumns(const QList<QWidget*>& widgets, int width, int spacing, int maxColumns, int minCellWidth = 0);

// Puts the widgets into the grid row by row, `columns` to a row, with equal column widths.
void placeInColumns(QGridLayout* grid, const QList<QWidget*>& widgets, int columns);

} // namespace lekhora::typing::ui
