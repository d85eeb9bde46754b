/*
 * Draws the spreadsheet grid over a SheetEditor and turns mouse and key input back into editor
 * calls. rebuildLayout reads the sheet settings (gridlines, headings, freeze point, merges, row
 * breaks) into geometry_, mergeIndex_ and pageBreaks_. refresh takes the editor's reported changes
 * and either rebuilds all of that or only invalidates the changed cells. Painting splits the
 * viewport into up to four panes (frozen rows and columns against scrolled ones) and paints each
 * pane in layers, then draws notes, headings and freeze dividers over the whole viewport. Mouse
 * handling keeps one drag_ state from press to release, with a timer that scrolls while a drag
 * leaves the body, and a QLineEdit child shows the edit text when a cell is edited in place.
 */
#include "efficiency/sheet/ui/sheetgridview.h"

#include "efficiency/sheet/sheetautofill.h"
#include "efficiency/sheet/sheeteditor.h"
#include "efficiency/sheet/sheetjson.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolTip>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace lekhora::sheet::ui {

namespace {

// Colours for gridlines, selection outlines, freeze dividers and headings; the six highlight
// colours are picked by a reference's colour index modulo 6 in paintSelection.
const QColor kGridline(0xd4, 0xd4, 0xd4);
const QColor kGreen(0x21, 0x73, 0x46);
const QColor kDivider(0x9b, 0x9b, 0x9b);
const QColor kHeadingFill(0xf3, 0xf3, 0xf3);
const QColor kHeadingSelected(0xd2, 0xd2, 0xd2);
const QColor kHeadingLine(0xc6, 0xc6, 0xc6);
const QColor kHighlightColours[6] = {QColor(0x44, 0x72, 0xC4), QColor(0xC0, 0x00, 0x00), QColor(0x70, 0x30, 0xA0),
                                     QColor(0x00, 0xB0, 0x50), QColor(0xED, 0x7D, 0x31), QColor(0x00, 0xB0, 0xF0)};

// Weight of a border style: the heavier of two neighbouring edges is drawn.
int edgeWeight(const QString& style)
{
    // Three weight classes decide which of two shared edges wins in heavier: "thick" and "double"
    // give 3, other "medium…" styles and "slantDashDot" give 2, and anything else, including an
    // empty style, gives 1.
    if (style == QLatin1String("thick") || style == QLatin1String("double"))
        return 3;
    if (style.startsWith(QLatin1String("medium")) || style == QLatin1String("slantDashDot"))
        return 2;
    return 1;
}

// Picks the edge to draw where two cells meet and returns a pointer into one of the optionals, or
// null when neither side has a border. On equal weight the first argument wins, and paintBorders
// passes the cell's own edge first; a thin own bottom against a thick top on the cell below yields
// the thick one.
const BorderEdge* heavier(const std::optional<BorderEdge>& a, const std::optional<BorderEdge>& b)
{
    if (!a)
        return b ? &*b : nullptr;
    if (!b)
        return &*a;
    return edgeWeight(b->style) > edgeWeight(a->style) ? &*b : &*a;
}

QPen edgePen(const BorderEdge& e)
{
    // An empty colour means black; otherwise the stored hex digits get a leading '#' so QColor can
    // parse them.
    QColor colour = e.color.isEmpty() ? QColor(Qt::black) : QColor(u'#' + e.color);
    const QString& s = e.style;
    int width = 1;
    Qt::PenStyle style = Qt::SolidLine;
    // The chain is ordered: exact "medium" and "thick" are tested before the "medium" prefix, so
    // only the other medium styles reach the 2-pixel dashed branch; "double" falls through to a
    // 1-pixel solid pen and is drawn specially by drawEdge.
    if (s == QLatin1String("medium"))
        width = 2;
    else if (s == QLatin1String("thick"))
        width = 3;
    else if (s == QLatin1String("hair") || s == QLatin1String("dotted"))
        style = Qt::DotLine;
    else if (s == QLatin1String("dashed") || s == QLatin1String("dashDot") || s == QLatin1String("dashDotDot"))
        style = Qt::DashLine;
    else if (s.startsWith(QLatin1String("medium")) || s == QLatin1String("slantDashDot")) {
        width = 2;
        style = Qt::DashLine;
    }
    QPen pen(colour, width, style);
    // Flat caps keep a thick line from running past its end points into the next cell's edge.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// Draws a horizontal (or vertical) edge from a to b; double lines as two thin lines.
void drawEdge(QPainter& p, const BorderEdge& e, QPoint a, QPoint b, bool horizontal)
{
    // A double line is two solid 1-pixel lines, one pixel either side of the edge (above and below
    // for a horizontal edge, left and right for a vertical one), so the gap between them sits on
    // the edge itself.
    if (e.style == QLatin1String("double")) {
        QPen pen = edgePen(e);
        pen.setWidth(1);
        pen.setStyle(Qt::SolidLine);
        p.setPen(pen);
        const QPoint off = horizontal ? QPoint(0, 1) : QPoint(1, 0);
        p.drawLine(a - off, b - off);
        p.drawLine(a + off, b + off);
        return;
    }
    p.setPen(edgePen(e));
    p.drawLine(a, b);
}

// A 2-pixel frame drawn just inside a cell rectangle (over its own gridlines).
void paintOutline(QPainter& p, const QRect& r, const QColor& colour)
{
    // Each band is 2 pixels thick and lies inside r: the bottom band covers r.bottom()-1 and
    // r.bottom(), the right band r.right()-1 and r.right().
    p.fillRect(QRect(r.left(), r.top(), r.width(), 2), colour);
    p.fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), colour);
    p.fillRect(QRect(r.left(), r.top(), 2, r.height()), colour);
    p.fillRect(QRect(r.right() - 1, r.top(), 2, r.height()), colour);
}

} // namespace

// mergeIndex_ holds one entry per possible cell, -1 where no merge covers it, so mergeCovering is
// a direct lookup; rebuildLayout fills it.
SheetGridView::SheetGridView(SheetEditor& editor, QWidget* parent)
    : QAbstractScrollArea(parent), editor_(editor), cache_(editor), mergeIndex_(kMaxRows * kMaxCols, -1)
{
    setObjectName(QStringLiteral("sheetGrid"));
    setFrameShape(QFrame::NoFrame);
    // Clicks do not take the focus by themselves: a press while a formula is typed points at a cell
    // and must leave the editor focused. The grid takes the focus itself when a press selects.
    setFocusPolicy(Qt::TabFocus);
    // The viewport takes no focus, so the grid widget itself or the in-cell editor keeps it and
    // receives the keys.
    viewport()->setFocusPolicy(Qt::NoFocus);
    // Tracking delivers moves with no button down, which mouseMoveEvent uses for cursor shapes,
    // tooltips and hover notes.
    viewport()->setMouseTracking(true);
    // paintEvent fills the whole viewport white before drawing, so Qt need not clear the
    // background first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // 16 ms between autoScroll steps while a drag holds the pointer outside the cell body.
    scrollTimer_.setInterval(16);
    connect(&scrollTimer_, &QTimer::timeout, this, &SheetGridView::autoScroll);
    // The in-place editor is a child of the viewport, so its geometry uses the same coordinates as
    // cellRect; it stays hidden until placeCellEditor finds an in-place edit.
    cellEditor_ = new QLineEdit(viewport());
    cellEditor_->setObjectName(QStringLiteral("cellEditor"));
    cellEditor_->setFrame(false);
    cellEditor_->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 2px solid #217346; padding: 0 2px; }"));
    cellEditor_->hide();
    // Builds geometry, merges and scroll ranges at once so the first paint has a layout to draw.
    rebuildLayout();
}

// Both heading sizes drop to 0 when headings are switched off, and every viewport coordinate below
// is offset by them.
int SheetGridView::headingWidth() const { return headings_ ? kRowHeadingWidth : 0; }
int SheetGridView::headingHeight() const { return headings_ ? kColumnHeadingHeight : 0; }

// Frozen columns sit at a fixed place after the row headings; a scrolled column is placed after
// the frozen block, measured from the first unfrozen column and shifted by the scroll value. With
// 2 frozen columns, column 5's x is headingWidth + frozenWidth + (left of column 5 − left of
// column 2) − horizontal scroll.
int SheetGridView::colX(int col) const
{
    if (col < frozenCols_)
        return headingWidth() + geometry_.colLeft(col);
    return headingWidth() + frozenWidth() + geometry_.colLeft(col) - geometry_.colLeft(frozenCols_)
        - horizontalScrollBar()->value();
}

// Rows count from 1 and frozen rows are 1..frozenRows_, hence <= here, while columns count from 0
// with frozen ones 0..frozenCols_-1, hence < in colX.
int SheetGridView::rowY(int row) const
{
    if (row <= frozenRows_)
        return headingHeight() + geometry_.rowTop(row);
    return headingHeight() + frozenHeight() + geometry_.rowTop(row) - geometry_.rowTop(frozenRows_ + 1)
        - verticalScrollBar()->value();
}

void SheetGridView::rebuildLayout()
{
    // Gridlines and headings stay on unless the setting exists, is a boolean and is false; a
    // missing or non-boolean value leaves them shown.
    const auto& s = editor_.settings();
    gridlines_ = !(s.contains("gridlines") && s["gridlines"].is_boolean() && !s["gridlines"].get<bool>());
    headings_ = !(s.contains("headings") && s["headings"].is_boolean() && !s["headings"].get<bool>());
    frozenRows_ = frozenCols_ = 0;
    // The freeze address names the first scrolled cell: an address at row 3, column 2 freezes rows
    // 1–2 and columns 0–1. An unparsable or out-of-sheet address leaves nothing frozen.
    if (auto f = s.find("freeze"); f != s.end())
        if (auto a = parseAddress(textOf(*f)); a && a->inSheet()) {
            frozenRows_ = a->row - 1;
            frozenCols_ = a->col;
        }
    // At least one row stays in the scrolled part: frozenRows_ is capped at one below the shown
    // row count.
    shownRows_ = editor_.lastShownRow();
    frozenRows_ = std::min(frozenRows_, shownRows_ - 1);
    // Geometry and the cache's zoom are brought up to date first; updateScrollBars at the end
    // reads the geometry's totals.
    geometry_.rebuild(editor_.cells(), s, shownRows_, editor_.zoom());
    cache_.setZoom(editor_.zoom());
    // Merges are numbered in the order the editor lists them and each covered cell's index entry
    // takes that number; ranges that cannot be clipped to the sheet are dropped, and where two
    // listed ranges overlap the later number overwrites the earlier in the shared cells.
    merges_.clear();
    std::fill(mergeIndex_.begin(), mergeIndex_.end(), -1);
    for (const QString& m : editor_.merges())
        if (auto r = parseTwoAddressRange(m); r && r->clippedToSheet()) {
            const CellRect c = *r->clippedToSheet();
            const int id = int(merges_.size());
            merges_.push_back(c);
            for (int row = c.top; row <= c.bottom; ++row)
                for (int col = c.left; col <= c.right; ++col)
                    mergeIndex_[size_t(gridIndex({row, col}))] = id;
        }
    // Manual breaks come from a "rowBreaks" array; a non-array value gives no breaks, non-numeric
    // items are skipped and numbers are truncated to int.
    pageBreaks_.clear();
    if (auto b = s.find("rowBreaks"); b != s.end() && b->is_array())
        for (const auto& v : *b)
            if (v.is_number())
                pageBreaks_.push_back(int(v.get<double>()));
    updateScrollBars();
}

void SheetGridView::updateScrollBars()
{
    // Only the part right of and below the frozen block scrolls, so the visible sizes and the
    // scrollable totals both leave out the frozen size. Total height 10000, frozen 40, viewport
    // 600 and heading 20 give vh 540 and a range of 0..9420.
    const int vw = viewport()->width() - headingWidth() - frozenWidth();
    const int vh = viewport()->height() - headingHeight() - frozenHeight();
    const int scrollW = geometry_.totalWidth() - frozenWidth();
    const int scrollH = geometry_.totalHeight() - frozenHeight();
    // A negative difference means everything fits, so the range collapses to 0; the page step is
    // at least 1 so a tiny viewport still gets a valid step.
    horizontalScrollBar()->setRange(0, std::max(0, scrollW - vw));
    horizontalScrollBar()->setPageStep(std::max(1, vw));
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, scrollH - vh));
    verticalScrollBar()->setPageStep(std::max(1, vh));
    verticalScrollBar()->setSingleStep(20);
}

void SheetGridView::refresh()
{
    // The changes the editor reports decide between a full rebuild and per-cell updates.
    SheetDirt dirt = editor_.takeDirt();
    cache_.setShowFormulas(editor_.showFormulas());
    // Conditional formats depend on whole ranges: their statistics are worked out again once per
    // change of the sheet, and every look is rebuilt from them lazily as it is painted.
    if (dirt.all || dirt.layout || !dirt.cells.empty())
        cache_.refreshConditionalFormats();
    // A change in the number of shown rows forces a full rebuild even with no dirty cell, because
    // the freeze cap and the geometry depend on it.
    const bool rowsChanged = editor_.lastShownRow() != shownRows_;
    if (dirt.all || dirt.layout || rowsChanged) {
        cache_.invalidateAll();
        rebuildLayout();
    } else {
        // Only the rows of changed cells are measured again; scroll ranges are recomputed only
        // when some row's new height changed the total height.
        bool heightChanged = false;
        for (const CellAddress& a : dirt.cells) {
            cache_.invalidate(a);
            const int before = geometry_.totalHeight();
            geometry_.refreshRow(editor_.cells(), editor_.settings(), a.row);
            heightChanged = heightChanged || before != geometry_.totalHeight();
        }
        if (heightChanged)
            updateScrollBars();
    }
    // The in-place editor is placed or hidden after every refresh, since an edit may have started
    // or ended or its cell may have moved.
    placeCellEditor();
    viewport()->update();
}

// A pane pairs frozen or scrolled rows with frozen or scrolled columns; quadrants without frozen
// rows or columns are skipped, so an unfrozen sheet has a single pane. Each pane carries its
// visible row and column range, the offsets dx and dy that map sheet offsets to viewport
// coordinates, and its clip rectangle.
std::vector<SheetGridView::Pane> SheetGridView::panes() const
{
    std::vector<Pane> out;
    const int hw = headingWidth(), hh = headingHeight();
    const int fw = frozenWidth(), fh = frozenHeight();
    const int vw = viewport()->width(), vh = viewport()->height();
    const int sx = horizontalScrollBar()->value(), sy = verticalScrollBar()->value();
    const int scrollColStart = geometry_.colLeft(frozenCols_);
    const int scrollRowStart = geometry_.rowTop(frozenRows_ + 1);
    auto rowsFor = [&](bool frozen, Pane& p) {
        if (frozen) {
            p.r0 = 1;
            p.r1 = frozenRows_;
            p.dy = hh;
        } else {
            // For scrolled rows the first unfrozen row's top lands just below the frozen block,
            // moved up by the scroll value; r0 and r1 are the rows found at the pane's top and
            // bottom sheet offsets, with r0 never in the frozen rows.
            p.dy = hh + fh - scrollRowStart - sy;
            p.r0 = std::max(frozenRows_ + 1, geometry_.rowAt(scrollRowStart + sy));
            p.r1 = geometry_.rowAt(scrollRowStart + sy + std::max(0, vh - hh - fh));
        }
    };
    auto colsFor = [&](bool frozen, Pane& p) {
        if (frozen) {
            p.c0 = 0;
            p.c1 = frozenCols_ - 1;
            p.dx = hw;
        } else {
            p.dx = hw + fw - scrollColStart - sx;
            p.c0 = std::max(frozenCols_, geometry_.colAt(scrollColStart + sx));
            p.c1 = geometry_.colAt(scrollColStart + sx + std::max(0, vw - hw - fw));
        }
    };
    for (int fr = 0; fr < 2; ++fr)
        for (int fc = 0; fc < 2; ++fc) {
            const bool frozenRow = fr == 0, frozenCol = fc == 0;
            if ((frozenRow && frozenRows_ == 0) || (frozenCol && frozenCols_ == 0))
                continue;
            Pane p;
            rowsFor(frozenRow, p);
            colsFor(frozenCol, p);
            // A frozen quadrant spans from the headings to the end of the frozen block; a scrolled
            // one from there to the viewport's edge.
            const int x0 = frozenCol ? hw : hw + fw;
            const int x1 = frozenCol ? hw + fw : vw;
            const int y0 = frozenRow ? hh : hh + fh;
            const int y1 = frozenRow ? hh + fh : vh;
            p.clip = QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
            // A pane is dropped when it has no pixels or no rows or columns, as when the viewport
            // is shorter than the headings plus the frozen rows.
            if (p.clip.isEmpty() || p.r1 < p.r0 || p.c1 < p.c0)
                continue;
            out.push_back(p);
        }
    return out;
}

// Maps a cell range into a pane by its offsets; rows past geometry_.rowCount() are cut to it, so a
// merge reaching below the shown rows ends at the last shown row.
QRect SheetGridView::paneRect(const Pane& pane, const CellRect& r) const
{
    const int x0 = pane.dx + geometry_.colLeft(r.left);
    const int x1 = pane.dx + geometry_.colLeft(r.right + 1);
    const int bottom = std::min(r.bottom, geometry_.rowCount());
    const int y0 = pane.dy + geometry_.rowTop(std::min(r.top, geometry_.rowCount()));
    const int y1 = pane.dy + geometry_.rowTop(bottom + 1);
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

// The address must lie in the sheet, since it indexes mergeIndex_ directly.
const CellRect* SheetGridView::mergeCovering(CellAddress a) const
{
    const int id = mergeIndex_[size_t(gridIndex(a))];
    return id < 0 ? nullptr : &merges_[size_t(id)];
}

// Text may run into a neighbour only when no merge covers it and it has no value and no formula; a
// cell holding only formatting counts as empty.
bool SheetGridView::cellEmptyForSpill(CellAddress a) const
{
    if (mergeCovering(a))
        return false;
    const CellRecord* r = editor_.cells().find(a);
    return !r || (r->value.isNull() && !r->formula);
}

// Uses colX and rowY, so the result is in viewport coordinates for the current scroll rather than
// a given pane's offsets; a merged cell returns the whole merge's rectangle.
QRect SheetGridView::cellRect(CellAddress a) const
{
    CellRect r = CellRect::single(a);
    if (const CellRect* m = mergeCovering(a))
        r = *m;
    const int x0 = colX(r.left), y0 = rowY(std::min(r.top, geometry_.rowCount()));
    const int x1 = x0 + geometry_.colLeft(r.right + 1) - geometry_.colLeft(r.left);
    const int bottom = std::min(r.bottom, geometry_.rowCount());
    const int y1 = y0 + geometry_.rowTop(bottom + 1) - geometry_.rowTop(std::min(r.top, geometry_.rowCount()));
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

// Reverses colX and rowY: a point inside the frozen block maps directly, a point past it is
// shifted back to sheet offsets by the first unfrozen column or row and the scroll value. Points
// on the headings give no cell.
std::optional<CellAddress> SheetGridView::cellAt(QPoint pos) const
{
    const int hw = headingWidth(), hh = headingHeight();
    if (pos.x() < hw || pos.y() < hh)
        return std::nullopt;
    int sheetX = pos.x() - hw;
    if (sheetX >= frozenWidth())
        sheetX = sheetX - frozenWidth() + geometry_.colLeft(frozenCols_) + horizontalScrollBar()->value();
    int sheetY = pos.y() - hh;
    if (sheetY >= frozenHeight())
        sheetY = sheetY - frozenHeight() + geometry_.rowTop(frozenRows_ + 1) + verticalScrollBar()->value();
    return CellAddress{geometry_.rowAt(sheetY), geometry_.colAt(sheetX)};
}

// Scrolls by the least amount that shows the focus cell: up to its top when it lies above the
// view, or down so its bottom meets the view's bottom. With top 300, bottom 320, a visible height
// of 200 and scroll 50, the value becomes 120. Frozen rows and columns need no scrolling on their
// axis.
void SheetGridView::ensureActiveVisible()
{
    const CellAddress a = editor_.focus();
    const int row = std::min(a.row, geometry_.rowCount());
    if (row > frozenRows_) {
        const int top = geometry_.rowTop(row) - geometry_.rowTop(frozenRows_ + 1);
        const int bottom = top + geometry_.rowHeight(row);
        const int vh = viewport()->height() - headingHeight() - frozenHeight();
        QScrollBar* v = verticalScrollBar();
        if (top < v->value())
            v->setValue(top);
        else if (bottom > v->value() + vh)
            v->setValue(bottom - vh);
    }
    if (a.col >= frozenCols_) {
        const int left = geometry_.colLeft(a.col) - geometry_.colLeft(frozenCols_);
        const int right = left + geometry_.colWidth(a.col);
        const int vw = viewport()->width() - headingWidth() - frozenWidth();
        QScrollBar* h = horizontalScrollBar();
        if (left < h->value())
            h->setValue(left);
        else if (right > h->value() + vw)
            h->setValue(right - vw);
    }
}

// ---------------------------------------------------------------- painting

void SheetGridView::paintEvent(QPaintEvent*)
{
    // Order matters: panes first, each clipped to itself, then notes and headings unclipped so
    // they lie over the cells, then the freeze divider lines over everything.
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), Qt::white);
    for (const Pane& pane : panes())
        paintPane(p, pane);
    p.setClipping(false);
    paintNotes(p);
    paintHeadings(p);
    p.setPen(QPen(kDivider, 1));
    if (frozenRows_ > 0) {
        const int y = headingHeight() + frozenHeight() - 1;
        p.drawLine(0, y, viewport()->width(), y);
    }
    if (frozenCols_ > 0) {
        const int x = headingWidth() + frozenWidth() - 1;
        p.drawLine(x, 0, x, viewport()->height());
    }
}

// Layers within a pane, each covering the ones before: gridlines, fills and conditional marks,
// merge fills, text with spill, merged text, borders, filter buttons, page breaks, comment
// markers, selection.
void SheetGridView::paintPane(QPainter& p, const Pane& pane)
{
    p.setClipRect(pane.clip);
    // Gridlines first: fills and merged cells cover them.
    if (gridlines_) {
        p.setPen(QPen(kGridline, 1));
        // Each gridline sits on the last pixel row of its row or last pixel column of its column;
        // zero-size (hidden) rows and columns draw none, so two lines never stack.
        const int xEnd = pane.dx + geometry_.colLeft(pane.c1 + 1);
        const int yEnd = pane.dy + geometry_.rowTop(pane.r1 + 1);
        for (int r = pane.r0; r <= pane.r1; ++r) {
            if (geometry_.rowHeight(r) == 0)
                continue;
            const int y = pane.dy + geometry_.rowTop(r + 1) - 1;
            p.drawLine(pane.dx + geometry_.colLeft(pane.c0), y, xEnd, y);
        }
        for (int c = pane.c0; c <= pane.c1; ++c) {
            if (geometry_.colWidth(c) == 0)
                continue;
            const int x = pane.dx + geometry_.colLeft(c + 1) - 1;
            p.drawLine(x, pane.dy + geometry_.rowTop(pane.r0), x, yEnd);
        }
    }
    // True for a pane made of frozen rows or of frozen columns; the fill branches below leave cell
    // and merge fills out of such panes.
    const bool frozenPane = pane.r1 <= frozenRows_ || pane.c1 < frozenCols_;
    const CellRect view{pane.r0, pane.c0, pane.r1, pane.c1};
    // Fills.
    for (int r = pane.r0; r <= pane.r1; ++r) {
        if (geometry_.rowHeight(r) == 0)
            continue;
        for (int c = pane.c0; c <= pane.c1; ++c) {
            // Cells under a merge are skipped here; the merge is filled once as a whole in the
            // next loop.
            if (mergeCovering({r, c}))
                continue;
            const CellLook& l = cache_.look({r, c});
            if (l.fill.isValid() && !frozenPane)
                p.fillRect(paneRect(pane, CellRect::single({r, c})), l.fill);
            // Data bars, icons and conditional borders are drawn whether or not the fill was
            // painted.
            if (l.bar.isValid() || l.icon >= 0 || l.conditionalBorder)
                paintConditional(p, l, paneRect(pane, CellRect::single({r, c})));
        }
    }
    // Merged ranges: one cell spanning their rows and columns.
    for (const CellRect& m : merges_) {
        if (!m.intersects(view))
            continue;
        // A merge takes its look from its top-left cell. The fill stops one pixel short on the
        // right and bottom when gridlines show, so the merge's outer gridlines stay while its
        // inner ones are covered; with no fill it paints white to hide them.
        const CellLook& l = cache_.look(m.topLeft());
        QRect rect = paneRect(pane, m);
        if (rect.height() <= 0 || rect.width() <= 0)
            continue;   // wholly in hidden rows or columns (a filter may hide them)
        p.fillRect(rect.adjusted(0, 0, gridlines_ ? -1 : 0, gridlines_ ? -1 : 0),
                   l.fill.isValid() && !frozenPane ? l.fill : QColor(Qt::white));
    }
    // Text. A left-aligned text may spill into empty neighbours, also from a cell left of the pane.
    for (int r = pane.r0; r <= pane.r1; ++r) {
        if (geometry_.rowHeight(r) == 0)
            continue;
        // Text from a cell left of the pane can spill in: the scan walks left over empty cells to
        // the first non-empty one, no further than the first scrolled column (or column 0 in a
        // frozen pane), and drawing starts there. A scrolled pane starting at column 5 with text
        // in column 2 and columns 3–4 empty starts at 2.
        int start = pane.c0;
        const int minCol = pane.c0 >= frozenCols_ ? frozenCols_ : 0;
        int left = pane.c0 - 1;
        while (left >= minCol && cellEmptyForSpill({r, left}))
            --left;
        if (left >= minCol)
            start = left;
        for (int c = start; c <= pane.c1; ++c) {
            const CellAddress a{r, c};
            if (mergeCovering(a))
                continue;
            const CellLook& l = cache_.look(a);
            if (l.text.isEmpty())
                continue;
            int spill = c;
            // Only left-aligned non-number text that is not wrapped, shrunk or rotated spills. It
            // takes neighbours to the right while they are empty and the text still needs room;
            // room starts at the column width less 6 and the indent. A 64-pixel column with
            // 150-pixel text and empty 64-pixel neighbours gives room 58, 122, 186, so spill ends
            // two columns right.
            const bool spills = l.align < 0 && !l.isNumber && !l.wrap && !l.shrink && l.rotate == 0;
            if (spills) {
                int room = geometry_.colWidth(c) - 6 - l.indentPx;
                while (room < l.textWidth && spill + 1 < kMaxCols && cellEmptyForSpill({r, spill + 1})) {
                    ++spill;
                    room += geometry_.colWidth(spill);
                }
            }
            paintCellText(p, pane, a, l, paneRect(pane, CellRect::single(a)), spill);
        }
    }
    // Merged text is drawn after ordinary text with spillRight equal to its own column, so it
    // never spills; a merge touching several panes is drawn in each, held by that pane's clip.
    for (const CellRect& m : merges_) {
        if (!m.intersects(view))
            continue;
        const CellLook& l = cache_.look(m.topLeft());
        const QRect rect = paneRect(pane, m);
        if (!l.text.isEmpty() && rect.height() > 0 && rect.width() > 0)
            paintCellText(p, pane, m.topLeft(), l, rect, m.topLeft().col);
    }
    paintBorders(p, pane);
    paintFilterButtons(p, pane);
    // Manual page breaks: a dashed line under the row before the break.
    if (!pageBreaks_.empty()) {
        p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1, Qt::DashLine));
        // A break value b puts the dashed line on the last pixel row of row b-1, so only panes
        // that show row b-1 draw it.
        for (int b : pageBreaks_)
            if (b - 1 >= pane.r0 && b - 1 <= pane.r1) {
                const int y = pane.dy + geometry_.rowTop(b) - 1;
                p.drawLine(pane.dx + geometry_.colLeft(pane.c0), y, pane.dx + geometry_.colLeft(pane.c1 + 1), y);
            }
    }
    // Comment markers.
    for (int r = pane.r0; r <= pane.r1; ++r)
        for (int c = pane.c0; c <= pane.c1; ++c) {
            // A commented cell gets a filled 6-pixel triangle in the top-right corner of its
            // rectangle, or of its whole merge when a merge covers it.
            const CellLook& l = cache_.look({r, c});
            if (!l.hasComment)
                continue;
            const QRect rect = paneRect(pane, mergeCovering({r, c}) ? *mergeCovering({r, c}) : CellRect::single({r, c}));
            QPainterPath tri;
            tri.moveTo(rect.right() - 6, rect.top());
            tri.lineTo(rect.right(), rect.top());
            tri.lineTo(rect.right(), rect.top() + 6);
            p.fillPath(tri, QColor(0xC0, 0x00, 0x00));
        }
    // The selection is painted last so its outline and fill handle lie over borders and text.
    paintSelection(p, pane);
}

// The filter setting's range gives the heading row: a one-row rectangle on its top row across its
// columns. No setting or unparsable text gives none.
std::optional<CellRect> SheetGridView::filterHeadings() const
{
    const auto it = editor_.settings().find("filter");
    if (it == editor_.settings().end())
        return std::nullopt;
    const auto range = parseTwoAddressRange(textOf(*it));
    if (!range)
        return std::nullopt;
    return CellRect{range->top, range->left, range->top, range->right};
}

QRect SheetGridView::filterButtonRect(CellAddress a) const
{
    const QRect cell = cellRect(a);
    // The side is the cell height less 4, held between 8 and 16, and the box sits one pixel in
    // from the bottom-right corner: a 20-pixel row gives 16, a 10-pixel row gives 8.
    const int side = std::min(16, std::max(8, cell.height() - 4));
    return QRect(cell.right() - side - 1, cell.bottom() - side - 1, side, side);
}

// Returns the heading column only when pos lies inside that column's button box on the heading
// row.
std::optional<int> SheetGridView::filterButtonAt(QPoint pos) const
{
    const auto headings = filterHeadings();
    if (!headings)
        return std::nullopt;
    auto cell = cellAt(pos);
    if (!cell)
        return std::nullopt;
    // A merged heading carries its button at the merged cell's bottom-right corner.
    if (const CellRect* m = mergeCovering(*cell))
        cell = m->topLeft();
    if (cell->row != headings->top || cell->col < headings->left || cell->col > headings->right)
        return std::nullopt;
    if (!filterButtonRect(*cell).contains(pos))
        return std::nullopt;
    return cell->col;
}

void SheetGridView::paintFilterButtons(QPainter& p, const Pane& pane)
{
    const auto headings = filterHeadings();
    // Nothing is drawn when the heading row is outside the pane or hidden.
    if (!headings || headings->top < pane.r0 || headings->top > pane.r1 || geometry_.rowHeight(headings->top) == 0)
        return;
    const auto hidden = editor_.settings().find("filterHidden");
    for (int c = std::max(headings->left, pane.c0); c <= std::min(headings->right, pane.c1); ++c) {
        if (geometry_.colWidth(c) == 0)
            continue;
        // A column counts as filtered when the "filterHidden" object has a key equal to its
        // letters; its button then shows a different glyph.
        const bool filtered = hidden != editor_.settings().end() && hidden->is_object()
            && hidden->contains(columnLetters(c).toStdString());
        const QRect b = filterButtonRect({headings->top, c});
        p.fillRect(b, QColor(0xF3, 0xF3, 0xF3));
        p.setPen(QColor(0xA6, 0xA6, 0xA6));
        p.drawRect(b.adjusted(0, 0, -1, -1));
        p.setPen(QColor(0x44, 0x44, 0x44));
        QFont f = p.font();
        // The glyph size follows the box: its height less 5, at least 7 pixels.
        f.setPixelSize(std::max(7, b.height() - 5));
        p.setFont(f);
        p.drawText(b, Qt::AlignCenter, filtered ? QStringLiteral("▼⏷") : QStringLiteral("▾"));
    }
}

void SheetGridView::paintConditional(QPainter& p, const CellLook& l, QRect rect)
{
    // The inner area keeps a 1-pixel margin at top and left and 2 at bottom and right, clear of
    // the gridlines.
    const QRect inner = rect.adjusted(1, 1, -2, -2);
    if (l.bar.isValid()) {
        // The bar: from the left edge, the colour fading to 40 % opacity.
        const QRect bar(inner.left(), inner.top(), std::max(1, int(std::lround(inner.width() * l.barFraction))), inner.height());
        QLinearGradient g(bar.topLeft(), bar.topRight());
        QColor end = l.bar;
        end.setAlphaF(0.4);
        g.setColorAt(0, l.bar);
        g.setColorAt(1, end);
        p.fillRect(bar, g);
    }
    if (l.icon >= 0) {
        // icon indexes this three-entry table, so only 0 to 2 are valid here; it also picks the
        // arrow shape: 2 points up, 0 down and 1 to the right.
        static const QColor colours[] = {QColor(0xF8, 0x69, 0x6B), QColor(0xFF, 0xC0, 0x00), QColor(0x63, 0xBE, 0x7B)};
        // The icon's side is 12 or the inner height less 2, whichever is smaller, centred
        // vertically near the left edge.
        const int s = std::min(12, inner.height() - 2);
        const QRect box(inner.left() + 2, inner.center().y() - s / 2, s, s);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colours[l.icon]);
        // trafficLights draws a filled circle instead of an arrow; antialiasing is on only between
        // save and restore, so later drawing stays aliased.
        if (l.trafficLights) {
            p.drawEllipse(box);
        } else {
            QPolygonF arrow;
            const QPointF c = QRectF(box).center();
            const double h = s / 2.0;
            if (l.icon == 2)
                arrow << QPointF(c.x(), c.y() - h) << QPointF(c.x() + h, c.y()) << QPointF(c.x() + h / 2.5, c.y())
                      << QPointF(c.x() + h / 2.5, c.y() + h) << QPointF(c.x() - h / 2.5, c.y() + h)
                      << QPointF(c.x() - h / 2.5, c.y()) << QPointF(c.x() - h, c.y());
            else if (l.icon == 0)
                arrow << QPointF(c.x(), c.y() + h) << QPointF(c.x() + h, c.y()) << QPointF(c.x() + h / 2.5, c.y())
                      << QPointF(c.x() + h / 2.5, c.y() - h) << QPointF(c.x() - h / 2.5, c.y() - h)
                      << QPointF(c.x() - h / 2.5, c.y()) << QPointF(c.x() - h, c.y());
            else
                arrow << QPointF(c.x() + h, c.y()) << QPointF(c.x(), c.y() - h) << QPointF(c.x(), c.y() - h / 2.5)
                      << QPointF(c.x() - h, c.y() - h / 2.5) << QPointF(c.x() - h, c.y() + h / 2.5)
                      << QPointF(c.x(), c.y() + h / 2.5) << QPointF(c.x(), c.y() + h);
            p.drawPolygon(arrow);
        }
        p.restore();
    }
    if (l.conditionalBorder) {
        p.save();
        p.setPen(QPen(QColor(0xC0, 0x00, 0x00), 1));
        p.setBrush(Qt::NoBrush);
        // The conditional border is a 1-pixel rectangle on the cell's own edge, not on the inner
        // area.
        p.drawRect(rect.adjusted(0, 0, -1, -1));
        p.restore();
    }
}

// Draws one cell's text in rect; spillRight is the last column the text may run into. Four layouts
// follow: stacked, rotated, wrapped, or one line placed by alignment, all under the pane clip set
// by paintPane.
void SheetGridView::paintCellText(QPainter& p, const Pane& pane, CellAddress a, const CellLook& l, QRect rect,
                                  int spillRight)
{
    Q_UNUSED(a);
    // For spilling text the gridlines between the cell and spillRight are painted over in white,
    // keeping the bottom gridline when gridlines show, and rect is widened to the last spill
    // column so clipping and placement use the wider box.
    if (spillRight > a.col && !mergeCovering(a)) {
        const int right = pane.dx + geometry_.colLeft(spillRight + 1);
        // Hide the gridlines the text runs across.
        QRect over(rect.right() + 0, rect.top(), right - rect.right() - 1, rect.height() - (gridlines_ ? 1 : 0));
        p.fillRect(over.adjusted(-1, 0, 0, 0).intersected(QRect(rect.right(), rect.top(), right - rect.right() - 1,
                                                                over.height())),
                   Qt::white);
        rect.setRight(right - 1);
    }
    const QFont* font = l.font;
    int textWidth = l.textWidth;
    const int pad = 3;
    if (l.shrink && !l.text.isEmpty()) {
        // Shrink-to-fit estimates a pixel size from an average character width of 0.55 em: (width
        // − 8) / (0.55 × characters), never above the font's size nor below 5. A 58-pixel rect
        // with 10 characters gives 50 / 5.5 ≈ 9.1 px. Only a smaller size swaps in a cached font
        // and measures the text again.
        const double px = std::max(5.0, std::min<double>(font->pixelSize(), (rect.width() - 8) / (0.55 * l.text.size())));
        if (px < font->pixelSize()) {
            font = cache_.font(font->family(), px, font->bold(), font->italic(), font->underline(), font->strikeOut());
            textWidth = QFontMetrics(*font).horizontalAdvance(l.text);
        }
    }
    p.setFont(*font);
    p.setPen(l.ink);
    const QFontMetrics fm(*font);
    // The inner box leaves 3 pixels on the left, 4 on the right, 1 at the top and 2 at the bottom.
    const QRect inner = rect.adjusted(pad, 1, -pad - 1, -2);
    if (l.rotate != 0) {
        p.save();
        p.setClipRect(rect.intersected(pane.clip));
        // A rotation of 255 means stacked text, not an angle.
        if (l.rotate == 255) {
            // Stacked: one character under another, the column placed by the alignment and the
            // block by the vertical alignment.
            const int lineH = fm.height();
            const int total = lineH * int(l.text.size());
            int y = inner.top();
            if (l.vAlign > 0)
                y = std::max(inner.top(), inner.bottom() - total);
            else if (l.vAlign == 0)
                y = inner.top() + std::max(0, (inner.height() - total) / 2);
            int widest = 0;
            for (QChar ch : l.text)
                widest = std::max(widest, fm.horizontalAdvance(ch));
            // The stacked column's centre sits half the widest character in from the aligned side
            // plus the indent, or in the middle for centred text; each character is centred on it.
            const int cx = l.align < 0 ? inner.left() + l.indentPx + widest / 2
                         : l.align > 0 ? inner.right() - l.indentPx - widest / 2 : inner.center().x();
            y += fm.ascent();
            for (QChar ch : l.text) {
                const int w = fm.horizontalAdvance(ch);
                p.drawText(QPoint(cx - w / 2, y), QString(ch));
                y += lineH;
            }
        } else {
            // Rotated counter-clockwise about its own centre; the turned text's bounding box is
            // placed in the cell by the alignment (left/centre/right, top/middle/bottom).
            const double rad = l.rotate * M_PI / 180.0;
            const double c = std::abs(std::cos(rad)), sn = std::abs(std::sin(rad));
            const double h = fm.height();
            const double bw = c * textWidth + sn * h, bh = sn * textWidth + c * h;
            double cx = inner.left() + l.indentPx + bw / 2;
            if (l.align == 0)
                cx = inner.left() + inner.width() / 2.0;
            else if (l.align > 0)
                cx = inner.right() - l.indentPx - bw / 2;
            double cy = inner.bottom() - bh / 2;
            if (l.vAlign < 0)
                cy = inner.top() + bh / 2;
            else if (l.vAlign == 0)
                cy = inner.top() + inner.height() / 2.0;
            p.translate(cx, cy);
            // Negative because a positive QPainter angle turns clockwise on screen, while the
            // stored angle turns counter-clockwise.
            p.rotate(-l.rotate);
            p.drawText(QPointF(-textWidth / 2.0, (fm.ascent() - fm.descent()) / 2.0), l.text);
        }
        p.restore();
        return;
    }
    if (l.wrap) {
        p.save();
        p.setClipRect(rect.intersected(pane.clip));
        // Wrapped text is laid out by Qt inside inner, indented only on the aligned side and
        // clipped to the cell.
        int flags = Qt::TextWordWrap;
        flags |= l.align < 0 ? Qt::AlignLeft : l.align == 0 ? Qt::AlignHCenter : Qt::AlignRight;
        flags |= l.vAlign < 0 ? Qt::AlignTop : l.vAlign == 0 ? Qt::AlignVCenter : Qt::AlignBottom;
        p.drawText(inner.adjusted(l.align < 0 ? l.indentPx : 0, 0, l.align > 0 ? -l.indentPx : 0, 0), flags, l.text);
        p.restore();
        return;
    }
    // One line: x is left plus indent, centred without indent, or right minus indent. The baseline
    // sits one descent above the bottom by default, one ascent below the top for top alignment, or
    // at (height + ascent − descent) / 2 for middle.
    int x = inner.left() + l.indentPx;
    if (l.align == 0)
        x = inner.left() + (inner.width() - textWidth) / 2;
    else if (l.align > 0)
        x = inner.right() - textWidth - l.indentPx;
    int y = inner.bottom() - fm.descent();
    if (l.vAlign < 0)
        y = inner.top() + fm.ascent();
    else if (l.vAlign == 0)
        y = inner.top() + (inner.height() + fm.ascent() - fm.descent()) / 2;
    // A positive vertAlign raises the baseline by 0.4 of the line height and a negative one lowers
    // it by 0.3.
    if (l.vertAlign > 0)
        y -= int(fm.height() * 0.4);
    else if (l.vertAlign < 0)
        y += int(fm.height() * 0.3);
    // An extra clip to the cell is set only when the text is wider than inner or starts left of
    // the cell; for spilling text rect already spans the spill columns.
    const bool clipNeeded = textWidth > inner.width() || x < rect.left();
    if (clipNeeded) {
        p.save();
        p.setClipRect(rect.intersected(pane.clip));
    }
    p.drawText(QPoint(x, y), l.text);
    // Double and accounting underlines are drawn by hand across the text width; the accounting one
    // sits 2 pixels lower, and the double's second line is 2 pixels under the first.
    if (l.doubleUnderline || l.accountingUnderline) {
        const int base = y + fm.underlinePos() + (l.accountingUnderline ? 2 : 0);
        p.setPen(QPen(l.ink, 1));
        p.drawLine(x, base, x + textWidth, base);
        if (l.doubleUnderline)
            p.drawLine(x, base + 2, x + textWidth, base + 2);
    }
    if (clipNeeded)
        p.restore();
}

// Each shared edge is drawn once: every cell draws its top and left edge against the neighbours
// above and to its left, and only cells on the pane's last row or column also draw their bottom or
// right edge. The heavier side wins, and edges between two cells of one merge are skipped.
void SheetGridView::paintBorders(QPainter& p, const Pane& pane)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    // Gives a look only for in-sheet cells that have borders, so a null here also means no
    // borders.
    auto lookOf = [&](int r, int c) -> const CellLook* {
        if (r < 1 || r > kMaxRows || c < 0 || c >= kMaxCols)
            return nullptr;
        const CellLook& l = cache_.look({r, c});
        return l.hasBorders ? &l : nullptr;
    };
    auto edgeOf = [](const CellLook* l, Edge e) -> const std::optional<BorderEdge>& {
        static const std::optional<BorderEdge> none;
        return l ? l->borders[size_t(e)] : none;
    };
    auto sameMerge = [&](CellAddress a, CellAddress b) {
        if (!a.inSheet() || !b.inSheet())
            return false;
        const int ia = mergeIndex_[size_t(gridIndex(a))];
        return ia >= 0 && ia == mergeIndex_[size_t(gridIndex(b))];
    };
    for (int r = pane.r0; r <= pane.r1; ++r) {
        if (geometry_.rowHeight(r) == 0)
            continue;
        for (int c = pane.c0; c <= pane.c1; ++c) {
            if (geometry_.colWidth(c) == 0)
                continue;
            const CellLook* self = lookOf(r, c);
            const CellLook* above = lookOf(r - 1, c);
            const CellLook* left = lookOf(r, c - 1);
            // Neighbours below and to the right are looked up only on the pane's last row and
            // column, where those edges are drawn.
            const CellLook* below = r == pane.r1 ? lookOf(r + 1, c) : nullptr;
            const CellLook* right = c == pane.c1 ? lookOf(r, c + 1) : nullptr;
            if (!self && !above && !left && !below && !right)
                continue;
            const QRect rect = paneRect(pane, CellRect::single({r, c}));
            // Edge coordinates lie on the gridlines: one pixel left of and above the cell's rect,
            // and on its right and bottom pixel.
            const int x0 = rect.left() - 1, x1 = rect.right(), y0 = rect.top() - 1, y1 = rect.bottom();
            if (!sameMerge({r, c}, {r - 1, c}))
                if (const BorderEdge* e = heavier(edgeOf(self, Edge::Top), edgeOf(above, Edge::Bottom)))
                    drawEdge(p, *e, QPoint(x0, y0), QPoint(x1, y0), true);
            if (!sameMerge({r, c}, {r, c - 1}))
                if (const BorderEdge* e = heavier(edgeOf(self, Edge::Left), edgeOf(left, Edge::Right)))
                    drawEdge(p, *e, QPoint(x0, y0), QPoint(x0, y1), false);
            if (r == pane.r1 && !sameMerge({r, c}, {r + 1, c}))
                if (const BorderEdge* e = heavier(edgeOf(self, Edge::Bottom), edgeOf(below, Edge::Top)))
                    drawEdge(p, *e, QPoint(x0, y1), QPoint(x1, y1), true);
            if (c == pane.c1 && !sameMerge({r, c}, {r, c + 1}))
                if (const BorderEdge* e = heavier(edgeOf(self, Edge::Right), edgeOf(right, Edge::Left)))
                    drawEdge(p, *e, QPoint(x1, y0), QPoint(x1, y1), false);
            // Diagonal borders cross the cell antialiased, Up from bottom-left to top-right and
            // Down from top-left to bottom-right, 3, 2 or 1.2 pixels wide by weight; antialiasing
            // goes off again after each.
            if (self) {
                for (Edge d : {Edge::Up, Edge::Down}) {
                    const auto& e = self->borders[size_t(d)];
                    if (!e)
                        continue;
                    QPen pen = edgePen(*e);
                    const int w = edgeWeight(e->style);
                    pen.setWidthF(w == 3 ? 3 : w == 2 ? 2 : 1.2);
                    p.setPen(pen);
                    p.setRenderHint(QPainter::Antialiasing, true);
                    if (d == Edge::Up)
                        p.drawLine(rect.bottomLeft(), rect.topRight());
                    else
                        p.drawLine(rect.topLeft(), rect.bottomRight());
                    p.setRenderHint(QPainter::Antialiasing, false);
                }
            }
        }
    }
}

void SheetGridView::paintSelection(QPainter& p, const Pane& pane)
{
    const CellRect view{pane.r0, pane.c0, pane.r1, pane.c1};
    const CellRect sel = editor_.selection();
    // While the fill handle is dragged, the cells to be filled that have no fill are shaded.
    if (drag_ == Drag::FillHandle && fillDirection_ >= 0 && fillCount_ > 0) {
        const auto dir = FillDirection(fillDirection_);
        CellRect t = sel;
        if (dir == FillDirection::Down) t = {sel.bottom + 1, sel.left, std::min(kMaxRows, sel.bottom + fillCount_), sel.right};
        else if (dir == FillDirection::Up) t = {std::max(1, sel.top - fillCount_), sel.left, sel.top - 1, sel.right};
        else if (dir == FillDirection::Right) t = {sel.top, sel.right + 1, sel.bottom, std::min(kMaxCols - 1, sel.right + fillCount_)};
        else t = {sel.top, std::max(0, sel.left - fillCount_), sel.bottom, sel.left - 1};
        for (int r = std::max(t.top, pane.r0); r <= std::min(t.bottom, pane.r1); ++r)
            for (int c = std::max(t.left, pane.c0); c <= std::min(t.right, pane.c1); ++c)
                if (!cache_.look({r, c}).fill.isValid())
                    p.fillRect(paneRect(pane, CellRect::single({r, c})).adjusted(0, 0, -1, -1), QColor(0xe2, 0xef, 0xda));
        if (t.intersects(view)) {
            p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(paneRect(pane, t).adjusted(0, 0, -1, -1));
        }
    }
    // An edit in the cell itself, not from the formula bar; the fill handle is hidden then.
    const bool editingHere = editor_.isEditing() && !editor_.editFromFormulaBar();
    if (sel.intersects(view)) {
        const QRect selRect = paneRect(pane, sel);
        const CellAddress active = editor_.activeCell();
        const QRect activeRect = paneRect(pane, mergeCovering(active) ? *mergeCovering(active) : CellRect::single(active));
        // A multi-cell selection, unless it is exactly the active cell's merge, is shaded
        // everywhere except the active cell and then outlined.
        if (!sel.isSingleCell() && !(mergeCovering(active) && *mergeCovering(active) == sel)) {
            QRegion shade(selRect);
            shade -= QRegion(activeRect);
            p.save();
            p.setClipRegion(shade.intersected(pane.clip));
            p.fillRect(selRect, QColor(0x21, 0x73, 0x46, 36));
            p.restore();
            p.setClipRect(pane.clip);
            paintOutline(p, selRect, kGreen);
        }
        // The active cell is outlined also when only part of its merge reaches into this pane.
        if (view.contains(active) || activeRect.intersects(pane.clip))
            paintOutline(p, activeRect, kGreen);
        // The validation list button beside the active cell is drawn in whichever pane it
        // overlaps.
        if (const QRect button = listButtonRect(); !button.isNull() && pane.clip.intersects(button)) {
            p.fillRect(button, QColor(0xf0, 0xf0, 0xf0));
            p.setPen(QColor(0x99, 0x99, 0x99));
            p.drawRect(button.adjusted(0, 0, -1, -1));
            p.setPen(Qt::black);
            QFont f = font();
            f.setPixelSize(10);
            p.setFont(f);
            p.drawText(button, Qt::AlignCenter, QStringLiteral("▾"));
        }
        // The fill handle is a 5-pixel square in a 7-pixel white frame on the selection's
        // bottom-right corner, shown only when unlocked, with no in-cell edit and the format
        // painter off; fillHandleRect hit-tests a matching 7-pixel square.
        if (!editor_.locked() && !editingHere && !editor_.formatPainterOn()) {
            const QPoint corner = selRect.bottomRight();
            p.fillRect(QRect(corner.x() - 3, corner.y() - 3, 7, 7), Qt::white);
            p.fillRect(QRect(corner.x() - 2, corner.y() - 2, 5, 5), kGreen);
        }
    }
    // Each reference highlight gets a translucent fill and a dashed 2-pixel outline in one of six
    // colours, picked by its index modulo 6.
    const auto highlights = editor_.referenceHighlights();
    for (const auto& [rect, colour] : highlights) {
        if (!rect.intersects(view))
            continue;
        const QColor c = kHighlightColours[colour % 6];
        const QRect r = paneRect(pane, rect).adjusted(0, 0, -1, -1);
        QColor fill = c;
        fill.setAlpha(28);
        p.fillRect(r, fill);
        QPen pen(c, 2, Qt::DashLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
}

// Column letters, row numbers and the corner are painted over the panes, each part clipped to its
// frozen or scrolled strip so a scrolled heading never draws over a frozen one.
void SheetGridView::paintHeadings(QPainter& p)
{
    if (!headings_)
        return;
    const int hw = headingWidth(), hh = headingHeight();
    const CellRect sel = editor_.selection();
    QFont f = font();
    f.setPixelSize(12);
    p.setFont(f);
    // Column headings.
    p.fillRect(QRect(0, 0, viewport()->width(), hh), kHeadingFill);
    const std::vector<Pane> ps = panes();
    // colRange takes the columns of the pane on the same side of the freeze; the defaults apply
    // only when no such pane exists.
    auto colRange = [&](bool frozen, int& c0, int& c1) {
        c0 = frozen ? 0 : frozenCols_;
        c1 = frozen ? frozenCols_ - 1 : kMaxCols - 1;
        for (const Pane& pn : ps)
            if ((pn.c0 < frozenCols_) == frozen) {
                c0 = pn.c0;
                c1 = pn.c1;
            }
    };
    for (int part = 0; part < 2; ++part) {
        const bool frozen = part == 0;
        if (frozen && frozenCols_ == 0)
            continue;
        int c0 = 0, c1 = 0;
        colRange(frozen, c0, c1);
        p.save();
        p.setClipRect(frozen ? QRect(hw, 0, frozenWidth(), hh) : QRect(hw + frozenWidth(), 0, viewport()->width(), hh));
        for (int c = c0; c <= c1; ++c) {
            const int w = geometry_.colWidth(c);
            if (w == 0)
                continue;
            const QRect r(colX(c), 0, w, hh);
            // A column heading is marked when its column lies within the selection's columns,
            // whatever rows are selected.
            const bool selected = c >= sel.left && c <= sel.right;
            if (selected)
                p.fillRect(r, kHeadingSelected);
            p.setPen(kHeadingLine);
            p.drawLine(r.right(), r.top(), r.right(), r.bottom());
            p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
            p.setPen(selected ? kGreen : QColor(0x33, 0x33, 0x33));
            p.drawText(r, Qt::AlignCenter, columnLetters(c));
            if (selected) {
                p.fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), kGreen);
            }
        }
        p.restore();
    }
    // Row headings.
    p.fillRect(QRect(0, hh, hw, viewport()->height()), kHeadingFill);
    // Row numbers inside the filter range get the filter colour when any data row below its
    // heading row is hidden.
    std::vector<bool> filtered;
    QColor filterBlue(0x1f, 0x4e, 0xd8);
    std::optional<CellRect> filterRange;
    if (auto it = editor_.settings().find("filter"); it != editor_.settings().end())
        filterRange = parseTwoAddressRange(textOf(*it));
    bool filterHides = false;
    if (filterRange)
        for (int r = filterRange->top + 1; r <= std::min(filterRange->bottom, geometry_.rowCount()); ++r)
            filterHides = filterHides || geometry_.rowHidden(r);
    for (int part = 0; part < 2; ++part) {
        const bool frozen = part == 0;
        if (frozen && frozenRows_ == 0)
            continue;
        // With no scrolled pane the defaults give r0 = frozenRows_+1 above r1, so the scrolled
        // part draws no numbers.
        int r0 = frozen ? 1 : frozenRows_ + 1, r1 = frozen ? frozenRows_ : frozenRows_;
        for (const Pane& pn : ps)
            if ((pn.r1 <= frozenRows_) == frozen) {
                r0 = pn.r0;
                r1 = pn.r1;
            }
        p.save();
        p.setClipRect(frozen ? QRect(0, hh, hw, frozenHeight()) : QRect(0, hh + frozenHeight(), hw, viewport()->height()));
        for (int r = r0; r <= r1; ++r) {
            const int h = geometry_.rowHeight(r);
            if (h == 0)
                continue;
            const QRect rr(0, rowY(r), hw, h);
            const bool selected = r >= sel.top && r <= sel.bottom;
            if (selected)
                p.fillRect(rr, kHeadingSelected);
            p.setPen(kHeadingLine);
            p.drawLine(rr.left(), rr.bottom(), rr.right(), rr.bottom());
            p.drawLine(rr.right(), rr.top(), rr.right(), rr.bottom());
            const bool blue = filterHides && filterRange && r > filterRange->top && r <= filterRange->bottom;
            p.setPen(blue ? filterBlue : selected ? kGreen : QColor(0x33, 0x33, 0x33));
            p.drawText(rr.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, QString::number(r));
            if (selected)
                p.fillRect(QRect(rr.right() - 1, rr.top(), 2, rr.height()), kGreen);
        }
        p.restore();
    }
    // Corner.
    p.fillRect(QRect(0, 0, hw, hh), kHeadingFill);
    p.setPen(kHeadingLine);
    p.drawLine(hw - 1, 0, hw - 1, hh);
    p.drawLine(0, hh - 1, hw, hh - 1);
    QPainterPath tri;
    tri.moveTo(hw - 4, hh - 14);
    tri.lineTo(hw - 4, hh - 4);
    tri.lineTo(hw - 14, hh - 4);
    p.fillPath(tri, QColor(0xb4, 0xb4, 0xb4));
    // During a resize drag a guide line follows the pointer across the whole viewport.
    if (drag_ == Drag::ResizeColumn || drag_ == Drag::ResizeRow) {
        p.setPen(QPen(kGreen, 1));
        if (drag_ == Drag::ResizeColumn)
            p.drawLine(resizePos_, 0, resizePos_, viewport()->height());
        else
            p.drawLine(0, resizePos_, viewport()->width(), resizePos_);
    }
}

// ---------------------------------------------------------------- events

void SheetGridView::resizeEvent(QResizeEvent* event)
{
    // The scroll ranges follow the new viewport size.
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// Pane offsets read the scroll values at paint time, so scrolling only needs the in-cell editor
// moved and a repaint.
void SheetGridView::scrollContentsBy(int, int)
{
    placeCellEditor();
    viewport()->update();
}

// Finds the column or row whose far edge lies within 3 (columns) or 2 (rows) pixels of pos, or -1.
// Hidden columns are skipped except column 0, the row scan stops once an edge passes the viewport
// bottom by 4, and an edge on the heading border itself does not count.
int SheetGridView::resizeEdgeAt(QPoint pos, bool columns) const
{
    if (columns) {
        for (int c = 0; c < kMaxCols; ++c) {
            if (geometry_.colWidth(c) == 0 && c > 0)
                continue;
            const int edge = colX(c) + geometry_.colWidth(c);
            if (std::abs(pos.x() - edge) <= 3 && edge > headingWidth())
                return c;
        }
        return -1;
    }
    for (int r = 1; r <= geometry_.rowCount(); ++r) {
        const int edge = rowY(r) + geometry_.rowHeight(r);
        if (edge > viewport()->height() + 4)
            break;
        if (geometry_.rowHeight(r) > 0 && std::abs(pos.y() - edge) <= 2 && edge > headingHeight())
            return r;
    }
    return -1;
}

void SheetGridView::mousePressEvent(QMouseEvent* event)
{
    // lastMouse_ feeds autoScroll while the pointer is outside the body.
    const QPoint pos = event->position().toPoint();
    lastMouse_ = pos;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const int hw = headingWidth(), hh = headingHeight();
    // A right-click on a cell outside the selection first commits any edit (a refused commit stops
    // here) and selects that cell; inside the selection it is kept. The context menu is then asked
    // for.
    if (event->button() == Qt::RightButton) {
        if (auto cell = cellAt(pos); cell && !editor_.selection().contains(*cell)) {
            if (editor_.isEditing() && !editor_.commitEdit())
                return;
            editor_.selectCell(*cell);
        }
        Q_EMIT contextMenuAsked(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // True when nothing is edited or the running edit commits.
    auto commitFirst = [&] { return !editor_.isEditing() || editor_.commitEdit(); };
    // A filter heading's button opens that column's filter list.
    if (const auto col = filterButtonAt(pos); col && !editor_.isEditing()) {
        if (editor_.dialogRequested)
            editor_.dialogRequested(QStringLiteral("filterList:") + columnLetters(*col));
        return;
    }
    // Heading clicks: the corner selects all, an edge starts a resize unless locked, anything else
    // selects whole columns or rows, extended from the anchor with Shift.
    if (headings_ && (pos.x() < hw || pos.y() < hh)) {
        if (!commitFirst())
            return;
        setFocus();
        if (pos.x() < hw && pos.y() < hh) {
            editor_.selectAll();
            return;
        }
        if (pos.y() < hh) {
            if (const int edge = resizeEdgeAt(pos, true); edge >= 0 && !editor_.locked()) {
                drag_ = Drag::ResizeColumn;
                resizeIndex_ = edge;
                // resizeOrigin_ is the resized column's left edge; resizeStart_ keeps the press
                // position so release can tell a drag from a plain click.
                resizeOrigin_ = colX(edge);
                resizePos_ = pos.x();
                resizeStart_ = pos.x();
                return;
            }
            // The heading point is moved into the first body row so cellAt maps it to a cell.
            const auto cell = cellAt(QPoint(pos.x(), hh + 1));
            if (!cell)
                return;
            editor_.selectColumns(shift ? editor_.anchor().col : cell->col, cell->col);
            drag_ = Drag::None;
            return;
        }
        if (const int edge = resizeEdgeAt(pos, false); edge >= 0 && !editor_.locked()) {
            drag_ = Drag::ResizeRow;
            resizeIndex_ = edge;
            resizeOrigin_ = rowY(edge);
            resizePos_ = pos.y();
            resizeStart_ = pos.y();
            return;
        }
        const auto cell = cellAt(QPoint(hw + 1, pos.y()));
        if (!cell)
            return;
        editor_.selectRows(shift ? editor_.anchor().row : cell->row, cell->row);
        return;
    }
    // The validation list button opens its menu under the button.
    if (const QRect button = listButtonRect(); !button.isNull() && button.contains(pos) && !editor_.isEditing()) {
        showChoices(viewport()->mapToGlobal(button.bottomLeft()));
        return;
    }
    // The handle's hit area is 2 pixels larger on each side than the drawn square; direction -1
    // and count 0 mean no fill chosen yet.
    if (const QRect handle = fillHandleRect(); !handle.isNull() && handle.adjusted(-2, -2, 2, 2).contains(pos)) {
        setFocus();
        drag_ = Drag::FillHandle;
        fillDirection_ = -1;
        fillCount_ = 0;
        return;
    }
    const auto cell = cellAt(pos);
    if (!cell)
        return;
    // While a formula is typed and the editor accepts a reference, a press points at the cell
    // instead of selecting, and the grid does not take the focus, so typing continues.
    if (editor_.isEditing() && editor_.canPoint()) {
        editor_.pointAt(*cell, *cell);
        dragFrom_ = *cell;
        drag_ = Drag::Point;
        return;
    }
    if (!commitFirst())
        return;
    setFocus();
    // With the format painter on, the drag selects the target range; the format is applied on
    // release.
    if (editor_.formatPainterOn()) {
        editor_.selectCell(*cell);
        dragFrom_ = *cell;
        drag_ = Drag::Paint;
        return;
    }
    editor_.selectCell(*cell, shift);
    // Shift extends from the anchor, so a following drag keeps that anchor.
    dragFrom_ = shift ? editor_.anchor() : *cell;
    drag_ = Drag::Select;
}

void SheetGridView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    lastMouse_ = pos;
    // With no drag only the cursor shape, the tooltip and the hover note change.
    if (drag_ == Drag::None) {
        const bool onColEdge = headings_ && pos.y() < headingHeight() && resizeEdgeAt(pos, true) >= 0;
        const bool onRowEdge = headings_ && pos.x() < headingWidth() && resizeEdgeAt(pos, false) >= 0;
        const QRect handle = fillHandleRect();
        const bool onHandle = !handle.isNull() && handle.adjusted(-2, -2, 2, 2).contains(pos);
        viewport()->setCursor(onColEdge ? Qt::SplitHCursor : onRowEdge ? Qt::SplitVCursor
                              : onHandle ? Qt::CrossCursor : Qt::ArrowCursor);
        QString tip = onHandle ? QStringLiteral("Fill handle: drag to fill, double-click to fill down") : QString();
        // A linked cell tells its address; nothing is opened.
        if (tip.isEmpty() && pos.x() >= headingWidth() && pos.y() >= headingHeight())
            if (const auto cell = cellAt(pos))
                if (const CellRecord* r = editor_.cells().find(mergeCovering(*cell) ? mergeCovering(*cell)->topLeft() : *cell); r && r->link)
                    tip = *r->link + QStringLiteral(" - Click once to follow.");
        // Over a filter button its tip replaces any other.
        if (const auto filterCol = filterButtonAt(pos)) {
            const auto hidden = editor_.settings().find("filterHidden");
            const bool filtered = hidden != editor_.settings().end() && hidden->is_object()
                && hidden->contains(columnLetters(*filterCol).toStdString());
            tip = filtered ? QStringLiteral("Filtered") : QStringLiteral("Filter");
        }
        viewport()->setToolTip(tip);
        // A note shows while the pointer rests on a cell that has one.
        std::optional<CellAddress> note;
        if (pos.x() >= headingWidth() && pos.y() >= headingHeight())
            if (auto cell = cellAt(pos)) {
                const CellRect* m = mergeCovering(*cell);
                const CellAddress at = m ? m->topLeft() : *cell;
                if (cache_.look(at).hasComment)
                    note = at;
            }
        // Repaints only when the hovered note cell changes.
        if (note != hoverNote_) {
            hoverNote_ = note;
            viewport()->update();
        }
        return;
    }
    if (drag_ == Drag::FillHandle) {
        updateFillDrag(pos);
        return;
    }
    if (drag_ == Drag::ResizeColumn || drag_ == Drag::ResizeRow) {
        const bool col = drag_ == Drag::ResizeColumn;
        // The guide never goes left of or above the start of the resized column or row, so the
        // size cannot go negative. The pixel size is unscaled by zoom: at 150 % a 96-pixel drag
        // gives 64.
        resizePos_ = std::max(col ? resizeOrigin_ : resizeOrigin_, col ? pos.x() : pos.y());
        const int px = int(std::lround((resizePos_ - resizeOrigin_) * 100.0 / geometry_.zoom()));
        Q_EMIT sizeGuide(col ? QStringLiteral("Width: %1 (%2 pixels)").arg(columnWidthFromPixels(px), 0, 'f', 2).arg(px)
                           : QStringLiteral("Height: %1 (%2 pixels)").arg(rowHeightFromPixels(px), 0, 'f', 2).arg(px));
        viewport()->update();
        return;
    }
    // Outside the body the timer runs autoScroll; back inside it stops. The pointer is clamped
    // into the body so the range still reaches the edge cell.
    const QRect body = viewport()->rect().adjusted(headingWidth(), headingHeight(), 0, 0);
    if (!body.contains(pos)) {
        if (!scrollTimer_.isActive())
            scrollTimer_.start();
    } else {
        scrollTimer_.stop();
    }
    const QPoint clamped(std::clamp(pos.x(), body.left() + 1, body.right() - 1),
                         std::clamp(pos.y(), body.top() + 1, body.bottom() - 1));
    const auto cell = cellAt(clamped);
    if (!cell)
        return;
    if (drag_ == Drag::Point)
        editor_.pointAt(dragFrom_, *cell);
    else
        editor_.select(dragFrom_, *cell);
}

// On each tick during a select, point or paint drag, scrolls toward the pointer by 4 plus half its
// distance outside the body, at most 80 pixels (30 pixels below gives 19), then extends the range
// to the clamped cell. Any other drag stops the timer.
void SheetGridView::autoScroll()
{
    if (drag_ != Drag::Select && drag_ != Drag::Point && drag_ != Drag::Paint) {
        scrollTimer_.stop();
        return;
    }
    // This body leaves out the frozen block, so dragging into frozen rows or columns scrolls the
    // scrolled part back.
    const QRect body = viewport()->rect().adjusted(headingWidth() + frozenWidth(), headingHeight() + frozenHeight(), 0, 0);
    auto step = [](int outside) { return std::min(80, 4 + outside / 2); };
    if (lastMouse_.y() > body.bottom())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + step(lastMouse_.y() - body.bottom()));
    else if (lastMouse_.y() < body.top())
        verticalScrollBar()->setValue(verticalScrollBar()->value() - step(body.top() - lastMouse_.y()));
    if (lastMouse_.x() > body.right())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + step(lastMouse_.x() - body.right()));
    else if (lastMouse_.x() < body.left())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - step(body.left() - lastMouse_.x()));
    const QPoint clamped(std::clamp(lastMouse_.x(), body.left() + 1, std::max(body.left() + 1, body.right() - 1)),
                         std::clamp(lastMouse_.y(), body.top() + 1, std::max(body.top() + 1, body.bottom() - 1)));
    if (const auto cell = cellAt(clamped)) {
        if (drag_ == Drag::Point)
            editor_.pointAt(dragFrom_, *cell);
        else
            editor_.select(dragFrom_, *cell);
    }
}

void SheetGridView::mouseReleaseEvent(QMouseEvent*)
{
    scrollTimer_.stop();
    // drag_ is cleared before acting, so calls made here see no drag in progress.
    const Drag drag = drag_;
    drag_ = Drag::None;
    if (drag == Drag::Paint) {
        editor_.paintFormat(editor_.selection());
    } else if (drag == Drag::FillHandle) {
        Q_EMIT sizeGuide(QString());
        QToolTip::hideText();
        // The fill runs only when the drag settled on a direction and a positive count.
        if (fillDirection_ >= 0 && fillCount_ > 0)
            autoFill(editor_, editor_.selection(), FillDirection(fillDirection_), fillCount_);
        fillDirection_ = -1;
        fillCount_ = 0;
    } else if ((drag == Drag::ResizeColumn || drag == Drag::ResizeRow) && resizePos_ == resizeStart_) {
        // A press without a drag (the first half of a double-click) changes nothing.
        Q_EMIT sizeGuide(QString());
    } else if (drag == Drag::ResizeColumn || drag == Drag::ResizeRow) {
        // Same zoom unscaling as during the drag; the editor stores the new size.
        const int px = int(std::lround((resizePos_ - resizeOrigin_) * 100.0 / geometry_.zoom()));
        Q_EMIT sizeGuide(QString());
        if (drag == Drag::ResizeColumn)
            editor_.setColumnWidthPixels(resizeIndex_, px);
        else
            editor_.setRowHeightPixels(resizeIndex_, px);
    } else if (drag == Drag::Point && cellEditor_->isVisible()) {
        // After pointing, focus goes back to the in-cell editor so typing continues.
        cellEditor_->setFocus();
    }
    viewport()->update();
}

// A double-click on a column or row edge asks for auto-fit, on the fill handle fills down as far
// as autoFillDownReach gives, and on a cell starts editing it in place.
void SheetGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (headings_ && (pos.x() < headingWidth() || pos.y() < headingHeight())) {
        if (editor_.locked())
            return;
        if (pos.y() < headingHeight() && pos.x() >= headingWidth()) {
            if (const int edge = resizeEdgeAt(pos, true); edge >= 0) {
                drag_ = Drag::None;
                Q_EMIT sizeGuide(QString());
                Q_EMIT autoFitAsked(true, edge);
            }
        } else if (pos.x() < headingWidth() && pos.y() >= headingHeight()) {
            if (const int edge = resizeEdgeAt(pos, false); edge >= 0) {
                drag_ = Drag::None;
                Q_EMIT sizeGuide(QString());
                Q_EMIT autoFitAsked(false, edge);
            }
        }
        return;
    }
    if (const QRect handle = fillHandleRect(); !handle.isNull() && handle.adjusted(-2, -2, 2, 2).contains(pos)) {
        drag_ = Drag::None;
        const CellRect sel = editor_.selection();
        if (const int reach = autoFillDownReach(editor_.cells(), sel); reach > 0)
            autoFill(editor_, sel, FillDirection::Down, reach);
        return;
    }
    if (editor_.isEditing())
        return;
    if (auto cell = cellAt(pos)) {
        editor_.selectCell(*cell);
        if (editor_.startEdit())
            openCellEditor();
    }
}

// Returning false keeps Tab and Backtab from moving focus away, so they reach keyPressEvent and
// the editor.
bool SheetGridView::focusNextPrevChild(bool) { return false; }

// Shown only for a list validation rule on the active cell, when unlocked and not editing: 16
// pixels wide just right of the cell, at most 20 high.
QRect SheetGridView::listButtonRect() const
{
    if (editor_.locked() || editor_.isEditing())
        return {};
    const auto rule = validationRuleFor(editor_.settings(), editor_.activeCell());
    if (!rule || rule->type != QLatin1String("list"))
        return {};
    const QRect cell = cellRect(editor_.activeCell());
    return QRect(cell.right() + 1, cell.top(), 16, std::min(cell.height(), 20));
}

void SheetGridView::showChoices(const QPoint& globalPos)
{
    const auto rule = validationRuleFor(editor_.settings(), editor_.activeCell());
    if (!rule)
        return;
    // Each choice goes to pickChoice; the menu runs modally at globalPos.
    QMenu menu(this);
    for (const QString& choice : validationChoices(*rule))
        connect(menu.addAction(choice), &QAction::triggered, this, [this, choice] { editor_.pickChoice(choice); });
    menu.exec(globalPos);
}

// During an in-place edit a key sent to the grid is forwarded once to the cell editor;
// forwardingKey_ marks that forward, and a key the editor passes back up is ignored instead of
// being sent again, which would loop.
void SheetGridView::keyPressEvent(QKeyEvent* event)
{
    // Keys that arrive here while a cell is edited in place belong to its editor.
    if (editor_.isEditing() && !editor_.editFromFormulaBar() && cellEditor_->isVisible()) {
        // A key the in-cell editor left unused comes up to here: it stops. A key sent to the grid
        // itself goes on to the editor, once.
        if (forwardingKey_) {
            event->ignore();
            return;
        }
        forwardingKey_ = true;
        QCoreApplication::sendEvent(cellEditor_, event);
        forwardingKey_ = false;
        return;
    }
    // Otherwise the editor handles the key; a key that starts an edit opens the in-cell editor,
    // and the active cell is scrolled into view.
    if (editor_.keyPress(event->key(), int(event->modifiers()), event->text())) {
        if (editor_.isEditing())
            openCellEditor();
        ensureActiveVisible();
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void SheetGridView::openCellEditor()
{
    // Shown at once, so the keys typed next go straight into it.
    placeCellEditor();
    // Text is set with signals blocked so the line edit's change signals are not fired by the
    // editor's own text; unchanged text keeps the caret where it is.
    if (cellEditor_->text() != editor_.editText()) {
        const QSignalBlocker block(cellEditor_);
        cellEditor_->setText(editor_.editText());
        cellEditor_->setCursorPosition(editor_.editCaret());
    }
}

bool SheetGridView::viewportEvent(QEvent* event)
{
    return QAbstractScrollArea::viewportEvent(event);
}

void SheetGridView::placeCellEditor()
{
    // Hidden when no in-place edit runs, emitting cellEditorClosed only on the change from shown
    // to hidden.
    const bool inPlace = editor_.isEditing() && !editor_.editFromFormulaBar();
    if (!inPlace) {
        if (cellEditor_->isVisible()) {
            cellEditor_->hide();
            Q_EMIT cellEditorClosed();
        }
        return;
    }
    const CellAddress a = editor_.editCell();
    const QRect r = cellRect(a);
    const CellLook& l = cache_.look(a);
    // Without a look font a default font of 11 × 4/3 pixels scaled by zoom is used: about 14.7 px
    // at 100 %.
    cellEditor_->setFont(l.font ? *l.font
                                : *cache_.font(QStringLiteral("Calibri"), 11 * 4 / 3.0 * cache_.zoom() / 100, false, false,
                                               false, false));
    const int textW = cellEditor_->fontMetrics().horizontalAdvance(cellEditor_->text());
    // Width is the largest of the cell's width plus 1, 120, or the text plus 18; the box starts
    // one pixel up and left to cover the cell's gridlines, and takes focus only when first shown.
    const int w = std::max({r.width() + 1, 120, textW + 18});
    cellEditor_->setGeometry(r.left() - 1, r.top() - 1, w, std::max(r.height() + 1, cellEditor_->fontMetrics().height() + 6));
    if (!cellEditor_->isVisible()) {
        cellEditor_->show();
        cellEditor_->setFocus();
    }
}

QRect SheetGridView::fillHandleRect() const
{
    // No handle when locked, with the format painter on, or during an in-cell edit, matching
    // paintSelection.
    if (editor_.locked() || editor_.formatPainterOn() || (editor_.isEditing() && !editor_.editFromFormulaBar()))
        return {};
    const CellRect sel = editor_.selection();
    const QRect corner = cellRect(sel.bottomRight());
    if (corner.isNull())
        return {};
    const QPoint at = corner.bottomRight();
    return QRect(at.x() - 3, at.y() - 3, 7, 7);
}

void SheetGridView::updateFillDrag(QPoint pos)
{
    const CellRect sel = editor_.selection();
    const QRect body = viewport()->rect().adjusted(headingWidth(), headingHeight(), 0, 0);
    const QPoint clamped(std::clamp(pos.x(), body.left() + 1, std::max(body.left() + 1, body.right() - 1)),
                         std::clamp(pos.y(), body.top() + 1, std::max(body.top() + 1, body.bottom() - 1)));
    const auto cell = cellAt(clamped);
    if (!cell)
        return;
    // The direction is the axis the pointer went furthest beyond the selection, rows winning ties,
    // and the count is that distance in cells. With B2:C3 selected and the pointer at row 6 in
    // column D: 3 rows down against 1 column right gives Down, 3. A pointer inside the selection
    // gives no fill.
    const int down = cell->row - sel.bottom, up = sel.top - cell->row;
    const int right = cell->col - sel.right, left = sel.left - cell->col;
    const int rows = std::max(down, up), cols = std::max(right, left);
    int dir = -1, count = 0;
    if (rows > 0 && rows >= cols) {
        dir = int(down >= up ? FillDirection::Down : FillDirection::Up);
        count = rows;
    } else if (cols > 0) {
        dir = int(right >= left ? FillDirection::Right : FillDirection::Left);
        count = cols;
    }
    // Tips and repaint happen only when the direction or count change.
    if (dir != fillDirection_ || count != fillCount_) {
        fillDirection_ = dir;
        fillCount_ = count;
        const QString tip = dir >= 0 ? autoFillTip(editor_.cells(), sel, FillDirection(dir), count) : QString();
        Q_EMIT sizeGuide(tip);
        // The value that would land in the farthest cell also shows beside the pointer.
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(viewport()->mapToGlobal(pos + QPoint(14, 14)), tip, viewport());
        viewport()->update();
    }
}

void SheetGridView::setShowAllComments(bool on)
{
    showAllComments_ = on;
    viewport()->update();
}

void SheetGridView::pinNote(std::optional<CellAddress> cell)
{
    // A pinned note stays shown until the active cell moves off it (see paintNotes).
    pinnedNote_ = cell;
    viewport()->update();
}

void SheetGridView::leaveEvent(QEvent* event)
{
    QAbstractScrollArea::leaveEvent(event);
    // Leaving the grid hides the hover note.
    if (hoverNote_) {
        hoverNote_.reset();
        viewport()->update();
    }
}

void SheetGridView::paintNotes(QPainter& p)
{
    // Shows every comment when showAllComments_ is set, plus the pinned and hovered notes without
    // duplicates; a pinned note is dropped once the active cell differs from it.
    if (pinnedNote_ && !(editor_.activeCell() == *pinnedNote_))
        pinnedNote_.reset();
    std::vector<CellAddress> shown;
    if (showAllComments_) {
        editor_.cells().forEach([&](CellAddress a, const CellRecord& r) {
            if (r.comment && !r.comment->isEmpty())
                shown.push_back(a);
        });
    }
    for (const auto& extra : {pinnedNote_, hoverNote_})
        if (extra && std::find(shown.begin(), shown.end(), *extra) == shown.end())
            shown.push_back(*extra);
    const QRect body = viewport()->rect().adjusted(headingWidth(), headingHeight(), 0, 0);
    QFont plain = font();
    plain.setPixelSize(12);
    QFont bold = plain;
    bold.setBold(true);
    for (const CellAddress& a : shown) {
        const CellRecord* r = editor_.cells().find(a);
        if (!r || !r->comment || r->comment->isEmpty())
            continue;
        const QRect cell = cellRect(a);
        // Notes whose cell is off the body are skipped.
        if (cell.isNull() || !cell.intersects(body))
            continue;
        // The callout is 190 wide and as tall as the wrapped text plus a bold title line and 12
        // pixels, at most 220. It sits 10 pixels right of the cell, moves to the cell's left when
        // it would pass the viewport's right edge, and is kept vertically within the body.
        const int width = 190;
        const QFontMetrics fm(plain);
        const QRect textBox = fm.boundingRect(QRect(0, 0, width - 12, 2000), Qt::TextWordWrap, *r->comment);
        const int height = std::min(220, textBox.height() + QFontMetrics(bold).height() + 12);
        QRect note(cell.right() + 10, cell.top(), width, height);
        if (note.right() > viewport()->width() - 2)
            note.moveRight(cell.left() - 10);
        note.moveTop(std::clamp(note.top(), body.top() + 2, std::max(body.top() + 2, viewport()->height() - height - 2)));
        p.setPen(QColor(0x70, 0x70, 0x70));
        // A connector line joins the cell's top-right corner to the callout.
        p.drawLine(cell.topRight(), note.topLeft());
        p.fillRect(note, QColor(0xff, 0xff, 0xe1));
        p.drawRect(note.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        p.setFont(bold);
        const QRect inner = note.adjusted(6, 4, -6, -4);
        p.drawText(inner, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Student:"));
        p.setFont(plain);
        p.drawText(inner.adjusted(0, QFontMetrics(bold).height(), 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   *r->comment);
    }
}

} // namespace lekhora::sheet::ui
