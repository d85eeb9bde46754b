#include "learn/ui/passageview.h"

#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace lekhora::learn::ui {

using keyboard::itemRuns;
namespace {

constexpr int kMargin = 12;
const QColor kCorrectInk(0x0f, 0x17, 0x2a);
const QColor kRestInk(0x47, 0x55, 0x69);
const QColor kWrongInk(0xdc, 0x26, 0x26);
const QColor kWrongUnderline(0xfc, 0xa5, 0xa5);

} // namespace

PassageView::PassageView(QWidget* parent) : widgets::TextLayoutArea(kMargin, parent)
{
    setAccessibleName(tr("Text to type"));
}

void PassageView::setTarget(const QString& target)
{
    if (target == target_)
        return;
    target_ = target;
    typed_.clear();
    runs_.clear();
    invalidateLayout();
    verticalScrollBar()->setValue(0);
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
    repaintLines(int(first), int(std::min(last, target_.size())));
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
    return {600, 7 * fontPixelSize() + 2 * kMargin + 20};
}

QSize PassageView::minimumSizeHint() const
{
    return {240, 3 * fontPixelSize() + 2 * kMargin};
}

QString PassageView::layoutText() const
{
    // Line breaks in a target are shown as breaks; the positions stay those of the target.
    QString shown = target_;
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return shown;
}

qreal PassageView::placeLine(QTextLine& line, qreal y) const
{
    line.setPosition(QPointF(0, y));
    return y + line.height() + std::round(fontPixelSize() * 0.45);
}

void PassageView::layoutMoved()
{
    if (autoScroll_)
        revealMarker();
}

QRectF PassageView::markerRectInText()
{
    ensureLayout();
    const QTextLayout* layout = textLayout();
    if (!layout || layout->lineCount() == 0)
        return {};
    const int pos = int(std::min(typed_.size(), target_.size()));
    QTextLine line = layout->lineForTextPosition(pos);
    if (!line.isValid())
        line = layout->lineAt(layout->lineCount() - 1);
    const qreal x1 = line.cursorToX(pos);
    qreal x2 = x1;
    if (pos < target_.size()) {
        // A character at the end of a wrapped line has its right edge on the same line.
        const qreal next = line.cursorToX(pos + 1);
        x2 = next > x1 ? next : x1 + fontPixelSize() * 0.5;
    }
    const qreal width = std::max<qreal>(x2 - x1, 2.0);
    return QRectF(x1 + kMargin, line.y() + kMargin, width, line.height());
}

QRect PassageView::markerRect() const
{
    const QRectF r = const_cast<PassageView*>(this)->markerRectInText();
    return r.translated(0, -scrollOffset()).toAlignedRect();
}

void PassageView::revealMarker()
{
    const QRectF r = markerRectInText();
    if (!r.isNull())
        scrollIntoView(r, 4);
}

void PassageView::paintEvent(QPaintEvent* event)
{
    ensureLayout();
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QTextLayout* layout = textLayout();
    if (!layout)
        return;
    const QPointF origin(kMargin, kMargin - scrollOffset());

    // The marker sits under the next character.
    const QRectF marker = markerRectInText().translated(0, -scrollOffset());
    if (!marker.isNull() && typed_.size() < target_.size()) {
        QPainterPath path;
        path.addRoundedRect(marker.adjusted(-1, 0, 1, 0), 2, 2);
        p.fillPath(path, highlight_);
    }

    // Only the runs on the lines being painted are handed to the layout, one range per run. Each
    // range carries the page background: the layout skips a text-only range whose area touches
    // an earlier one, as neighbouring runs do.
    const QBrush page(Qt::white);
    const auto [fromPos, toPos] = paintedRange(event->rect());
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
    layout->draw(&p, origin, ranges, QRectF(event->rect()));
}

} // namespace lekhora::learn::ui
