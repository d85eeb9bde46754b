#include "learn/ui/passageview.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace lekhora::learn::ui {
namespace {

constexpr int kMargin = 12;
const QColor kCorrectInk(0x0f, 0x17, 0x2a);
const QColor kRestInk(0x47, 0x55, 0x69);
const QColor kWrongInk(0xdc, 0x26, 0x26);
const QColor kWrongUnderline(0xfc, 0xa5, 0xa5);

// Line breaks in a target are shown as breaks; the positions stay those of the target.
QString displayText(const QString& target)
{
    QString shown = target;
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return shown;
}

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
    setAccessibleName(tr("Text to type"));
}

PassageView::~PassageView() = default;

void PassageView::setTarget(const QString& target)
{
    if (target == target_)
        return;
    target_ = target;
    typed_.clear();
    runs_.clear();
    layoutDirty_ = true;
    verticalScrollBar()->setValue(0);
    viewport()->update();
    updateScrollRange();
}

void PassageView::setTyped(const QString& typed)
{
    if (typed == typed_)
        return;
    // Positions before the first difference look the same before and after; repaint from there
    // to the end of the longer text and its marker.
    qsizetype first = 0;
    const qsizetype common = std::min(typed.size(), typed_.size());
    while (first < common && typed.at(first) == typed_.at(first))
        ++first;
    const qsizetype last = std::max(typed.size(), typed_.size()) + 1;
    typed_ = typed;
    runs_ = itemRuns(typed_, target_);
    repaintPositions(int(first), int(last));
    if (autoScroll_)
        revealMarker();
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
        revealMarker();
}

void PassageView::setHighlightColor(const QColor& color)
{
    highlight_ = color.isValid() ? color : QColor(0xfd, 0xe0, 0x47);
    viewport()->update();
}

void PassageView::setAutoScroll(bool on)
{
    autoScroll_ = on;
    if (on)
        revealMarker();
}

QSize PassageView::sizeHint() const
{
    return {600, 7 * pixelSize_ + 2 * kMargin + 20};
}

QSize PassageView::minimumSizeHint() const
{
    return {240, 3 * pixelSize_ + 2 * kMargin};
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
    layout_ = std::make_unique<QTextLayout>(displayText(target_), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_->setTextOption(option);
    layout_->setCacheEnabled(true);
    const qreal leading = std::round(pixelSize_ * 0.45);
    qreal y = 0;
    layout_->beginLayout();
    for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
        line.setLineWidth(layoutWidth_);
        line.setPosition(QPointF(0, y));
        y += line.height() + leading;
    }
    layout_->endLayout();
    textHeight_ = y;
    updateScrollRange();
}

void PassageView::updateScrollRange()
{
    const int total = layout_ ? int(std::ceil(textHeight_)) + 2 * kMargin : 0;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(std::max(1, pixelSize_));
    verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
}

void PassageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    ensureLayout();
    updateScrollRange();
    if (autoScroll_)
        revealMarker();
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

QRectF PassageView::markerRectInText()
{
    ensureLayout();
    if (!layout_ || layout_->lineCount() == 0)
        return {};
    const int pos = int(std::min(typed_.size(), target_.size()));
    QTextLine line = layout_->lineForTextPosition(pos);
    if (!line.isValid())
        line = layout_->lineAt(layout_->lineCount() - 1);
    const qreal x1 = line.cursorToX(pos);
    qreal x2 = x1;
    if (pos < target_.size()) {
        // A character at the end of a wrapped line has its right edge on the same line.
        const qreal next = line.cursorToX(pos + 1);
        x2 = next > x1 ? next : x1 + pixelSize_ * 0.5;
    }
    const qreal width = std::max<qreal>(x2 - x1, 2.0);
    return QRectF(x1 + kMargin, line.y() + kMargin, width, line.height());
}

QRect PassageView::markerRect() const
{
    const QRectF r = const_cast<PassageView*>(this)->markerRectInText();
    return r.translated(0, -verticalScrollBar()->value()).toAlignedRect();
}

void PassageView::revealMarker()
{
    const QRectF r = markerRectInText();
    if (r.isNull())
        return;
    QScrollBar* bar = verticalScrollBar();
    const int top = int(std::floor(r.top())) - 4;
    const int bottom = int(std::ceil(r.bottom())) + 4;
    const int visible = viewport()->height();
    if (top < bar->value())
        bar->setValue(top);
    else if (bottom > bar->value() + visible)
        bar->setValue(bottom - visible);
}

void PassageView::repaintPositions(int from, int to)
{
    if (!layout_ || layoutDirty_) {
        viewport()->update();
        return;
    }
    const int length = int(target_.size());
    from = std::clamp(from, 0, length);
    to = std::clamp(to, 0, length);
    QTextLine first = layout_->lineForTextPosition(from);
    QTextLine last = layout_->lineForTextPosition(to);
    if (!first.isValid() || !last.isValid()) {
        viewport()->update();
        return;
    }
    const int offset = verticalScrollBar()->value();
    const qreal top = first.y() + kMargin - offset - 2;
    const qreal bottom = last.y() + last.height() + kMargin - offset + 4;
    viewport()->update(QRect(0, int(std::floor(top)), viewport()->width(), int(std::ceil(bottom - top))));
}

void PassageView::paintEvent(QPaintEvent* event)
{
    ensureLayout();
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (!layout_)
        return;
    const QPointF origin(kMargin, kMargin - verticalScrollBar()->value());

    // The marker sits under the next character.
    const QRectF marker = markerRectInText().translated(0, -verticalScrollBar()->value());
    if (!marker.isNull() && typed_.size() < target_.size()) {
        QPainterPath path;
        path.addRoundedRect(marker.adjusted(-1, 0, 1, 0), 2, 2);
        p.fillPath(path, highlight_);
    }

    // Only the runs on the lines being painted are handed to the layout, one range per run. Each
    // range carries the page background: the layout skips a text-only range whose area touches
    // an earlier one, as neighbouring runs do.
    const QBrush page(Qt::white);
    const int offset = verticalScrollBar()->value();
    const qreal clipTop = event->rect().top() + offset - kMargin;
    const qreal clipBottom = event->rect().bottom() + offset - kMargin;
    int fromPos = 0;
    int toPos = int(target_.size());
    for (int i = 0; i < layout_->lineCount(); ++i) {
        const QTextLine line = layout_->lineAt(i);
        if (line.y() + line.height() < clipTop)
            fromPos = line.textStart() + line.textLength();
        if (line.y() > clipBottom) {
            toPos = line.textStart();
            break;
        }
    }
    QVector<QTextLayout::FormatRange> ranges;
    auto first = std::lower_bound(runs_.begin(), runs_.end(), fromPos,
                                  [](const ItemRun& run, int pos) { return run.start + run.length <= pos; });
    for (auto it = first; it != runs_.end() && it->start < toPos; ++it) {
        QTextLayout::FormatRange range;
        range.start = it->start;
        range.length = it->length;
        range.format.setBackground(page);
        if (it->correct) {
            range.format.setForeground(kCorrectInk);
        } else {
            range.format.setForeground(kWrongInk);
            range.format.setFontUnderline(true);
            range.format.setUnderlineColor(kWrongUnderline);
        }
        ranges.push_back(range);
    }
    p.setPen(kRestInk);
    layout_->draw(&p, origin, ranges, QRectF(event->rect()));
}

} // namespace lekhora::learn::ui
