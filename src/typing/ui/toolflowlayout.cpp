/*
 * A QLayout that places its visible items left to right at their preferred widths, starting a new
 * row when the next item does not fit. sizeHint asks for everything on one row, and minimumSize
 * for the widest single item. heightForWidth and setGeometry both go through arrange, one only
 * measuring and the other placing, so the height reported for a width is the height the placement
 * uses. The layout owns its layout items and deletes them when destroyed.
 */
#include "typing/ui/toolflowlayout.h"

#include <QWidget>

#include <algorithm>

namespace lekhora::typing::ui {

ToolFlowLayout::ToolFlowLayout(QWidget* parent, int spacing) : QLayout(parent), gap_(spacing) {}

ToolFlowLayout::~ToolFlowLayout()
{
    // Deletes only the layout items; the widgets they wrap stay with their parent widget.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void ToolFlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

int ToolFlowLayout::count() const { return int(items_.size()); }

QLayoutItem* ToolFlowLayout::itemAt(int index) const
{
    // QLayout expects null for an index past the end, which is how callers walking the items know
    // to stop.
    return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

QLayoutItem* ToolFlowLayout::takeAt(int index)
{
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

QSize ToolFlowLayout::sizeHint() const
{
    // Everything on one row.
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        const QSize s = item->sizeHint();
        width += s.width();
        height = std::max(height, s.height());
        ++shown;
    }
    // Three shown items need two gaps: with widths 40, 50 and 60 and a gap of 6, the width is 150
    // + 12 = 162. The max keeps an empty layout from getting a negative gap.
    width += gap_ * std::max(0, shown - 1);
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

QSize ToolFlowLayout::minimumSize() const
{
    // The widest single item: anything narrower wraps.
    QSize size;
    for (const QLayoutItem* item : items_)
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize()).expandedTo(QSize(item->sizeHint().width(), 0));
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

int ToolFlowLayout::heightForWidth(int width) const
{
    // The height passed in is irrelevant; only the width decides where rows break, and nothing is
    // moved.
    return arrange(QRect(0, 0, width, 0), false);
}

void ToolFlowLayout::setGeometry(const QRect& rect)
{
    // The base class records the rect as the layout's geometry before the items are placed in it.
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int ToolFlowLayout::arrange(const QRect& rect, bool place) const
{
    const QMargins m = contentsMargins();
    const QRect area = rect.marginsRemoved(m);
    int y = area.y();
    QList<QLayoutItem*> row;
    int rowWidth = 0;
    int rowHeight = 0;
    const auto finishRow = [&] {
        if (place) {
            int x = area.x();
            for (QLayoutItem* item : row) {
                const QSize s = item->sizeHint();
                // An item wider than the whole area is clipped to the area's width instead of
                // overflowing it.
                const int w = std::min(s.width(), area.width());
                // Items are centred in their row: a 24-pixel item in a 30-pixel row goes 3 pixels
                // down.
                item->setGeometry(QRect(x, y + (rowHeight - s.height()) / 2, w, s.height()));
                x += w + gap_;
            }
        }
        // Every finished row adds its height plus a gap, and the trailing gap is taken off again
        // when the height is returned.
        y += rowHeight + gap_;
        row.clear();
        rowWidth = 0;
        rowHeight = 0;
    };
    for (QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        const QSize s = item->sizeHint();
        const int needed = row.isEmpty() ? s.width() : rowWidth + gap_ + s.width();
        // The first item of a row is always taken even if too wide, so a row is never left empty
        // and the loop cannot stall.
        if (!row.isEmpty() && needed > area.width())
            finishRow();
        rowWidth = row.isEmpty() ? s.width() : rowWidth + gap_ + s.width();
        rowHeight = std::max(rowHeight, s.height());
        row.append(item);
    }
    if (!row.isEmpty())
        finishRow();
    // Without rows the height is zero. Two rows 30 high with a gap of 6 leave y at 72 past the
    // top, and 66 is used.
    const int used = y == area.y() ? 0 : y - gap_ - area.y();
    return used + m.top() + m.bottom();
}

} // namespace lekhora::typing::ui
