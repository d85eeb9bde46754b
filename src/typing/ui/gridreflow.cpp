/*
 * Picks a column count from the available width with fittingColumns, and placeInColumns rearranges
 * widgets in a QGridLayout to that count.
 */
#include "typing/ui/gridreflow.h"

#include <QGridLayout>
#include <QWidget>

#include <algorithm>

namespace lekhora::typing::ui {

int fittingColumns(const QList<QWidget*>& widgets, int width, int spacing, int maxColumns, int minCellWidth)
{
    int widest = minCellWidth;
    for (const QWidget* w : widgets)
        widest = std::max(widest, w->sizeHint().width());
    // Returns the first count, from the most columns down, whose cells fit the widest widget, e.g.
    // width 500, spacing 10, widest 150: 4 columns give 117, 3 give 160, so 3.
    for (int columns = std::max(1, maxColumns); columns > 1; --columns)
        if ((width - (columns - 1) * spacing) / columns >= widest)
            return columns;
    return 1;
}

void placeInColumns(QGridLayout* grid, const QList<QWidget*>& widgets, int columns)
{
    columns = std::max(1, columns);
    for (QWidget* w : widgets)
        grid->removeWidget(w);
    for (int i = 0; i < widgets.size(); ++i)
        grid->addWidget(widgets[i], i / columns, i % columns);
    // A grid keeps columns from an earlier, wider arrangement; their stretch is zeroed so they
    // take no room.
    for (int c = 0; c < grid->columnCount(); ++c)
        grid->setColumnStretch(c, c < columns ? 1 : 0);
}

} // namespace lekhora::typing::ui
