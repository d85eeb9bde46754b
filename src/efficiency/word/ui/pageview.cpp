#include "efficiency/word/ui/pageview.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace lekhora::word {

namespace {

constexpr double kMargin = 24;   // around the sheets

} // namespace

PageView::PageView(EditorModel& model, QWidget* parent) : QAbstractScrollArea(parent), model_(model)
{
    setObjectName(QStringLiteral("wordPage"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(false);
    setFrameShape(QFrame::NoFrame);
    setAccessibleName(QStringLiteral("Document page"));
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
        caretOn_ = true;
        viewport()->update();
    });
    connect(&model_, &EditorModel::messageChanged, this, &PageView::messageRequested);
    relayout();
}

bool PageView::editable() const { return !model_.locked() && mode_ != QLatin1String("reading"); }

void PageView::setZoom(int percent)
{
    percent = std::clamp(percent, 10, 500);
    if (percent == zoom_)
        return;
    const double fraction = verticalScrollBar()->maximum() > 0
                                ? double(verticalScrollBar()->value()) / verticalScrollBar()->maximum()
                                : 0;
    zoom_ = percent;
    updateScrollBars();
    verticalScrollBar()->setValue(int(fraction * verticalScrollBar()->maximum()));
    viewport()->update();
    Q_EMIT zoomChanged(zoom_);
}

void PageView::setMode(const QString& mode)
{
    mode_ = mode;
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

void PageView::relayout()
{
    layout_.update(model_.content());
    updateScrollBars();
    viewport()->update();
    Q_EMIT pageChanged();
}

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

QPointF PageView::pageOrigin() const
{
    const double z = zoom_ / 100.0;
    const double sheetWidth = layout_.geometry().sheet.width() * z;
    const double x = sheetWidth + 2 * kMargin <= viewport()->width() ? (viewport()->width() - sheetWidth) / 2
                                                                     : kMargin - horizontalScrollBar()->value();
    return QPointF(x, kMargin - verticalScrollBar()->value());
}

QPointF PageView::toDocument(const QPointF& viewPoint) const
{
    const double z = zoom_ / 100.0;
    return (viewPoint - pageOrigin()) / z;
}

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
    const QRectF visible(toDocument(QPointF(0, 0)), toDocument(QPointF(viewport()->width(), viewport()->height())));
    if (gridlines_) {
        p.setPen(QColor(0xd0, 0xd8, 0xe4));
        for (double y = std::floor(visible.top() / 20) * 20; y < visible.bottom(); y += 20)
            p.drawLine(QPointF(-2000, y), QPointF(4000, y));
    }
    PaintState state;
    state.selection = model_.selection();
    state.caretVisible = hasFocus() && caretOn_ && editable();
    state.formattingMarks = formattingMarks_;
    state.shadow = mode_ == QLatin1String("print") || mode_ == QLatin1String("reading");
    p.setRenderHint(QPainter::Antialiasing, false);
    layout_.paint(p, visible, state);
}

void PageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void PageView::scrollContentsBy(int, int)
{
    viewport()->update();
    Q_EMIT pageChanged();
}

void PageView::ensureCaretVisible()
{
    const double z = zoom_ / 100.0;
    const QRectF caret = layout_.caretRect(model_.selection().range.focus);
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

void PageView::moveCaret(const TextPosition& to, bool extend)
{
    const Selection& s = model_.selection();
    if (extend)
        model_.setRange(TextRange(s.range.anchor, to));
    else
        model_.setCaret(to);
    ensureCaretVisible();
}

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

void PageView::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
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
        case Qt::Key_Home: moveCaret({0, 0}, shift); return;
        case Qt::Key_End: {
            const int last = model_.content().blockCount() - 1;
            moveCaret({last, model_.blockLength(last)}, shift);
            return;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter: command(QStringLiteral("pageBreak")); return;
        default: break;
        }
    }
    switch (event->key()) {
    case Qt::Key_Left:
        preferredX_ = -1;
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
        if (preferredX_ < 0)
            preferredX_ = layout_.caretRect(focus).left();
        moveCaret(layout_.lineMove(focus, event->key() == Qt::Key_Down ? 1 : -1, preferredX_), shift);
        return;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const double z = zoom_ / 100.0;
        const QRectF caret = layout_.caretRect(focus);
        const double dy = viewport()->height() / z * (event->key() == Qt::Key_PageDown ? 1 : -1);
        moveCaret(layout_.hitTest(QPointF(caret.left(), caret.center().y() + dy)), shift);
        return;
    }
    case Qt::Key_Home: moveCaret(layout_.lineEdge(focus, false), shift); return;
    case Qt::Key_End: moveCaret(layout_.lineEdge(focus, true), shift); return;
    case Qt::Key_Escape:
        if (!model_.headerFooterEditing().isEmpty()) {
            model_.setHeaderFooterEditing(QString());
            Q_EMIT messageRequested(QStringLiteral("Header and footer closed."));
        }
        return;
    default: break;
    }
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
        if (focus.inCell()) {
            const LaidOutBlock& b = layout_.blocks()[size_t(focus.block)];
            TextPosition p = focus;
            const bool back = event->key() == Qt::Key_Backtab || shift;
            const int columns = int(b.cells[size_t(focus.row)].size());
            int index = focus.row * columns + focus.column + (back ? -1 : 1);
            if (index >= 0 && index < int(b.cells.size()) * columns) {
                p.row = index / columns;
                p.column = index % columns;
                p.offset = 0;
                model_.setCaret(p);
            }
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
    const QString text = event->text();
    if (!ctrl && !text.isEmpty() && text.at(0).isPrint()) {
        preferredX_ = -1;
        command(QStringLiteral("type"), Json::object({{"text", text.toStdString()}}));
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void PageView::inputMethodEvent(QInputMethodEvent* event)
{
    if (editable() && !event->commitString().isEmpty())
        command(QStringLiteral("type"), Json::object({{"text", event->commitString().toStdString()}}));
    event->accept();
}

QVariant PageView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle) {
        const double z = zoom_ / 100.0;
        const QRectF c = layout_.caretRect(model_.selection().range.focus);
        return QRectF(pageOrigin() + c.topLeft() * z, c.size() * z).toRect();
    }
    if (query == Qt::ImEnabled)
        return editable();
    return QAbstractScrollArea::inputMethodQuery(query);
}

bool PageView::focusNextPrevChild(bool next)
{
    if (model_.selection().range.focus.inCell())
        return false;   // Tab moves between cells
    return QAbstractScrollArea::focusNextPrevChild(next);
}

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
    const TextPosition at = layout_.hitTest(point);
    preferredX_ = -1;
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
    if (clickCount_ >= 3 && !at.inCell()) {
        model_.setRange(TextRange({at.block, 0}, {at.block, model_.blockLength(at.block)}));
        return;
    }
    moveCaret(at, event->modifiers() & Qt::ShiftModifier);
    dragging_ = true;
}

void PageView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    mousePressEvent(event);
    dragging_ = false;
    const QPointF point = toDocument(event->position());
    if (point.x() >= layout_.geometry().margins.left() - 4) {
        const TextPosition at = layout_.hitTest(point);
        if (!at.inCell())
            selectWordAt(at);
    }
}

void PageView::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_ || !(event->buttons() & Qt::LeftButton))
        return;
    const TextPosition at = layout_.hitTest(toDocument(event->position()));
    const TextRange current = model_.selection().range;
    if (current.focus != at)
        model_.setRange(TextRange(current.anchor, at));
    if (event->position().y() < 12)
        verticalScrollBar()->setValue(verticalScrollBar()->value() - 18);
    else if (event->position().y() > viewport()->height() - 12)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + 18);
}

void PageView::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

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

void PageView::copy()
{
    const auto r = model_.dispatch(QStringLiteral("copy"));
    if (r.handled)
        QApplication::clipboard()->setText(model_.copiedText());
}

void PageView::cut()
{
    if (!editable())
        return copy();
    const auto r = model_.dispatch(QStringLiteral("cut"));
    if (r.handled)
        QApplication::clipboard()->setText(model_.copiedText());
}

void PageView::paste()
{
    if (!editable())
        return;
    Json args = Json::object();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data && data->hasText())
        args["text"] = data->text().toStdString();
    else if (data)
        args["text"] = "";
    command(QStringLiteral("paste"), args);
}

} // namespace lekhora::word
