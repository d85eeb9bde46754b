/*
 * Keeps one QTextLayout of the subclass's text and rebuilds it only when it is marked dirty or the
 * usable width changes. The vertical scroll range comes from the laid-out height plus the margins.
 * invalidateLayout marks the layout dirty and asks for a paint, and ensureLayout rebuilds it
 * through the subclass's layoutText and placeLine. Viewport and layout coordinates differ by the
 * scroll offset and the margin.
 */
#include "widgets/textlayoutarea.h"

#include <QEvent>
#include <QScrollBar>
#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace lekhora::widgets {

TextLayoutArea::TextLayoutArea(int margin, QWidget* parent) : QAbstractScrollArea(parent), margin_(margin)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(pal);
}

TextLayoutArea::~TextLayoutArea() = default;

void TextLayoutArea::setFontFamilies(const QStringList& families)
{
    if (families == families_)
        return;
    families_ = families;
    invalidateLayout();
    updateGeometry();
}

void TextLayoutArea::setFontPixelSize(int pixels)
{
    if (pixels == pixelSize_)
        return;
    pixelSize_ = pixels;
    invalidateLayout();
    updateGeometry();
    layoutMoved();
}

int TextLayoutArea::scrollOffset() const
{
    return verticalScrollBar()->value();
}

void TextLayoutArea::invalidateLayout()
{
    layoutDirty_ = true;
    viewport()->update();
}

void TextLayoutArea::ensureLayout()
{
    // The width never drops below 50 pixels, so a very narrow viewport still gets lines. Example:
    // a 300-pixel viewport with margin 20 lays out at 260.
    const int width = std::max(50, viewport()->width() - 2 * margin_);
    if (!layoutDirty_ && width == layoutWidth_ && layout_)
        return;
    layoutWidth_ = width;
    relayout();
}

void TextLayoutArea::relayout()
{
    layoutDirty_ = false;
    QFont font = this->font();
    if (!families_.isEmpty())
        font.setFamilies(families_);
    font.setPixelSize(pixelSize_);
    layout_ = std::make_unique<QTextLayout>(layoutText(), font);
    QTextOption option;
    // A word wider than the line is broken anywhere instead of running past the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_->setTextOption(option);
    layout_->setCacheEnabled(true);
    qreal y = 0;
    layout_->beginLayout();
    // placeLine fixes each line's position and returns the next top, so the final y is the text
    // height.
    for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
        line.setLineWidth(layoutWidth_);
        y = placeLine(line, y);
    }
    layout_->endLayout();
    textHeight_ = y;
    updateScrollRange();
}

void TextLayoutArea::updateScrollRange()
{
    // Example: text 1000.4 pixels high, margin 20, viewport 400 gives a total of 1041 and a range
    // of 0 to 641. With no layout the range collapses to 0.
    const int total = layout_ ? int(std::ceil(textHeight_)) + 2 * margin_ : 0;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(scrollStep());
    verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
}

std::pair<int, int> TextLayoutArea::paintedRange(const QRect& paintRect) const
{
    if (!layout_)
        return {0, 0};
    const qreal clipTop = paintRect.top() + scrollOffset() - margin_;
    const qreal clipBottom = paintRect.bottom() + scrollOffset() - margin_;
    int from = 0;
    int to = int(layout_->text().size());
    for (int i = 0; i < layout_->lineCount(); ++i) {
        const QTextLine line = layout_->lineAt(i);
        // Each line that lies wholly above the clip moves the start past its end. The first line
        // below the clip ends the range at its own start.
        if (line.y() + line.height() < clipTop)
            from = line.textStart() + line.textLength();
        if (line.y() > clipBottom) {
            to = line.textStart();
            break;
        }
    }
    return {from, to};
}

void TextLayoutArea::repaintLines(int from, int to)
{
    if (!layout_ || layoutDirty_ || layout_->lineCount() == 0) {
        viewport()->update();
        return;
    }
    const int length = int(layout_->text().size());
    const QTextLine first = layout_->lineForTextPosition(std::clamp(from, 0, length));
    QTextLine last = layout_->lineForTextPosition(std::clamp(to, 0, length));
    if (!last.isValid())
        last = layout_->lineAt(layout_->lineCount() - 1);
    if (!first.isValid()) {
        viewport()->update();
        return;
    }
    // Layout y becomes viewport y by adding the margin and taking off the scroll offset, and the
    // band is then widened a few pixels above and below.
    const qreal top = first.y() + margin_ - scrollOffset() - 3;
    const qreal bottom = last.y() + last.height() + margin_ - scrollOffset() + 4;
    viewport()->update(QRect(0, int(std::floor(top)), viewport()->width(), int(std::ceil(bottom - top))));
}

void TextLayoutArea::scrollIntoView(const QRectF& textRect, int pad)
{
    QScrollBar* bar = verticalScrollBar();
    const int top = int(std::floor(textRect.top())) - pad;
    const int bottom = int(std::ceil(textRect.bottom())) + pad;
    const int visible = viewport()->height();
    // Scrolls up to the top edge, or down only far enough to put the bottom edge at the viewport's
    // foot; a rect already in view leaves the bar alone.
    if (top < bar->value())
        bar->setValue(top);
    else if (bottom > bar->value() + visible)
        bar->setValue(bottom - visible);
}

void TextLayoutArea::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    ensureLayout();
    updateScrollRange();
    layoutMoved();
}

// Nothing is shifted pixel by pixel; the whole viewport repaints at the new offset.
void TextLayoutArea::scrollContentsBy(int, int)
{
    viewport()->update();
}

void TextLayoutArea::changeEvent(QEvent* event)
{
    // A font change made from outside also needs a new layout, since relayout starts from this
    // widget's font.
    if (event->type() == QEvent::FontChange)
        invalidateLayout();
    QAbstractScrollArea::changeEvent(event);
}

} // namespace lekhora::widgets
