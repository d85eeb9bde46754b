/*
 * Shows a passage in a scrolling text-layout area and marks typing progress on it: a highlighted
 * range derived from the typed length and the highlight mode, and red ink on typed runs that do
 * not match. Passage positions are mapped to positions in the shown text through toDisplay_,
 * because that text may hold extra word joiners; every geometry and painting step converts through
 * displayPosition. Setters recompute state in refreshState and repaint the whole viewport, or,
 * while typing, only the lines whose look changed. When auto-scroll is on, the highlight is kept
 * in view.
 */
#include "typing/ui/passageview.h"

#include "keyboard/itemstatistics.h"
#include "widgets/krutidevdisplay.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace lekhora::typing::ui {

using widgets::kWordJoiner;
using widgets::krutiDevDisplayText;
namespace {

// Pixel margin around the text: added to every rectangle computed from the layout and used as the
// painting origin.
constexpr int kMargin = 14;
const QColor kInk(0x0f, 0x17, 0x2a);
const QColor kWrongInk(0xdc, 0x26, 0x26);

} // namespace

PassageView::PassageView(QWidget* parent) : widgets::TextLayoutArea(kMargin, parent)
{
    setAccessibleName(tr("Passage"));
    // A single entry mapping 0 to 0 keeps displayPosition valid before any passage is set.
    toDisplay_ = {0};
}

void PassageView::setPassage(const QString& passage, bool wrapOnlyAtSpaces)
{
    passage_ = passage;
    display_ = wrapOnlyAtSpaces ? krutiDevDisplayText(passage) : passage;
    // Positions of the passage in the shown text, which may hold extra word joiners.
    toDisplay_.assign(size_t(passage_.size()) + 1, 0);
    qsizetype j = 0;
    for (qsizetype i = 0; i < passage_.size(); ++i) {
        // Joiners that exist only in the shown text are skipped. For example, passage "ab" shown
        // as "a", joiner, "b" gives toDisplay_ {0, 2, 3}.
        while (j < display_.size() && display_.at(j) == QChar(kWordJoiner) && passage_.at(i) != QChar(kWordJoiner))
            ++j;
        toDisplay_[size_t(i)] = int(j);
        ++j;
    }
    // The end maps to the full display length, so trailing joiners fall inside the last
    // character's span.
    toDisplay_.back() = int(display_.size());
    // Each newline becomes one line separator, so the map built above stays valid while the layout
    // still breaks the line there.
    display_.replace(QLatin1Char('\n'), QChar::LineSeparator);
    typed_.clear();
    invalidateLayout();
    verticalScrollBar()->setValue(0);
    refreshState(true);
}

void PassageView::setTyped(const QString& typed)
{
    if (typed == typed_)
        return;
    // firstChange ends as the length of the shared prefix: "abc" changed to "abd" gives 2.
    qsizetype firstChange = 0;
    const qsizetype common = std::min(typed.size(), typed_.size());
    while (firstChange < common && typed.at(firstChange) == typed_.at(firstChange))
        ++firstChange;
    const HighlightRange before = range_;
    typed_ = typed;
    refreshState(false);
    // What looks different: the old and new highlighted parts, and with red marks the typed part
    // from the first change on.
    int from = std::numeric_limits<int>::max();
    int to = -1;
    if (mode_ != HighlightMode::None) {
        from = std::min(before.start, range_.start);
        to = std::max(before.end, range_.end);
    }
    if (wrongRed_) {
        from = std::min({from, int(firstChange), before.start, range_.start});
        // Red runs lie only before the highlight start, so the starts bound them; firstChange is
        // included because runs may change from that point on.
        to = std::max({to, before.start, range_.start});
    }
    // to stays -1 when neither the highlight nor the red marks apply, and then nothing is
    // repainted; the +1 turns the inclusive end into an exclusive one.
    if (to >= from)
        repaintPassageRange(from, to + 1);
    if (autoScroll_)
        revealHighlight();
}

void PassageView::setHighlightMode(HighlightMode mode)
{
    if (mode == mode_)
        return;
    mode_ = mode;
    refreshState(true);
}

void PassageView::setHighlightColor(const QColor& color)
{
    // An invalid colour falls back to a fixed yellow; an unchanged colour skips the repaint.
    const QColor c = color.isValid() ? color : QColor(0xfd, 0xe0, 0x47);
    if (c == highlightColor_)
        return;
    highlightColor_ = c;
    viewport()->update();
}

void PassageView::setShowWrongRed(bool on)
{
    if (on == wrongRed_)
        return;
    wrongRed_ = on;
    refreshState(true);
}

void PassageView::setAutoScroll(bool on, bool byLine)
{
    const bool changed = on != autoScroll_ || byLine != byLine_;
    autoScroll_ = on;
    byLine_ = byLine;
    // The view scrolls only when a setting actually changed and auto-scroll is on.
    if (changed && on)
        revealHighlight();
}

void PassageView::setScrollBarShown(bool shown)
{
    setVerticalScrollBarPolicy(shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void PassageView::refreshState(bool repaintAll)
{
    // The typed length is clamped to the passage length, so typing past the end does not push the
    // range beyond it.
    range_ = highlightRange(passage_, int(std::min(typed_.size(), passage_.size())), mode_);
    wrong_.clear();
    // Typed text and passage are both cut at the highlight start before comparing; each wrong run
    // is stored as a [start, end) pair of passage positions.
    if (wrongRed_ && range_.start > 0) {
        const int upTo = range_.start;
        for (const keyboard::ItemRun& run : keyboard::itemRuns(typed_.left(upTo), passage_.left(upTo)))
            if (!run.correct)
                wrong_.emplace_back(run.start, run.start + run.length);
    }
    if (repaintAll)
        viewport()->update();
}

std::vector<std::pair<int, int>> PassageView::wrongRanges() const
{
    return wrong_;
}

int PassageView::displayPosition(int passagePosition) const
{
    const int n = int(toDisplay_.size()) - 1;
    // Out-of-range positions clamp to the first entry or to the end entry.
    return toDisplay_[size_t(std::clamp(passagePosition, 0, n))];
}

QSize PassageView::sizeHint() const
{
    return {600, 6 * lineHeight() + 2 * kMargin};
}

QSize PassageView::minimumSizeHint() const
{
    return {200, 2 * lineHeight() + 2 * kMargin};
}

int PassageView::lineHeight() const
{
    // A line is 1.7 font pixel sizes tall, rounded up: 20 pixels give 34.
    return int(std::ceil(fontPixelSize() * 1.7));
}

QString PassageView::layoutText() const
{
    return display_;
}

qreal PassageView::placeLine(QTextLine& line, qreal y) const
{
    const qreal step = lineHeight();
    // Each line is centred vertically in its step; a line taller than the step advances by its own
    // height instead.
    line.setPosition(QPointF(0, y + (step - line.height()) / 2));
    return y + std::max(step, line.height());
}

int PassageView::scrollStep() const
{
    // The view scrolls by one line height, and never by less than 1 pixel.
    return std::max(1, lineHeight());
}

void PassageView::layoutMoved()
{
    if (autoScroll_)
        revealHighlight();
}

std::vector<QRectF> PassageView::rectsOf(int from, int to) const
{
    std::vector<QRectF> rects;
    const QTextLayout* layout = textLayout();
    if (!layout || layout->lineCount() == 0)
        return rects;
    const int a = displayPosition(from);
    const int b = displayPosition(to);
    if (b <= a)
        return rects;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const int start = line.textStart();
        const int end = start + line.textLength();
        // Lines come in order, so lines ending before the range are skipped and the loop stops at
        // the first line starting after it.
        if (end <= a)
            continue;
        if (start >= b)
            break;
        const qreal x1 = line.cursorToX(std::max(a, start));
        qreal x2 = line.cursorToX(std::min(b, end));
        // A zero-width piece, such as a range that begins at a line's end, still gets half a font
        // pixel size of width so it can be seen.
        if (x2 <= x1)
            x2 = x1 + fontPixelSize() * 0.5;
        // Rectangles are in layout coordinates shifted by the margin, not yet by the scroll
        // offset.
        rects.emplace_back(x1 + kMargin, line.y() + kMargin, x2 - x1, line.height());
    }
    return rects;
}

QRectF PassageView::rectOf(int from, int to) const
{
    const std::vector<QRectF> rects = rectsOf(from, to);
    // Only the first line's rectangle is returned, which is where the range begins.
    return rects.empty() ? QRectF() : rects.front();
}

QRect PassageView::highlightRect() const
{
    // The layout is built on demand, so this const call has to cast away const to make sure it
    // exists.
    const_cast<PassageView*>(this)->ensureLayout();
    return rectOf(range_.start, range_.end).translated(0, -scrollOffset()).toAlignedRect();
}

void PassageView::revealHighlight()
{
    ensureLayout();
    const QTextLayout* layout = textLayout();
    if (!layout || layout->lineCount() == 0)
        return;
    // The range is widened to at least one character, so an empty range still yields a position.
    QRectF r = rectOf(range_.start, std::max(range_.end, range_.start + 1));
    if (r.isNull()) {
        // At the end of the passage: the end of the last line.
        const QTextLine last = layout->lineAt(layout->lineCount() - 1);
        r = QRectF(kMargin, last.y() + kMargin, 1, last.height());
    }
    if (byLine_) {
        QScrollBar* bar = verticalScrollBar();
        // In line mode, the highlight's line is placed 6 pixels below the top, and a change of 2
        // pixels or less is ignored.
        const int target = std::max(0, int(std::floor(r.top())) - 6);
        if (std::abs(bar->value() - target) > 2)
            bar->setValue(target);
        return;
    }
    scrollIntoView(r, 4);
}

void PassageView::repaintPassageRange(int from, int to)
{
    // The end is clamped to the passage size before mapping; both ends are converted to display
    // positions for the base class.
    repaintLines(displayPosition(from), displayPosition(std::min(to, int(passage_.size()))));
}

void PassageView::paintEvent(QPaintEvent* event)
{
    ensureLayout();
    QTextLayout* layout = textLayout();
    if (!layout)
        return;
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const int offset = scrollOffset();
    const QPointF origin(kMargin, kMargin - offset);

    // No highlight is painted when the mode is None or the range sits at the passage end.
    if (mode_ != HighlightMode::None && !range_.atEnd(int(passage_.size()))) {
        for (const QRectF& r : rectsOf(range_.start, range_.end)) {
            QPainterPath path;
            // Each piece is shifted by the scroll offset, widened by 1 pixel on each side and
            // given 2-pixel rounded corners.
            path.addRoundedRect(r.translated(0, -offset).adjusted(-1, 0, 1, 0), 2, 2);
            p.fillPath(path, highlightColor_);
        }
    }

    // Only the red runs on the lines being painted are handed to the layout. Each carries the
    // page background: the layout skips a text-only range whose area touches an earlier one.
    QVector<QTextLayout::FormatRange> ranges;
    if (!wrong_.empty()) {
        // paintedRange gives the display positions visible in the event's rectangle; runs wholly
        // outside it are skipped.
        const auto [fromPos, toPos] = paintedRange(event->rect());
        const QBrush page(Qt::white);
        for (const auto& [start, end] : wrong_) {
            const int a = displayPosition(start);
            const int b = displayPosition(end);
            if (b <= fromPos || a >= toPos)
                continue;
            QTextLayout::FormatRange range;
            range.start = a;
            range.length = b - a;
            range.format.setBackground(page);
            range.format.setForeground(kWrongInk);
            ranges.push_back(range);
        }
    }
    p.setPen(kInk);
    // The format ranges use display positions, and the clip rectangle limits drawing to the area
    // being repainted.
    layout->draw(&p, origin, ranges, QRectF(event->rect()));
}

} // namespace lekhora::typing::ui
