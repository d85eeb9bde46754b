#include "typing/ui/passageview.h"

#include "learn/itemstatistics.h"
#include "typing/krutidevdisplay.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace lekhora::typing::ui {
namespace {

constexpr int kMargin = 14;
const QColor kInk(0x0f, 0x17, 0x2a);
const QColor kWrongInk(0xdc, 0x26, 0x26);

} // namespace

PassageView::PassageView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(pal);
    setAccessibleName(tr("Passage"));
    toDisplay_ = {0};
}

PassageView::~PassageView() = default;

void PassageView::setPassage(const QString& passage, bool wrapOnlyAtSpaces)
{
    passage_ = passage;
    display_ = wrapOnlyAtSpaces ? krutiDevDisplayText(passage) : passage;
    // Positions of the passage in the shown text, which may hold extra word joiners.
    toDisplay_.assign(size_t(passage_.size()) + 1, 0);
    qsizetype j = 0;
    for (qsizetype i = 0; i < passage_.size(); ++i) {
        while (j < display_.size() && display_.at(j) == QChar(kWordJoiner) && passage_.at(i) != QChar(kWordJoiner))
            ++j;
        toDisplay_[size_t(i)] = int(j);
        ++j;
    }
    toDisplay_.back() = int(display_.size());
    display_.replace(QLatin1Char('\n'), QChar::LineSeparator);
    typed_.clear();
    layoutDirty_ = true;
    verticalScrollBar()->setValue(0);
    refreshState(true);
    updateScrollRange();
}

void PassageView::setTyped(const QString& typed)
{
    if (typed == typed_)
        return;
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
    if (mode_ != QLatin1String("none")) {
        from = std::min(before.start, range_.start);
        to = std::max(before.end, range_.end);
    }
    if (wrongRed_) {
        from = std::min({from, int(firstChange), before.start, range_.start});
        to = std::max({to, before.start, range_.start});
    }
    if (to >= from)
        repaintPassageRange(from, to + 1);
    if (autoScroll_)
        revealHighlight();
}

void PassageView::setHighlightMode(const QString& mode)
{
    const QString m = mode == QLatin1String("word") || mode == QLatin1String("character") ? mode : QStringLiteral("none");
    if (m == mode_)
        return;
    mode_ = m;
    refreshState(true);
}

void PassageView::setHighlightColor(const QColor& color)
{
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

void PassageView::setFontFamilies(const QStringList& families)
{
    if (families == families_)
        return;
    families_ = families;
    layoutDirty_ = true;
    viewport()->update();
    updateGeometry();
}

void PassageView::setFontPixelSize(int pixels)
{
    if (pixels == pixelSize_)
        return;
    pixelSize_ = pixels;
    layoutDirty_ = true;
    viewport()->update();
    updateGeometry();
    if (autoScroll_)
        revealHighlight();
}

void PassageView::setAutoScroll(bool on, bool byLine)
{
    const bool changed = on != autoScroll_ || byLine != byLine_;
    autoScroll_ = on;
    byLine_ = byLine;
    if (changed && on)
        revealHighlight();
}

void PassageView::setScrollBarShown(bool shown)
{
    setVerticalScrollBarPolicy(shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void PassageView::refreshState(bool repaintAll)
{
    range_ = highlightRange(passage_, int(std::min(typed_.size(), passage_.size())), mode_);
    wrong_.clear();
    if (wrongRed_ && range_.start > 0) {
        const int upTo = range_.start;
        for (const learn::ItemRun& run : learn::itemRuns(typed_.left(upTo), passage_.left(upTo)))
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
    return int(std::ceil(pixelSize_ * 1.7));
}

void PassageView::ensureLayout()
{
    const int width = std::max(50, viewport()->width() - 2 * kMargin);
    if (!layoutDirty_ && width == layoutWidth_ && layout_)
        return;
    layoutWidth_ = width;
    relayout();
}

void PassageView::relayout()
{
    layoutDirty_ = false;
    QFont font = this->font();
    if (!families_.isEmpty())
        font.setFamilies(families_);
    font.setPixelSize(pixelSize_);
    layout_ = std::make_unique<QTextLayout>(display_, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_->setTextOption(option);
    layout_->setCacheEnabled(true);
    qreal y = 0;
    const qreal step = lineHeight();
    layout_->beginLayout();
    for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
        line.setLineWidth(layoutWidth_);
        line.setPosition(QPointF(0, y + (step - line.height()) / 2));
        y += std::max(step, line.height());
    }
    layout_->endLayout();
    textHeight_ = y;
    updateScrollRange();
}

void PassageView::updateScrollRange()
{
    const int total = layout_ ? int(std::ceil(textHeight_)) + 2 * kMargin : 0;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(std::max(1, lineHeight()));
    verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
}

void PassageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    ensureLayout();
    updateScrollRange();
    if (autoScroll_)
        revealHighlight();
}

void PassageView::scrollContentsBy(int, int)
{
    viewport()->update();
}

void PassageView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        layoutDirty_ = true;
        viewport()->update();
    }
    QAbstractScrollArea::changeEvent(event);
}

std::vector<QRectF> PassageView::rectsOf(int from, int to) const
{
    std::vector<QRectF> rects;
    if (!layout_ || layout_->lineCount() == 0)
        return rects;
    const int a = displayPosition(from);
    const int b = displayPosition(to);
    if (b <= a)
        return rects;
    for (int i = 0; i < layout_->lineCount(); ++i) {
        const QTextLine line = layout_->lineAt(i);
        const int start = line.textStart();
        const int end = start + line.textLength();
        if (end <= a)
            continue;
        if (start >= b)
            break;
        const qreal x1 = line.cursorToX(std::max(a, start));
        qreal x2 = line.cursorToX(std::min(b, end));
        if (x2 <= x1)
            x2 = x1 + pixelSize_ * 0.5;
        rects.emplace_back(x1 + kMargin, line.y() + kMargin, x2 - x1, line.height());
    }
    return rects;
}

QRectF PassageView::rectOf(int from, int to) const
{
    const std::vector<QRectF> rects = rectsOf(from, to);
    return rects.empty() ? QRectF() : rects.front();
}

QRect PassageView::highlightRect() const
{
    const_cast<PassageView*>(this)->ensureLayout();
    return rectOf(range_.start, range_.end).translated(0, -verticalScrollBar()->value()).toAlignedRect();
}

void PassageView::revealHighlight()
{
    ensureLayout();
    if (!layout_ || layout_->lineCount() == 0)
        return;
    QRectF r = rectOf(range_.start, std::max(range_.end, range_.start + 1));
    if (r.isNull()) {
        // At the end of the passage: the end of the last line.
        const QTextLine last = layout_->lineAt(layout_->lineCount() - 1);
        r = QRectF(kMargin, last.y() + kMargin, 1, last.height());
    }
    QScrollBar* bar = verticalScrollBar();
    if (byLine_) {
        const int target = std::max(0, int(std::floor(r.top())) - 6);
        if (std::abs(bar->value() - target) > 2)
            bar->setValue(target);
        return;
    }
    const int top = int(std::floor(r.top())) - 4;
    const int bottom = int(std::ceil(r.bottom())) + 4;
    const int visible = viewport()->height();
    if (top < bar->value())
        bar->setValue(top);
    else if (bottom > bar->value() + visible)
        bar->setValue(bottom - visible);
}

void PassageView::repaintPassageRange(int from, int to)
{
    if (!layout_ || layoutDirty_) {
        viewport()->update();
        return;
    }
    const int length = int(display_.size());
    const int a = std::clamp(displayPosition(from), 0, length);
    const int b = std::clamp(displayPosition(std::min(to, int(passage_.size()))), 0, length);
    QTextLine first = layout_->lineForTextPosition(a);
    QTextLine last = layout_->lineForTextPosition(b);
    if (!last.isValid())
        last = layout_->lineAt(layout_->lineCount() - 1);
    if (!first.isValid()) {
        viewport()->update();
        return;
    }
    const int offset = verticalScrollBar()->value();
    const qreal top = first.y() + kMargin - offset - 3;
    const qreal bottom = last.y() + last.height() + kMargin - offset + 3;
    viewport()->update(QRect(0, int(std::floor(top)), viewport()->width(), int(std::ceil(bottom - top))));
}

void PassageView::paintEvent(QPaintEvent* event)
{
    ensureLayout();
    if (!layout_)
        return;
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const int offset = verticalScrollBar()->value();
    const QPointF origin(kMargin, kMargin - offset);

    if (mode_ != QLatin1String("none") && !range_.atEnd(int(passage_.size()))) {
        for (const QRectF& r : rectsOf(range_.start, range_.end)) {
            QPainterPath path;
            path.addRoundedRect(r.translated(0, -offset).adjusted(-1, 0, 1, 0), 2, 2);
            p.fillPath(path, highlightColor_);
        }
    }

    // Only the red runs on the lines being painted are handed to the layout. Each carries the
    // page background: the layout skips a text-only range whose area touches an earlier one.
    QVector<QTextLayout::FormatRange> ranges;
    if (!wrong_.empty()) {
        const qreal clipTop = event->rect().top() + offset - kMargin;
        const qreal clipBottom = event->rect().bottom() + offset - kMargin;
        int fromPos = 0;
        int toPos = int(display_.size());
        for (int i = 0; i < layout_->lineCount(); ++i) {
            const QTextLine line = layout_->lineAt(i);
            if (line.y() + line.height() < clipTop)
                fromPos = line.textStart() + line.textLength();
            if (line.y() > clipBottom) {
                toPos = line.textStart();
                break;
            }
        }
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
    layout_->draw(&p, origin, ranges, QRectF(event->rect()));
}

} // namespace lekhora::typing::ui
