/*
 * Places word widgets in rows like running text. A word moves to the next row when it would cross
 * the right edge, and each word's separator becomes gaps or line breaks. One arrange pass serves
 * two jobs: heightForWidth runs it without moving anything and caches the height for one width,
 * and setGeometry runs it again and sets each item's rectangle. Word size hints are cached in
 * sizes_ and rebuilt when their count no longer matches the items. invalidate and takeAt drop both
 * caches.
 */
#include "typing/ui/wordflowlayout.h"

#include <QWidget>

#include <algorithm>

namespace lekhora::typing::ui {

namespace {

// A tab advances by this many space widths, so with the default space width of 4 a tab is 16
// pixels wide.
constexpr int kTabSpaces = 4;

} // namespace

WordFlowLayout::WordFlowLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

WordFlowLayout::~WordFlowLayout()
{
    // takeAt also drops the matching separator, so the two lists stay the same length. Deleting a
    // QWidgetItem frees only the layout item, not the word widget it holds.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void WordFlowLayout::addWord(QWidget* word, const QString& separator)
{
    // addChildWidget hands the word to the layout's parent widget. The separator is stored at the
    // same index as the item, and arrange reads them in pairs.
    addChildWidget(word);
    items_.append(new QWidgetItem(word));
    separators_.append(separator);
    invalidate();
}

void WordFlowLayout::setTextMetrics(int spaceWidth, int lineHeight)
{
    // Both metrics are clamped to at least 1, so a zero or negative value from a font still
    // advances spaces and empty lines.
    spaceWidth_ = std::max(1, spaceWidth);
    lineHeight_ = std::max(1, lineHeight);
    invalidate();
}

void WordFlowLayout::addItem(QLayoutItem* item)
{
    items_.append(item);
    // Items added through the generic QLayout path get one space, so separators_ keeps exactly one
    // entry per item.
    separators_.append(QStringLiteral(" "));
}

void WordFlowLayout::invalidate()
{
    sizes_.clear();
    cachedWidth_ = -1;
    QLayout::invalidate();
}

int WordFlowLayout::count() const { return int(items_.size()); }

QLayoutItem* WordFlowLayout::itemAt(int index) const
{
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* WordFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= items_.size())
        return nullptr;
    separators_.removeAt(index);
    sizes_.clear();
    cachedWidth_ = -1;
    return items_.takeAt(index);
}

Qt::Orientations WordFlowLayout::expandingDirections() const { return {}; }

bool WordFlowLayout::hasHeightForWidth() const { return true; }

int WordFlowLayout::heightForWidth(int width) const
{
    // Only the last width is remembered, so asking for another width reruns arrange. Setting
    // cachedWidth_ to -1 in invalidate and takeAt forces a recount.
    if (width != cachedWidth_) {
        cachedHeight_ = arrange(QRect(0, 0, width, 0), false);
        cachedWidth_ = width;
    }
    return cachedHeight_;
}

QSize WordFlowLayout::sizeHint() const
{
    // A comfortable reading width; the height follows from heightForWidth.
    const int width = 560;
    // This call replaces the cached height with the one for 560 pixels.
    return QSize(width, heightForWidth(width));
}

QSize WordFlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : items_)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void WordFlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int WordFlowLayout::arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int left = area.x();
    // The width is kept at least 1, so a zero-width area still has a right edge.
    const int right = area.x() + std::max(area.width(), 1);
    int x = left;
    int y = area.y();
    int lineHeight = 0;
    // Sizes are gathered again only when the item count has changed.
    if (sizes_.size() != items_.size()) {
        sizes_.clear();
        for (const QLayoutItem* item : items_)
            sizes_.append(item->sizeHint());
    }
    auto newLine = [&] {
        // A line with no word on it still moves down by lineHeight_. For "a\n\nb", the first line
        // feed moves down by a's height and the second by lineHeight_ (16 by default).
        y += lineHeight > 0 ? lineHeight : lineHeight_;
        x = left;
        lineHeight = 0;
    };
    for (int i = 0; i < items_.size(); ++i) {
        QLayoutItem* item = items_.at(i);
        const QSize size = sizes_.at(i);
        // x > left keeps the first word of each line in place, so a word wider than the area
        // overruns it rather than wrapping forever.
        if (x > left && x + size.width() > right)
            newLine();
        if (place)
            item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width();
        lineHeight = std::max(lineHeight, size.height());
        // Separator characters that are not white space add nothing.
        for (QChar c : separators_.at(i)) {
            if (c == QLatin1Char('\n'))
                newLine();
            else if (c == QLatin1Char('\t'))
                x += kTabSpaces * spaceWidth_;
            else if (c.isSpace())
                x += spaceWidth_;
        }
    }
    // The last line counts only if a word sits on it. Heights for trailing line feeds were already
    // added by newLine.
    if (lineHeight > 0)
        y += lineHeight;
    const QMargins m = contentsMargins();
    // The height is measured from the rect's top, so the top margin is included via area.y(), and
    // the bottom margin is added here.
    return y - rect.y() + m.bottom();
}

} // namespace lekhora::typing::ui
