/*
 * A scrolling typing box that keeps the whole text in `text_` and wraps it into display lines,
 * each line stored as a start and length in text positions. `relayoutFrom` recomputes those lines
 * with `QTextLayout` over chunks of text. `lineLayout` lazily builds an unwrapped layout per line,
 * used for drawing, caret x positions and hit tests. Every edit goes through `propose`: the
 * `accept_` callback may veto it, and otherwise the caret moves, lines are laid out again from the
 * change and `textEdited` reports the text before and after. Caret and anchor are text positions
 * with the selection between them. Paste is swallowed, and input-method commits and preedit are
 * handled without the preedit entering the text.
 */
#include "keyboard/ui/typingbox.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBoundaryFinder>
#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace lekhora::keyboard::ui {
namespace {

// Gap between the viewport edge and the text. Every x and y conversion below adds or subtracts it.
constexpr int kMargin = 8;
// Text laid out in one go while lines are found; a line is far shorter than this.
constexpr int kChunk = 1024;
const QColor kInk(0x0f, 0x17, 0x2a);
const QColor kPlaceholder(0x94, 0xa3, 0xb8);
const QColor kSelection(0xdd, 0xd6, 0xfe);
const QColor kCaret(0x7c, 0x3a, 0xed);

// Line breaks typed with Enter are shown as breaks; positions stay those of the text.
QString displayText(QStringView text)
{
    QString shown = text.toString();
    // The swap is one character for one, so offsets in a layout still equal offsets into `text_`.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return shown;
}

QTextOption wrapping()
{
    QTextOption option;
    // Breaks at word boundaries, but a word wider than the line is broken inside.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

bool isWordCharacter(QChar c)
{
    // Every non-space character counts, so punctuation belongs to the word next to it.
    return !c.isSpace();
}

} // namespace

TypingBox::TypingBox(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    // Lines wrap to the viewport width, so nothing ever needs horizontal scrolling.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    setAcceptDrops(false);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(false);
    setPlaceholderText(tr("Start typing here…"));
    setAccessibleName(tr("Typing box"));
    // Laying out the empty text already makes one empty line, so caret and input-method queries
    // have a line to use.
    relayoutAll();
}

TypingBox::~TypingBox() = default;

void TypingBox::setTypingHidden(bool hidden)
{
    if (hidden_ == hidden)
        return;
    hidden_ = hidden;
    viewport()->update();
}

void TypingBox::setPlaceholderText(const QString& text)
{
    placeholder_ = text;
    viewport()->update();
}

QSize TypingBox::sizeHint() const
{
    // Room for three lines plus margins and frame.
    return {500, int(std::ceil(lineHeight() * 3)) + 2 * kMargin + 2 * frameWidth()};
}

QSize TypingBox::minimumSizeHint() const
{
    return {120, int(std::ceil(lineHeight())) + 2 * kMargin + 2 * frameWidth()};
}

void TypingBox::resetText(const QString& text)
{
    text_ = text;
    // The caret goes to the end and any selection is dropped. Unlike `propose`, this neither asks
    // `accept_` nor emits `textEdited`.
    cursor_ = anchor_ = int(text_.size());
    preedit_.clear();
    relayoutAll();
    ensureCursorVisible();
    restartBlink();
    notifyInputMethod();
}

void TypingBox::setCursorPosition(int position)
{
    moveCursor(std::clamp(position, 0, int(text_.size())), false);
}

QList<int> TypingBox::lineStarts() const
{
    // One start per display line, including the empty line added after a trailing line break.
    QList<int> starts;
    for (const Line& l : lines_)
        starts.push_back(l.start);
    return starts;
}

QString TypingBox::selectedText() const
{
    const int from = std::min(anchor_, cursor_);
    // The anchor may lie on either side of the caret, so the span runs from the smaller to the
    // larger.
    return text_.mid(from, std::abs(anchor_ - cursor_));
}

// ---------------------------------------------------------------------------------- editing

bool TypingBox::propose(const QString& proposed, int newCursor, int changeStart)
{
    // A change that leaves the text the same returns false and emits nothing.
    if (proposed == text_)
        return false;
    // If `accept_` refuses, text, caret and selection stay untouched.
    if (accept_ && !accept_(text_, proposed))
        return false;
    const QString previous = text_;
    const int oldLength = int(text_.size());
    text_ = proposed;
    cursor_ = anchor_ = std::clamp(newCursor, 0, int(text_.size()));
    // An edit forgets the column that vertical moves were keeping.
    preferredX_ = -1;
    // Passing the old length lets `relayoutFrom` work out how far later lines moved.
    relayoutFrom(changeStart, oldLength);
    ensureCursorVisible();
    restartBlink();
    notifyInputMethod();
    Q_EMIT textEdited(previous, text_);
    return true;
}

void TypingBox::replaceRange(int from, int to, const QString& with)
{
    from = std::clamp(from, 0, int(text_.size()));
    // `to` is clamped to at least `from`. For example, `from` 5 and `to` 3 on a ten-character text
    // become an insertion at 5. The caret lands after the inserted text: `replaceRange(2, 4,
    // "xy")` leaves it at 4.
    to = std::clamp(to, from, int(text_.size()));
    QString proposed = text_;
    proposed.replace(from, to - from, with);
    propose(proposed, from + int(with.size()), from);
}

void TypingBox::deleteSelectionOr(int from, int to)
{
    // A selection wins over the given range. With no selection and `from` equal to `to`, nothing
    // happens.
    if (hasSelection())
        replaceRange(std::min(anchor_, cursor_), std::max(anchor_, cursor_), {});
    else if (from != to)
        replaceRange(std::min(from, to), std::max(from, to), {});
}

void TypingBox::keyPressEvent(QKeyEvent* event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    // Shortcuts are tried first so Paste never falls through to typing. Then deletion keys and
    // caret keys are tried.
    if (handleShortcut(event) || handleDeletion(event->key(), control) || handleCaretKey(event->key(), shift, control))
        return;
    const QString typed = event->text();
    // Ctrl or Meta without Alt is a command and types nothing. Ctrl+Alt is let through as typed
    // text.
    const bool command = (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
                         && !(event->modifiers() & Qt::AltModifier); // AltGr arrives as Ctrl+Alt
    // Only printable characters and tabs are typed. Keys such as Escape go to the base class.
    if (!typed.isEmpty() && !command
        && std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.isPrint() || c == QLatin1Char('\t'); })) {
        // Typed text replaces the selection.
        replaceRange(std::min(anchor_, cursor_), std::max(anchor_, cursor_), typed);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

bool TypingBox::handleShortcut(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        // Every character must be typed.
        event->accept();
        return true;
    }
    // Copy is consumed even with nothing selected.
    if (event->matches(QKeySequence::Copy)) {
        if (hasSelection())
            QGuiApplication::clipboard()->setText(selectedText());
        return true;
    }
    if (event->matches(QKeySequence::Cut)) {
        if (hasSelection()) {
            const QString cut = selectedText();
            const QString before = text_;
            // The clipboard is filled only if the deletion actually happened, since `accept_` may
            // refuse it.
            deleteSelectionOr(cursor_, cursor_);
            if (text_ != before)
                QGuiApplication::clipboard()->setText(cut);
        }
        return true;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        // Select-all sets the ends directly. It does not go through `moveCursor`, so there is no
        // scrolling, blink restart or input-method update.
        anchor_ = 0;
        cursor_ = int(text_.size());
        viewport()->update();
        return true;
    }
    return false;
}

bool TypingBox::handleDeletion(int key, bool control)
{
    switch (key) {
    // At position 0 the range becomes -1..0. `replaceRange` clamps it to 0..0, the text is
    // unchanged and nothing happens. A caret after a low surrogate steps back two units so the
    // pair goes together.
    case Qt::Key_Backspace:
        // One code point back, so a wrong vowel sign can go without its letter.
        deleteSelectionOr(control ? previousWord(cursor_)
                                  : cursor_ - ((cursor_ >= 2 && text_.at(cursor_ - 1).isLowSurrogate()) ? 2 : 1),
                          cursor_);
        return true;
    case Qt::Key_Delete:
        // Delete removes a whole grapheme forward, while Backspace removes one code point.
        deleteSelectionOr(cursor_, control ? nextWord(cursor_) : nextGrapheme(cursor_));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter inserts a line break, replacing any selection.
        replaceRange(std::min(anchor_, cursor_), std::max(anchor_, cursor_), QStringLiteral("\n"));
        return true;
    default:
        return false;
    }
}

bool TypingBox::handleCaretKey(int key, bool shift, bool control)
{
    switch (key) {
    case Qt::Key_Left:
        // Without Shift, an arrow collapses a selection to its near end instead of moving.
        moveCursor(!shift && hasSelection() ? std::min(anchor_, cursor_)
                                            : (control ? previousWord(cursor_) : previousGrapheme(cursor_)),
                   shift);
        return true;
    case Qt::Key_Right:
        moveCursor(!shift && hasSelection() ? std::max(anchor_, cursor_)
                                            : (control ? nextWord(cursor_) : nextGrapheme(cursor_)),
                   shift);
        return true;
    case Qt::Key_Home:
        // Home goes to the start of the display line; Ctrl+Home goes to the start of the text.
        moveCursor(control ? 0 : lines_[size_t(lineIndexFor(cursor_))].start, shift);
        return true;
    case Qt::Key_End:
        moveCursor(control ? int(text_.size()) : lineEnd(lineIndexFor(cursor_)), shift);
        return true;
    case Qt::Key_Up:
        moveLines(-1, shift);
        return true;
    case Qt::Key_Down:
        moveLines(1, shift);
        return true;
    case Qt::Key_PageUp:
        moveLines(-linesPerPage(), shift);
        return true;
    case Qt::Key_PageDown:
        moveLines(linesPerPage(), shift);
        return true;
    default:
        return false;
    }
}

int TypingBox::lineEnd(int line) const
{
    const Line& l = lines_[size_t(line)];
    // Example: wrapped line "hello world " at start 0 with length 12 gives end 11. Position 12
    // would already count as the next line in `lineIndexFor`. The last line keeps its full length.
    int end = l.start + l.length;
    // A wrapped line ends with its break space; the caret stays before the next line.
    if (line + 1 < int(lines_.size()) && end > l.start && text_.at(end - 1).isSpace())
        --end;
    return end;
}

int TypingBox::linesPerPage() const
{
    // At least one, so PageUp and PageDown always move.
    return std::max(1, int(viewport()->height() / lineHeight()));
}

void TypingBox::moveLines(int delta, bool keepAnchor)
{
    // The caret keeps the column it had when vertical moves began.
    if (preferredX_ < 0)
        preferredX_ = cursorRect().left();
    // Moving above the first line or below the last one stays on it.
    const int target = std::clamp(lineIndexFor(cursor_) + delta, 0, int(lines_.size()) - 1);
    const Line& l = lines_[size_t(target)];
    // The x goes into the line's unwrapped layout with the margin taken off.
    int column = lineLayout(target).lineAt(0).xToCursor(preferredX_ - kMargin);
    // A column at or past a wrapped line's end would name the next line's start, so it is pulled
    // back to the line's last character.
    if (target + 1 < int(lines_.size()) && column >= l.length && l.length > 0)
        column = l.length - 1;
    const int position = l.start + std::max(0, column);
    const qreal keep = preferredX_;
    // `moveCursor` resets `preferredX_`, so it is saved and put back to keep the column over
    // repeated Up and Down.
    moveCursor(std::min(position, int(text_.size())), keepAnchor);
    preferredX_ = keep;
}

void TypingBox::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    if (!commit.isEmpty() || event->replacementLength() > 0) {
        // `replacementStart` is relative to the caret.
        int from = cursor_ + event->replacementStart();
        int to = from + event->replacementLength();
        // A commit with no replacement range replaces the selection.
        if (hasSelection() && event->replacementLength() == 0) {
            from = std::min(anchor_, cursor_);
            to = std::max(anchor_, cursor_);
        }
        replaceRange(from, to, commit);
    }
    // The preedit is kept apart from `text_` and only drawn. The caret inside it is at its end
    // unless a Cursor attribute says otherwise.
    preedit_ = event->preeditString();
    preeditCursor_ = int(preedit_.size());
    for (const QInputMethodEvent::Attribute& a : event->attributes())
        if (a.type == QInputMethodEvent::Cursor)
            preeditCursor_ = a.start;
    if (!layouts_.empty())
        layouts_[size_t(lineIndexFor(cursor_))].reset();
    viewport()->update();
    event->accept();
}

QVariant TypingBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Surrounding text and positions are reported relative to the caret's display line.
    const int line = lineIndexFor(cursor_);
    const Line& l = lines_[size_t(line)];
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        return cursorRect().translated(viewport()->pos()).toAlignedRect();
    case Qt::ImFont:
        return font();
    case Qt::ImAbsolutePosition:
        return cursor_;
    case Qt::ImCursorPosition:
        return cursor_ - l.start;
    case Qt::ImAnchorPosition:
        // The anchor is clamped into that line, since a selection may start on another one.
        return std::clamp(anchor_ - l.start, 0, l.length);
    case Qt::ImSurroundingText:
        return text_.mid(l.start, l.length);
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImHints:
        // Prediction and automatic capitals are switched off.
        return int(Qt::ImhMultiLine | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// ----------------------------------------------------------------------------------- layout

qreal TypingBox::lineHeight() const
{
    // 1.2 times the font's line spacing, rounded up. For example, a spacing of 17 gives 21.
    return std::ceil(QFontMetricsF(font()).lineSpacing() * 1.2);
}

qreal TypingBox::lineTop(int index) const
{
    // Top of a line in content coordinates. Callers subtract the scroll value.
    return kMargin + index * lineHeight();
}

void TypingBox::relayoutAll()
{
    lines_.clear();
    layouts_.clear();
    // Wrapping width is at least 40 pixels even in a very narrow viewport.
    layoutWidth_ = std::max(40, viewport()->width() - 2 * kMargin);
    relayoutFrom(0, 0);
}

// Lays out the lines again from the one before `position`. Lines after the edit whose start
// (moved by the change in length) matches an old line start are kept as they were.
void TypingBox::relayoutFrom(int position, int oldLength)
{
    // Growth of the text. For example, inserting three characters gives +3 and deleting two gives
    // -2.
    const int delta = int(text_.size()) - oldLength;
    std::vector<Line> old;
    old.swap(lines_);
    int first = 0;
    if (!old.empty()) {
        auto it = std::upper_bound(old.begin(), old.end(), position, [](int pos, const Line& l) { return pos < l.start; });
        first = std::max(0, int(it - old.begin()) - 2);
    }
    // Lines before `first` are kept unchanged.
    lines_.assign(old.begin(), old.begin() + std::min<size_t>(size_t(first), old.size()));
    layouts_.resize(lines_.size());
    int start = lines_.empty() ? 0 : lines_.back().start + lines_.back().length;
    if (!lines_.empty() && first < int(old.size()))
        start = old[size_t(first)].start;

    const QFont font = this->font();
    // For an insertion, `editEnd` is the end of the inserted text; for a deletion it is
    // `position`. Lines starting at or after it lie past the change.
    const int editEnd = std::max(position, position + delta);
    const int length = int(text_.size());
    bool reused = false;
    // Chunks are laid out until the text ends or the old lines from some point on can be reused.
    while (start < length && !reused) {
        const int chunk = std::min(kChunk, length - start);
        // Each found line's offsets plus `start` are text positions, because `displayText` keeps
        // the length.
        QTextLayout layout(displayText(QStringView(text_).mid(start, chunk)), font);
        layout.setTextOption(wrapping());
        layout.beginLayout();
        std::vector<Line> found;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(layoutWidth_);
            found.push_back({start + line.textStart(), line.textLength()});
        }
        layout.endLayout();
        // The last line of a chunk that stops short of the text's end may have been cut.
        if (start + chunk < length && found.size() > 1)
            found.pop_back();
        for (const Line& l : found) {
            // Only lines past the edit, and not first in this chunk, are compared with the old
            // lines.
            if (l.start >= editEnd && l.start > start) {
                const int oldStart = l.start - delta;
                auto match = std::lower_bound(old.begin(), old.end(), oldStart,
                                              [](const Line& o, int s) { return o.start < s; });
                // A new line starting where an old one did, shifted by `delta`, ends the layout,
                // and the remaining old lines are copied with the shift. For example, inserting 3
                // at 10: a new line at 83 matches old 80, so every old line from 80 on is copied
                // with +3.
                if (match != old.end() && match->start == oldStart) {
                    for (auto o = match; o != old.end(); ++o)
                        lines_.push_back({o->start + delta, o->length});
                    reused = true;
                    break;
                }
            }
            lines_.push_back(l);
        }
        if (!reused)
            start = lines_.back().start + lines_.back().length;
    }
    // The caret needs a line even in an empty text, or after a typed line break at the end.
    if (lines_.empty() || (length > 0 && text_.at(length - 1) == QLatin1Char('\n')
                           && lines_.back().start + lines_.back().length == length))
        lines_.push_back({length, 0});
    // All cached layouts are dropped, since line indices and contents may have changed.
    layouts_.clear();
    layouts_.resize(lines_.size());
    // The scroll range depends on the line count.
    updateScrollRange();
    viewport()->update();
}

QTextLayout& TypingBox::lineLayout(int index) const
{
    std::unique_ptr<QTextLayout>& slot = layouts_[size_t(index)];
    // A layout is built only when first needed and cached until the next relayout or reset.
    if (!slot) {
        const Line& l = lines_[size_t(index)];
        QString shown = displayText(QStringView(text_).mid(l.start, l.length));
        slot = std::make_unique<QTextLayout>(shown, font());
        // The preedit is placed at the caret's column, and only on the caret's line.
        if (!preedit_.isEmpty() && index == lineIndexFor(cursor_))
            slot->setPreeditArea(cursor_ - l.start, preedit_);
        QTextOption option;
        // The line is already wrapped, so its layout must not wrap again.
        option.setWrapMode(QTextOption::NoWrap);
        slot->setTextOption(option);
        slot->beginLayout();
        QTextLine line = slot->createLine();
        // Centres the text in the taller line. For example, a line height of 21 and a text line of
        // 17 put the text 2 pixels down.
        line.setPosition(QPointF(0, (lineHeight() - line.height()) / 2));
        slot->endLayout();
    }
    return *slot;
}

int TypingBox::lineIndexFor(int position) const
{
    // `upper_bound` finds the first line starting after `position`; the one before it holds
    // `position`. A position equal to a line's start belongs to that line.
    auto it = std::upper_bound(lines_.begin(), lines_.end(), position, [](int pos, const Line& l) { return pos < l.start; });
    return std::max(0, int(it - lines_.begin()) - 1);
}

void TypingBox::updateScrollRange()
{
    // Content height is all lines plus top and bottom margins. The scroll range is whatever
    // exceeds the viewport.
    const int total = int(std::ceil(lines_.size() * lineHeight())) + 2 * kMargin;
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(int(lineHeight()));
    bar->setRange(0, std::max(0, total - viewport()->height()));
}

void TypingBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Only a change of wrapping width lays the text out again; a height change only adjusts
    // scrolling.
    if (std::max(40, viewport()->width() - 2 * kMargin) != layoutWidth_)
        relayoutAll();
    else
        updateScrollRange();
    ensureCursorVisible();
}

void TypingBox::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // A font change alters line height and widths, so every line is laid out again.
    if (event->type() == QEvent::FontChange) {
        relayoutAll();
        ensureCursorVisible();
    }
}

// ---------------------------------------------------------------------------- caret and view

QRectF TypingBox::cursorRect() const
{
    const int index = lineIndexFor(cursor_);
    const Line& l = lines_[size_t(index)];
    const QTextLine line = lineLayout(index).lineAt(0);
    int column = cursor_ - l.start;
    if (!preedit_.isEmpty())
        column += preeditCursor_;
    const qreal x = kMargin + line.cursorToX(column);
    const qreal top = lineTop(index) - verticalScrollBar()->value();
    // The caret is 2 pixels wide and inset 2 pixels at the top and bottom of its line.
    return QRectF(x, top + 2, 2, lineHeight() - 4);
}

void TypingBox::moveCursor(int position, bool keepAnchor)
{
    // The caret may change line, and the preedit must follow it, so every cached layout is
    // dropped.
    if (!preedit_.isEmpty())
        for (auto& layout : layouts_)
            layout.reset(); // the preedit text moves with the caret
    cursor_ = std::clamp(position, 0, int(text_.size()));
    if (!keepAnchor)
        anchor_ = cursor_;
    // Any caret move forgets the kept column; `moveLines` restores it itself.
    preferredX_ = -1;
    ensureCursorVisible();
    restartBlink();
    notifyInputMethod();
    viewport()->update();
}

void TypingBox::ensureCursorVisible()
{
    const QRectF caret = cursorRect();
    QScrollBar* bar = verticalScrollBar();
    // The view scrolls by just enough to keep the caret at least half a margin from the top or
    // bottom edge.
    if (caret.top() - 2 < kMargin / 2.0)
        bar->setValue(bar->value() + int(std::floor(caret.top() - 2 - kMargin / 2.0)));
    else if (caret.bottom() + 2 > viewport()->height() - kMargin / 2.0)
        bar->setValue(bar->value() + int(std::ceil(caret.bottom() + 2 - (viewport()->height() - kMargin / 2.0))));
}

void TypingBox::restartBlink()
{
    cursorOn_ = true;
    if (hasFocus()) {
        // Each on or off phase lasts half the platform's flash time. A flash time of zero stops
        // blinking and leaves the caret on.
        const int interval = QGuiApplication::styleHints()->cursorFlashTime() / 2;
        if (interval > 0)
            blink_.start(interval, this);
        else
            blink_.stop();
    }
}

void TypingBox::notifyInputMethod()
{
    // Only the focused box reports to the input method.
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImCursorPosition | Qt::ImSurroundingText
                                               | Qt::ImAnchorPosition);
}

void TypingBox::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == blink_.timerId()) {
        cursorOn_ = !cursorOn_;
        // Only the caret's area, with 2 pixels to spare, is repainted.
        viewport()->update(cursorRect().adjusted(-2, -2, 2, 2).toAlignedRect());
        return;
    }
    QAbstractScrollArea::timerEvent(event);
}

void TypingBox::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    restartBlink();
    viewport()->update();
}

void TypingBox::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    blink_.stop();
    // An unfocused box shows no caret.
    cursorOn_ = false;
    viewport()->update();
}

void TypingBox::scrollContentsBy(int, int)
{
    // `paintEvent` draws from the scroll value, so a repaint is all scrolling needs.
    viewport()->update();
}

// ------------------------------------------------------------------------------------ mouse

int TypingBox::hitTest(const QPoint& pos) const
{
    const int y = pos.y() + verticalScrollBar()->value() - kMargin;
    // y is turned into a line index clamped to the existing lines, so clicks above or below the
    // text land on the first or last line.
    const int index = std::clamp(int(std::floor(y / lineHeight())), 0, int(lines_.size()) - 1);
    const Line& l = lines_[size_t(index)];
    int column = lineLayout(index).lineAt(0).xToCursor(pos.x() - kMargin);
    if (index + 1 < int(lines_.size()) && column >= l.length && l.length > 0)
        column = l.length - 1; // a click past a wrapped line's end stays on that line
    return std::min(l.start + std::max(0, column), int(text_.size()));
}

void TypingBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // Shift-click extends the selection from the anchor.
    moveCursor(hitTest(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void TypingBox::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging with the left button keeps the anchor and extends the selection.
    if (event->buttons() & Qt::LeftButton)
        moveCursor(hitTest(event->position().toPoint()), true);
}

void TypingBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int at = hitTest(event->position().toPoint());
    int from = at;
    int to = at;
    // Selects the run of non-space characters around the click. It sets the ends directly, without
    // scrolling or notifying the input method.
    while (from > 0 && isWordCharacter(text_.at(from - 1)))
        --from;
    while (to < text_.size() && isWordCharacter(text_.at(to)))
        ++to;
    anchor_ = from;
    cursor_ = to;
    viewport()->update();
}

// ----------------------------------------------------------------------- moving by characters

int TypingBox::previousGrapheme(int position) const
{
    if (position <= 0)
        return 0;
    // Takes the line of the character before `position`, so a caret at a line start looks back
    // into the previous line.
    const int index = lineIndexFor(position - 1);
    const Line& l = lines_[size_t(index)];
    const QString line = text_.mid(l.start, position - l.start);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line);
    finder.toEnd();
    // The last boundary before the end of the line's text up to `position` is where the previous
    // grapheme starts.
    const qsizetype previous = finder.toPreviousBoundary();
    return l.start + int(std::max<qsizetype>(0, previous));
}

int TypingBox::nextGrapheme(int position) const
{
    if (position >= text_.size())
        return int(text_.size());
    const int index = lineIndexFor(position);
    const Line& l = lines_[size_t(index)];
    // At least one character is examined even past the line's end. If no boundary is found, the
    // step is one.
    const int end = std::max(position + 1, l.start + l.length);
    const QString line = text_.mid(position, end - position);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line);
    const qsizetype next = finder.toNextBoundary();
    return position + int(next > 0 ? next : 1);
}

int TypingBox::previousWord(int position) const
{
    int p = position;
    while (p > 0 && !isWordCharacter(text_.at(p - 1)))
        --p;
    // Skips spaces backwards, then the word. For example, "ab  cd" from 6 gives 4, and from 4
    // gives 0.
    while (p > 0 && isWordCharacter(text_.at(p - 1)))
        --p;
    return p;
}

int TypingBox::nextWord(int position) const
{
    int p = position;
    const int length = int(text_.size());
    while (p < length && isWordCharacter(text_.at(p)))
        ++p;
    // Skips the rest of the word, then spaces, so the result is the start of the next word or the
    // end of the text.
    while (p < length && !isWordCharacter(text_.at(p)))
        ++p;
    return p;
}

// ----------------------------------------------------------------------------------- drawing

QFont TypingBox::placeholderFont() const
{
    // The hint is English: shown in the interface font even when the box types in a legacy font
    // that would draw its letters as other signs.
    QFont hint = QApplication::font();
    // The hint copies the box font's size, in pixels or points, whichever it uses.
    if (font().pixelSize() > 0)
        hint.setPixelSize(font().pixelSize());
    else
        hint.setPointSizeF(font().pointSizeF());
    return hint;
}

void TypingBox::paintEvent(QPaintEvent* event)
{
    QPainter p(viewport());
    p.setRenderHint(QPainter::TextAntialiasing);
    const int offset = verticalScrollBar()->value();

    // The placeholder shows only when there is neither text nor preedit.
    if (text_.isEmpty() && preedit_.isEmpty() && !placeholder_.isEmpty()) {
        p.setPen(kPlaceholder);
        p.setFont(placeholderFont());
        p.drawText(QRectF(kMargin, kMargin - offset, viewport()->width() - 2 * kMargin, lineHeight()),
                   Qt::AlignLeft | Qt::AlignVCenter, placeholder_);
    }

    const qreal height = lineHeight();
    const int firstVisible = std::max(0, int((event->rect().top() + offset - kMargin) / height));
    const int lastVisible = std::min(int(lines_.size()) - 1, int((event->rect().bottom() + offset - kMargin) / height));
    const int selFrom = std::min(anchor_, cursor_);
    const int selTo = std::max(anchor_, cursor_);
    p.setPen(kInk);
    // Hidden typing skips the text, but the caret is still drawn.
    for (int i = firstVisible; !hidden_ && i <= lastVisible; ++i) {
        const Line& l = lines_[size_t(i)];
        QTextLayout& layout = lineLayout(i);
        const QPointF origin(kMargin, lineTop(i) - offset);
        QList<QTextLayout::FormatRange> ranges;
        if (selTo > selFrom && selFrom < l.start + l.length && selTo > l.start) {
            QTextLayout::FormatRange r;
            r.start = std::max(selFrom, l.start) - l.start;
            // The part of the selection inside this line. For example, a line at 10 with length 8
            // and a selection 12 to 30 give start 2 and length 6.
            r.length = std::min(selTo, l.start + l.length) - l.start - r.start;
            r.format.setBackground(kSelection);
            ranges.push_back(r);
        }
        layout.draw(&p, origin, ranges);
    }

    // The caret is drawn last, over the text, when focused and in its on phase.
    if (hasFocus() && cursorOn_)
        p.fillRect(cursorRect(), kCaret);
}

} // namespace lekhora::keyboard::ui
