/*
 * Shows the laid-out document as sheets in a scroll area and turns keys, clicks, drags and input
 * method text into selection changes or commands on the editor model. The model owns the content,
 * the selection and which header or footer is being edited; the view owns the layout, zoom, mode,
 * caret blink and click counting, and rebuilds the layout whenever the model reports new content.
 * Document points map to the view through pageOrigin and the zoom, and painting, hit testing,
 * scrolling to the caret and the input method query all use that one mapping. Copies reach the
 * clipboard as plain text plus an HTML fragment.
 */
#include "efficiency/word/ui/pageview.h"

#include "efficiency/word/headerfooterparts.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace lekhora::word {

namespace {

// View pixels, not scaled by zoom; the scroll ranges and pageOrigin both add it, so the two stay
// in step.
constexpr double kMargin = 24;   // around the sheets

// True only for exactly six hex digits, such as "1F3864"; a value with a leading '#' or of any
// other length is left out of the HTML.
bool hexColour(const std::optional<QString>& value)
{
    return value && value->size() == 6
           && std::all_of(value->begin(), value->end(), [](QChar c) { return isxdigit(c.toLatin1()) != 0; });
}

} // namespace

// Tables become bordered grids of escaped cell text taken from the "rows" attribute (no rows gives
// an empty table), text blocks become paragraphs with one span per styled run, and every other
// block is dropped.
QString fragmentHtml(const std::vector<Block>& blocks)
{
    QString html = QStringLiteral("<html><body>");
    for (const Block& b : blocks) {
        if (b.type == QLatin1String("table")) {
            html += QStringLiteral("<table border=\"1\" cellspacing=\"0\">");
            for (const Json& row : b.attrs.value("rows", Json::array())) {
                html += QStringLiteral("<tr>");
                for (const Json& cell : row)
                    html += QStringLiteral("<td>") + efficiency::jsonString(cell).toHtmlEscaped() + QStringLiteral("</td>");
                html += QStringLiteral("</tr>");
            }
            html += QStringLiteral("</table>");
            continue;
        }
        if (!isTextBlock(b))
            continue;
        html += QStringLiteral("<p style=\"text-align:%1\">").arg(b.alignment);
        for (const Run& r : b.runs) {
            QString style;
            if (r.bold)
                style += QStringLiteral("font-weight:bold;");
            if (r.italic)
                style += QStringLiteral("font-style:italic;");
            // Underline and strike share one declaration: both give "underline line-through"; a
            // double strike is written as a single line-through.
            if (r.underline || r.strike || r.doubleStrike)
                style += QStringLiteral("text-decoration:%1%2;")
                             .arg(r.underline ? QStringLiteral("underline ") : QString(),
                                  r.strike || r.doubleStrike ? QStringLiteral("line-through") : QString());
            if (hexColour(r.color))
                style += QStringLiteral("color:#%1;").arg(*r.color);
            if (hexColour(r.highlight))
                style += QStringLiteral("background-color:#%1;").arg(*r.highlight);
            // A family holding either quote is left out, since the name is wrapped in single
            // quotes inside a double-quoted attribute.
            if (r.fontFamily && !r.fontFamily->contains(QLatin1Char('\'')) && !r.fontFamily->contains(QLatin1Char('"')))
                style += QStringLiteral("font-family:'%1';").arg(r.fontFamily->toHtmlEscaped());
            if (r.fontSize)
                style += QStringLiteral("font-size:%1pt;").arg(*r.fontSize);
            QString text = r.text.toHtmlEscaped();
            // Superscript wins when a run is marked both superscript and subscript.
            if (r.superscript)
                text = QStringLiteral("<sup>") + text + QStringLiteral("</sup>");
            else if (r.subscript)
                text = QStringLiteral("<sub>") + text + QStringLiteral("</sub>");
            html += style.isEmpty() ? text : QStringLiteral("<span style=\"%1\">%2</span>").arg(style, text);
        }
        html += QStringLiteral("</p>");
    }
    return html + QStringLiteral("</body></html>");
}

// Content changes rebuild the layout before scrolling to the caret, because the caret's place
// comes from the new layout; the last relayout builds the layout before the first paint.
PageView::PageView(EditorModel& model, QWidget* parent) : QAbstractScrollArea(parent), model_(model)
{
    setObjectName(QStringLiteral("wordPage"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setFrameShape(QFrame::NoFrame);
    setAccessibleName(QStringLiteral("Document page"));
    // Each half of the blink cycle lasts 530 ms; the timer only runs while the view has focus.
    blink_.setInterval(530);
    connect(&blink_, &QTimer::timeout, this, [this] {
        caretOn_ = !caretOn_;
        viewport()->update();
    });
    connect(&model_, &EditorModel::contentChanged, this, [this] {
        relayout();
        ensureCaretVisible();
    });
    connect(&model_, &EditorModel::selectionChanged, this, [this] {
        // A moved caret is shown at once instead of waiting out the current blink phase.
        caretOn_ = true;
        viewport()->update();
    });
    connect(&model_, &EditorModel::messageChanged, this, &PageView::messageRequested);
    relayout();
}

// Editing keys, typing, cut and paste check this; moving the caret, selecting and copying do not.
bool PageView::editable() const { return !model_.locked() && mode_ != QLatin1String("reading"); }

// The laid-out block of the header or footer being edited, or -1 when neither is.
int PageView::bandBlock() const
{
    const QString area = model_.headerFooterEditing();
    if (area == QLatin1String("header"))
        return layout_.headerBlock();
    if (area == QLatin1String("footer"))
        return layout_.footerBlock();
    return -1;
}

// Header and footer blocks are laid out relative to a sheet's top, so their caret is moved down to
// the sheet where the band is edited; an index past the last sheet maps to the last one.
QRectF PageView::caretRect() const
{
    const TextPosition focus = model_.selection().range.focus;
    QRectF c = layout_.caretRect(focus);
    if (!c.isNull() && focus.block >= 0 && focus.block < int(layout_.blocks().size())
        && layout_.blocks()[size_t(focus.block)].headerFooter)
        c.translate(0, layout_.sheetTop(std::min(bandSheet_, layout_.sheetCount() - 1)));
    return c;
}

// Records the sheet under the click, then closes the other band first when switching between
// header and footer.
void PageView::enterBand(const QString& area, const QPointF& point)
{
    bandSheet_ = layout_.sheetAt(point.y());
    if (editingBand() && model_.headerFooterEditing() != area)
        model_.dispatch(QStringLiteral("closeHeaderFooter"));
    model_.dispatch(QStringLiteral("editHeaderFooter"), Json::object({{"area", area.toStdString()}}));
    viewport()->update();
    ensureCaretVisible();
}

// A locked model is not sent a command; the editing area is cleared directly and the user told.
void PageView::closeBand()
{
    if (!editingBand())
        return;
    if (model_.locked()) {
        model_.setHeaderFooterEditing(QString());
        Q_EMIT messageRequested(QStringLiteral("Header and footer closed."));
    } else {
        model_.dispatch(QStringLiteral("closeHeaderFooter"));
    }
    viewport()->update();
}

// Keeps the vertical scroll position at the same fraction: 500 of a 2000 range (0.25) stays at a
// quarter of the larger range after zooming in. Only web mode relayouts, since only its page width
// depends on zoom.
void PageView::setZoom(int percent)
{
    percent = std::clamp(percent, 10, 500);
    if (percent == zoom_)
        return;
    const double fraction = verticalScrollBar()->maximum() > 0
                                ? double(verticalScrollBar()->value()) / verticalScrollBar()->maximum()
                                : 0;
    zoom_ = percent;
    if (mode_ == QLatin1String("web"))
        relayout();
    updateScrollBars();
    verticalScrollBar()->setValue(int(fraction * verticalScrollBar()->maximum()));
    viewport()->update();
    Q_EMIT zoomChanged(zoom_);
}

void PageView::setMode(const QString& mode)
{
    // Only the web layout's width depends on the mode, so switching among the other modes keeps
    // the layout.
    const bool relayoutNeeded = (mode == QLatin1String("web")) != (mode_ == QLatin1String("web"));
    mode_ = mode;
    if (relayoutNeeded)
        relayout();
    updateScrollBars();
    viewport()->update();
}

void PageView::setFormattingMarks(bool on)
{
    formattingMarks_ = on;
    viewport()->update();
}

void PageView::setGridlines(bool on)
{
    gridlines_ = on;
    viewport()->update();
}

// The web width is in document pixels: a 1048-pixel view at 100% gives 1000, at 200% gives 500,
// and never less than 200. The layout is updated before the scroll bars, whose ranges read the new
// document height.
void PageView::relayout()
{
    // Web layout: the page takes the full width of the view.
    layout_.setWebWidth(mode_ == QLatin1String("web") ? std::max(200.0, (viewport()->width() - 2 * kMargin) / (zoom_ / 100.0))
                                                     : 0);
    layout_.update(model_.content());
    updateScrollBars();
    viewport()->update();
    Q_EMIT pageChanged();
}

// Content size in view pixels is the sheet width or document height times zoom plus both margins;
// the range is the part exceeding the viewport, so a 794 px sheet at 100% (842 in all) in a 700 px
// viewport scrolls 0 to 142.
void PageView::updateScrollBars()
{
    const double z = zoom_ / 100.0;
    const double width = layout_.geometry().sheet.width() * z + 2 * kMargin;
    const double height = layout_.documentHeight() * z + 2 * kMargin;
    horizontalScrollBar()->setRange(0, std::max(0, int(width) - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, int(height) - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(40);
}

// A sheet that fits is centred and ignores the horizontal scroll bar: a 794 px sheet in a 1000 px
// view sits at x 103. Vertically the origin always follows the scroll bar.
QPointF PageView::pageOrigin() const
{
    const double z = zoom_ / 100.0;
    const double sheetWidth = layout_.geometry().sheet.width() * z;
    const double x = sheetWidth + 2 * kMargin <= viewport()->width() ? (viewport()->width() - sheetWidth) / 2
                                                                     : kMargin - horizontalScrollBar()->value();
    return QPointF(x, kMargin - verticalScrollBar()->value());
}

// The inverse of paintEvent's transform, which translates by this origin and then scales by the
// zoom.
QPointF PageView::toDocument(const QPointF& viewPoint) const
{
    const double z = zoom_ / 100.0;
    return (viewPoint - pageOrigin()) / z;
}

// Pages are numbered from 1, taken from the sheet a third of the way down the view.
int PageView::currentPage() const
{
    const double y = toDocument(QPointF(0, viewport()->height() / 3.0)).y();
    return layout_.sheetAt(y) + 1;
}

void PageView::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(0xe6, 0xe6, 0xe6));
    const double z = zoom_ / 100.0;
    const QPointF origin = pageOrigin();
    p.translate(origin);
    p.scale(z, z);
    // The view's corners in document coordinates, so the layout paints only what shows.
    const QRectF visible(toDocument(QPointF(0, 0)), toDocument(QPointF(viewport()->width(), viewport()->height())));
    if (gridlines_) {
        p.setPen(QColor(0xd0, 0xd8, 0xe4));
        // Starting at a multiple of 20 keeps the lines fixed to the document while scrolling: a
        // visible top of 47 starts at 40.
        for (double y = std::floor(visible.top() / 20) * 20; y < visible.bottom(); y += 20)
            p.drawLine(QPointF(-2000, y), QPointF(4000, y));
    }
    PaintState state;
    state.selection = model_.selection();
    state.caretVisible = hasFocus() && caretOn_ && editable();
    state.formattingMarks = formattingMarks_;
    // Sheet shadows only in print and reading modes.
    state.shadow = mode_ == QLatin1String("print") || mode_ == QLatin1String("reading");
    state.editingArea = model_.headerFooterEditing();
    state.bandSheet = bandSheet_;
    p.setRenderHint(QPainter::Antialiasing, false);
    layout_.paint(p, visible, state);
}

// A width change relayouts only in web mode; any resize still updates the scroll ranges and page
// number.
void PageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (mode_ == QLatin1String("web") && event->size().width() != event->oldSize().width())
        relayout();
    updateScrollBars();
    Q_EMIT pageChanged();
}

// Nothing is moved pixel by pixel: pageOrigin reads the scroll values, so a repaint shows the new
// position.
void PageView::scrollContentsBy(int, int)
{
    viewport()->update();
    Q_EMIT pageChanged();
}

// Caret edges in scroll-bar units are document y times zoom plus the margin, and scrolling leaves
// 20 pixels of room. A caret bottom at 900 at 100% gives 924; with a 600 px view at 200 it exceeds
// 800, so the value becomes 344.
void PageView::ensureCaretVisible()
{
    const double z = zoom_ / 100.0;
    const QRectF caret = caretRect();
    if (caret.isNull())
        return;
    const double top = caret.top() * z + kMargin;
    const double bottom = caret.bottom() * z + kMargin;
    QScrollBar* v = verticalScrollBar();
    if (top < v->value())
        v->setValue(int(top) - 20);
    else if (bottom > v->value() + viewport()->height())
        v->setValue(int(bottom) - viewport()->height() + 20);
}

void PageView::command(const QString& id, const Json& args)
{
    // Keys and the mouse record nothing in `operations`: only the ribbon does.
    Json unrecorded = args.is_object() ? args : Json::object();
    unrecorded["record"] = false;
    model_.dispatch(id, unrecorded);
    ensureCaretVisible();
}

// Extending keeps the anchor and moves only the focus; while a band is edited, any target outside
// its block is refused.
void PageView::moveCaret(const TextPosition& to, bool extend)
{
    const Selection& s = model_.selection();
    if (editingBand() && to.block != bandBlock())
        return;   // the caret stays in the header or footer being edited
    if (extend)
        model_.setRange(TextRange(s.range.anchor, to));
    else
        model_.setCaret(to);
    ensureCaretVisible();
}

// In a cell the step stays within that cell's text. In a block it follows the text layout's cursor
// positions, so a step skips a whole grapheme or word; a block without text layout jumps to its
// end or start. At a block's edge it enters the next body block (skipping headers and footers) at
// its start, or the previous one at its end; at either end of the document it returns the position
// unchanged.
TextPosition PageView::stepCharacter(const TextPosition& from, int direction, bool word) const
{
    const auto& blocks = layout_.blocks();
    TextPosition p = from;
    const LaidOutBlock& b = blocks[size_t(from.block)];
    const auto mode = word ? QTextLayout::SkipWords : QTextLayout::SkipCharacters;
    if (from.inCell()) {
        const QTextLayout& cell = *b.cells[size_t(from.row)][size_t(from.column)];
        p.offset = direction > 0 ? cell.nextCursorPosition(from.offset, mode) : cell.previousCursorPosition(from.offset, mode);
        return p;
    }
    const int length = model_.blockLength(from.block);
    if (direction > 0 && from.offset < length) {
        p.offset = b.text ? b.text->nextCursorPosition(from.offset, mode) : length;
        return p;
    }
    if (direction < 0 && from.offset > 0) {
        p.offset = b.text ? b.text->previousCursorPosition(from.offset, mode) : 0;
        return p;
    }
    int next = from.block + direction;
    while (next >= 0 && next < int(blocks.size()) && blocks[size_t(next)].headerFooter)
        next += direction;
    if (next < 0 || next >= int(blocks.size()))
        return from;
    return {next, direction > 0 ? 0 : model_.blockLength(next)};
}

// Widens both ways over letters, digits, marks and apostrophes, then takes the spaces after:
// offset 2 in "don't stop" selects "don't " (0 to 6).
void PageView::selectWordAt(const TextPosition& at)
{
    const LaidOutBlock& b = layout_.blocks()[size_t(at.block)];
    if (!b.text)
        return;
    const QString& text = b.text->text();
    int a = at.offset;
    int z = at.offset;
    const auto wordChar = [](QChar c) { return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('\''); };
    while (a > 0 && wordChar(text.at(a - 1)))
        --a;
    while (z < text.size() && wordChar(text.at(z)))
        ++z;
    while (z < text.size() && text.at(z) == QLatin1Char(' '))
        ++z;
    model_.setRange(TextRange({at.block, a}, {at.block, z}));
}

// Order matters: clipboard shortcuts, then Ctrl shortcuts, then navigation (allowed in read-only
// views), then editing keys only when editable, and last printable text.
void PageView::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Meta counts as Ctrl, so the shortcuts also work with the Command key.
    const bool ctrl = mods & (Qt::ControlModifier | Qt::MetaModifier);
    const bool shift = mods & Qt::ShiftModifier;
    const TextPosition focus = model_.selection().range.focus;
    caretOn_ = true;

    if (event == QKeySequence::Copy) {
        copy();
        return;
    }
    if (event == QKeySequence::Cut) {
        cut();
        return;
    }
    if (event == QKeySequence::Paste) {
        paste();
        return;
    }
    if (ctrl) {
        switch (event->key()) {
        case Qt::Key_A: command(QStringLiteral("selectAll")); return;
        case Qt::Key_B: command(QStringLiteral("bold")); return;
        case Qt::Key_I: command(QStringLiteral("italic")); return;
        case Qt::Key_U: command(QStringLiteral("underline")); return;
        case Qt::Key_E: command(QStringLiteral("alignCenter")); return;
        case Qt::Key_L: command(QStringLiteral("alignLeft")); return;
        case Qt::Key_R: command(QStringLiteral("alignRight")); return;
        case Qt::Key_J: command(QStringLiteral("justify")); return;
        case Qt::Key_Z: command(shift ? QStringLiteral("redo") : QStringLiteral("undo")); return;
        case Qt::Key_Y: command(QStringLiteral("redo")); return;
        case Qt::Key_Left: moveCaret(stepCharacter(focus, -1, true), shift); return;
        case Qt::Key_Right: moveCaret(stepCharacter(focus, 1, true), shift); return;
        case Qt::Key_Home:
        case Qt::Key_End: {
            // The start or end of the body (or of the header or footer being edited).
            const auto& blocks = layout_.blocks();
            const bool end = event->key() == Qt::Key_End;
            // When editing a band, both keys go to the band's one block; otherwise the search
            // steps inward past header and footer blocks.
            int target = editingBand() ? bandBlock() : end ? int(blocks.size()) - 1 : 0;
            if (!editingBand())
                while (target >= 0 && target < int(blocks.size()) && blocks[size_t(target)].headerFooter)
                    target += end ? -1 : 1;
            if (target < 0 || target >= int(blocks.size()))
                return;
            moveCaret({target, end ? model_.blockLength(target) : 0}, shift);
            return;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter: command(QStringLiteral("pageBreak")); return;
        default: break;
        }
    }
    switch (event->key()) {
    case Qt::Key_Left:
        // Horizontal moves forget the column kept for Up and Down.
        preferredX_ = -1;
        // With a selection and no Shift, Left collapses to the selection's start without stepping
        // further.
        if (!shift && !model_.selection().range.collapsed())
            moveCaret(model_.selection().range.start(), false);
        else
            moveCaret(stepCharacter(focus, -1, false), shift);
        return;
    case Qt::Key_Right:
        preferredX_ = -1;
        if (!shift && !model_.selection().range.collapsed())
            moveCaret(model_.selection().range.end(), false);
        else
            moveCaret(stepCharacter(focus, 1, false), shift);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // The column is kept across vertical moves, so passing a short line returns to the first
        // x.
        if (preferredX_ < 0)
            preferredX_ = layout_.caretRect(focus).left();
        moveCaret(layout_.lineMove(focus, event->key() == Qt::Key_Down ? 1 : -1, preferredX_), shift);
        return;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // The caret moves one viewport height in document units: a 600 px view at 150% moves 400;
        // moveCaret then scrolls to it.
        const double z = zoom_ / 100.0;
        const QRectF caret = layout_.caretRect(focus);
        const double dy = viewport()->height() / z * (event->key() == Qt::Key_PageDown ? 1 : -1);
        moveCaret(layout_.hitTest(QPointF(caret.left(), caret.center().y() + dy)), shift);
        return;
    }
    case Qt::Key_Home: moveCaret(layout_.lineEdge(focus, false), shift); return;
    case Qt::Key_End: moveCaret(layout_.lineEdge(focus, true), shift); return;
    case Qt::Key_Escape:
        if (model_.formatPainterActive())
            command(QStringLiteral("cancelFormatPainter"));
        else if (editingBand())
            closeBand();
        else
            Q_EMIT escapePressed();
        return;
    default: break;
    }
    // Keys left over in a read-only view are ignored so the parent widget can have them.
    if (!editable()) {
        event->ignore();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: command(QStringLiteral("enter")); return;
    case Qt::Key_Backspace: command(QStringLiteral("backspace")); return;
    case Qt::Key_Delete: command(QStringLiteral("delete")); return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (editingBand()) {
            command(QStringLiteral("headerFooterTab"),
                    Json::object({{"back", event->key() == Qt::Key_Backtab || shift}}));
            return;
        }
        if (focus.inCell()) {
            // The next (or previous) cell, its text selected; Tab in the last cell adds a row.
            command(QStringLiteral("nextCell"), Json::object({{"back", event->key() == Qt::Key_Backtab || shift}}));
            return;
        }
        if (const Block& item = model_.content().block(focus.block);
            item.type == QLatin1String("list-item")
            && efficiency::jsonString(item.attrs.value("listStyle", Json(""))).startsWith(QLatin1String("multilevel-"))) {
            // Tab moves a multilevel list item a level down, Shift+Tab a level up.
            command(event->key() == Qt::Key_Backtab || shift ? QStringLiteral("decreaseIndent")
                                                             : QStringLiteral("increaseIndent"));
            return;
        }
        event->ignore();
        return;
    default: break;
    }
    // Ctrl combinations and control characters such as backspace's are not typed.
    const QString text = event->text();
    if (!ctrl && !text.isEmpty() && text.at(0).isPrint()) {
        preferredX_ = -1;
        command(QStringLiteral("type"), Json::object({{"text", text.toStdString()}}));
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// Only committed text is typed; composing text is never shown. The event is accepted even in a
// read-only view.
void PageView::inputMethodEvent(QInputMethodEvent* event)
{
    if (editable() && !event->commitString().isEmpty())
        command(QStringLiteral("type"), Json::object({{"text", event->commitString().toStdString()}}));
    event->accept();
}

QVariant PageView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // The caret is mapped to view pixels so the input method's window appears at it; the anchor
    // gets the same rectangle.
    if (query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle) {
        const double z = zoom_ / 100.0;
        const QRectF c = caretRect();
        return QRectF(pageOrigin() + c.topLeft() * z, c.size() * z).toRect();
    }
    if (query == Qt::ImEnabled)
        return editable();
    return QAbstractScrollArea::inputMethodQuery(query);
}

bool PageView::focusNextPrevChild(bool next)
{
    if (model_.selection().range.focus.inCell() || editingBand())
        return false;   // Tab moves between cells, or between a header's parts
    return QAbstractScrollArea::focusNextPrevChild(next);
}

// Presses within 500 ms and 40 px vertically of the last count up; double clicks also come through
// here from mouseDoubleClickEvent, so a third quick click counts 3.
void PageView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPointF point = toDocument(event->position());
    const bool repeated = lastClick_.isValid() && lastClick_.elapsed() < 500
                          && std::abs(event->position().y() - lastClickPoint_.y()) < 40;
    clickCount_ = repeated ? clickCount_ + 1 : 1;
    lastClick_.start();
    lastClickPoint_ = event->position();
    preferredX_ = -1;
    if (editingBand()) {
        // While a header or footer is edited, clicks in the body leave the caret where it is.
        if (layout_.bandAt(point) != model_.headerFooterEditing())
            return;
        bandSheet_ = layout_.sheetAt(point.y());
        const TextPosition at = layout_.hitTestBand(bandBlock(), point);
        const QString text = blockText(model_.content().block(at.block));
        const auto placeholder = placeholderAt(text, at.offset);
        // Only a click strictly inside a placeholder selects it whole, so a click at its edge
        // places the caret normally.
        if (clickCount_ == 1 && placeholder && at.offset > placeholder->first && at.offset < placeholder->second)
            model_.setRange(TextRange({at.block, placeholder->first}, {at.block, placeholder->second}));
        else
            moveCaret(at, event->modifiers() & Qt::ShiftModifier);
        dragging_ = true;
        viewport()->update();
        return;
    }
    // Table handles: the whole table, a column or a row.
    if (const auto handle = layout_.tableHandleAt(point); handle.kind != DocumentLayout::TableHandle::None) {
        const LaidOutBlock& t = layout_.blocks()[size_t(handle.block)];
        std::vector<CellRef> cells;
        for (int r = 0; r < int(t.cells.size()); ++r)
            for (int c = 0; c < int(t.cells[size_t(r)].size()); ++c)
                if (handle.kind == DocumentLayout::TableHandle::Table
                    || (handle.kind == DocumentLayout::TableHandle::Row && r == handle.index)
                    || (handle.kind == DocumentLayout::TableHandle::Column && c == handle.index))
                    cells.push_back({r, c});
        selectCells(handle.block, cells,
                    handle.kind == DocumentLayout::TableHandle::Table ? QStringLiteral("Table")
                    : handle.kind == DocumentLayout::TableHandle::Row ? QStringLiteral("Row")
                                                                     : QStringLiteral("Column"));
        return;
    }
    const TextPosition at = layout_.hitTest(point);
    // Remembered so that mouseMoveEvent can turn a drag into a cell rectangle.
    cellDragStart_ = at.inCell() ? at : TextPosition{-1, 0};
    // The left margin strip runs from the sheet's edge to 4 px short of the text.
    const bool inLeftMargin = point.x() < layout_.geometry().margins.left() - 4 && point.x() >= 0;
    if (inLeftMargin) {
        if (clickCount_ >= 3) {
            command(QStringLiteral("selectAll"));
            Q_EMIT messageRequested(QStringLiteral("Whole document selected."));
        } else if (clickCount_ == 2) {
            model_.setRange(TextRange({at.block, 0}, {at.block, model_.blockLength(at.block)}));
            Q_EMIT messageRequested(QStringLiteral("Paragraph selected."));
        } else {
            model_.setRange(TextRange(layout_.lineEdge(at, false), layout_.lineEdge(at, true)));
            Q_EMIT messageRequested(QStringLiteral("Line selected."));
        }
        return;
    }
    // Three clicks select the paragraph, except in table cells.
    if (clickCount_ >= 3 && !at.inCell()) {
        model_.setRange(TextRange({at.block, 0}, {at.block, model_.blockLength(at.block)}));
        return;
    }
    // Every plain click starts a drag, so release applies the format painter even without
    // movement.
    moveCaret(at, event->modifiers() & Qt::ShiftModifier);
    dragging_ = true;
}

// A double click in the body while a band is edited closes it; one on a band not being edited
// opens it if editable. Otherwise it runs the press logic, which counts the click, then selects
// the word unless the click was in the left margin or a cell.
void PageView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF point = toDocument(event->position());
    const QString band = layout_.bandAt(point);
    if (editingBand() && band.isEmpty()) {
        closeBand();   // a double click in the body leaves the header or footer
        return;
    }
    if (!band.isEmpty() && band != model_.headerFooterEditing()) {
        if (editable())
            enterBand(band, point);
        return;
    }
    mousePressEvent(event);
    // Stops a following move from replacing the word selection with a drag selection.
    dragging_ = false;
    if (editingBand()) {
        const TextPosition at = layout_.hitTestBand(bandBlock(), point);
        selectWordAt(at);
        return;
    }
    if (point.x() >= layout_.geometry().margins.left() - 4) {
        const TextPosition at = layout_.hitTest(point);
        if (!at.inCell())
            selectWordAt(at);
    }
}

void PageView::mouseMoveEvent(QMouseEvent* event)
{
    // Without a left-button drag, only the pointer shape is updated.
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) {
        // The left margin selects lines: the pointer says so.
        const QPointF point = toDocument(event->position());
        const bool margin = !editingBand() && point.x() >= 0 && point.x() < layout_.geometry().margins.left() - 4;
        viewport()->setCursor(margin ? Qt::ArrowCursor : Qt::IBeamCursor);
        return;
    }
    const QPointF point = toDocument(event->position());
    const TextPosition at = editingBand() ? layout_.hitTestBand(bandBlock(), point) : layout_.hitTest(point);
    // Only a drag that started in a cell and reaches another cell of the same table selects cells.
    if (cellDragStart_.block >= 0 && at.inCell() && at.block == cellDragStart_.block
        && (at.row != cellDragStart_.row || at.column != cellDragStart_.column)) {
        // Dragging from one cell to another selects the rectangle of cells between them.
        std::vector<CellRef> cells;
        for (int r = std::min(at.row, cellDragStart_.row); r <= std::max(at.row, cellDragStart_.row); ++r)
            for (int c = std::min(at.column, cellDragStart_.column); c <= std::max(at.column, cellDragStart_.column); ++c)
                cells.push_back({r, c});
        if (model_.selection().cells.cells.size() != cells.size() || model_.selection().cells.block != at.block)
            model_.setCellSelection({at.block, cells});
        // Near the top or bottom edge (within 12 px) the view scrolls 18 px per move event.
        if (event->position().y() < 12)
            verticalScrollBar()->setValue(verticalScrollBar()->value() - 18);
        else if (event->position().y() > viewport()->height() - 12)
            verticalScrollBar()->setValue(verticalScrollBar()->value() + 18);
        return;
    }
    const TextRange current = model_.selection().range;
    if (current.focus != at)
        model_.setRange(TextRange(current.anchor, at));
    if (event->position().y() < 12)
        verticalScrollBar()->setValue(verticalScrollBar()->value() - 18);
    else if (event->position().y() > viewport()->height() - 12)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + 18);
}

// An empty list does nothing; three cells of a row report "Row selected (3 cells)".
void PageView::selectCells(int block, const std::vector<CellRef>& cells, const QString& kind)
{
    if (cells.empty())
        return;
    model_.setCellSelection({block, cells});
    Q_EMIT messageRequested(kind + QStringLiteral(" selected (") + QString::number(cells.size())
                            + (cells.size() == 1 ? QStringLiteral(" cell") : QStringLiteral(" cells"))
                            + QStringLiteral("). Formatting now applies to every selected cell."));
    viewport()->update();
}

void PageView::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasDragging = dragging_;
    dragging_ = false;
    // A cell drag ends with the selection announced.
    if (cellDragStart_.block >= 0 && !model_.selection().cells.empty()
        && model_.selection().cells.block == cellDragStart_.block)
        selectCells(model_.selection().cells.block, model_.selection().cells.cells, QStringLiteral("Cells"));
    cellDragStart_ = {-1, 0};
    if (event->button() == Qt::LeftButton && wasDragging && model_.formatPainterActive() && !editingBand())
        command(QStringLiteral("applyFormatPainter"));
}

void PageView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    blink_.start();
    caretOn_ = true;
    viewport()->update();
}

void PageView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    blink_.stop();
    viewport()->update();
}

// The clipboard takes ownership of the mime data.
void PageView::putOnClipboard()
{
    // Other programs get the formatted fragment and the plain text; the editor keeps its own
    // fragment and pastes that when the clipboard still holds the same text.
    auto* data = new QMimeData;
    data->setText(model_.copiedText());
    data->setHtml(fragmentHtml(model_.copiedFragment()));
    QApplication::clipboard()->setMimeData(data);
}

void PageView::copy()
{
    // The clipboard is only written when the model handled the copy.
    const auto r = model_.dispatch(QStringLiteral("copy"));
    if (r.handled)
        putOnClipboard();
}

void PageView::cut()
{
    // A read-only view copies instead of cutting.
    if (!editable())
        return copy();
    const auto r = model_.dispatch(QStringLiteral("cut"));
    if (r.handled)
        putOnClipboard();
}

void PageView::paste()
{
    if (!editable())
        return;
    Json args = Json::object();
    // An empty clipboard (no data at all on some platforms) holds no text: nothing to paste
    // unless it still holds the editor's own copy.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    args["text"] = data && data->hasText() ? data->text().toStdString() : std::string();
    command(QStringLiteral("paste"), args);
}

} // namespace lekhora::word
