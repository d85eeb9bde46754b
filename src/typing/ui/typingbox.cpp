/*
 * A QPlainTextEdit that keeps its own copy of the accepted text in text_ and judges each change
 * against it. Key and input-method events raise eventDepth_, so document changes made while one is
 * handled wait for settle when it ends; changes from elsewhere are settled at once. settle asks
 * rule_ about the proposed text. On a refusal, restore puts back the replaced span and the caret,
 * then editRefused is sent. On acceptance, text_ and caret_ are updated and textEdited is sent.
 * restoring_ keeps the box's own edits, in resetText and restore, from being judged.
 */
#include "typing/ui/typingbox.h"

#include "typing/acceptedit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>

namespace lekhora::typing::ui {

TypingBox::TypingBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
    // Tab moves focus instead of typing a tab character.
    setTabChangesFocus(true);
    setAcceptDrops(false);
    // Drops arrive at the viewport, so it is refused there as well as on the widget.
    viewport()->setAcceptDrops(false);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    setPlaceholderText(tr("Start typing here…"));
    keepPlaceholderReadable();
    setAccessibleName(tr("Typing box"));
    connect(document(), &QTextDocument::contentsChanged, this, &TypingBox::onContentsChanged);
    // The caret is recorded after clicks and arrow keys only while the shown text has the accepted
    // length. A caret sitting inside an edit that is still unjudged is never saved as the place to
    // return to.
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (!restoring_ && eventDepth_ == 0 && toPlainText().size() == text_.size())
            caret_ = textCursor().position();
    });
}

void TypingBox::setBackspaceRule(const QString& backspaceMode, int maxLength)
{
    // The rule holds copies of the mode and the maximum length, so later changes to the caller's
    // values do not affect it.
    rule_ = [backspaceMode, maxLength](const QString& previous, const QString& proposed) {
        return acceptEdit(previous, proposed, backspaceMode, maxLength);
    };
}

void TypingBox::resetText(const QString& text)
{
    // The blocker silences only this widget's own signals, while the document's contentsChanged
    // still fires; restoring_ is what keeps that change from being judged.
    restoring_ = true;
    {
        const QSignalBlocker blocker(this);
        setPlainText(text);
        QTextCursor c = textCursor();
        // The caret goes to the end of the new text.
        c.movePosition(QTextCursor::End);
        setTextCursor(c);
    }
    text_ = text;
    caret_ = textCursor().position();
    restoring_ = false;
    // Repaints at once, which matters when the typing is hidden and only the caret is drawn.
    viewport()->update();
}

void TypingBox::setTypingHidden(bool hidden)
{
    // Nothing to repaint when the state does not change.
    if (hidden == hidden_)
        return;
    hidden_ = hidden;
    viewport()->update();
}

bool TypingBox::canInsertFromMimeData(const QMimeData*) const
{
    return false;
}

void TypingBox::insertFromMimeData(const QMimeData*)
{
    // Pasted or dropped text is never accepted: every character must be typed.
}

void TypingBox::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)
        || (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier)) {
        // Ctrl+V and Shift+Insert are accepted without being handled, so the paste goes nowhere,
        // not even to a parent widget.
        event->accept();
        return;
    }
    // The caret from before the key is the one restore puts back if the change is refused.
    caret_ = textCursor().position();
    ++eventDepth_;
    QPlainTextEdit::keyPressEvent(event);
    --eventDepth_;
    // However many document changes the key made, they are judged once, as one edit, after the
    // base class has handled it.
    settle();
}

void TypingBox::inputMethodEvent(QInputMethodEvent* event)
{
    caret_ = textCursor().position();
    ++eventDepth_;
    QPlainTextEdit::inputMethodEvent(event);
    --eventDepth_;
    settle();
}

void TypingBox::onContentsChanged()
{
    // Changes made while a key or input-method event is handled are judged when it is done;
    // others (a cut from the context menu, say) at once.
    if (restoring_ || eventDepth_ > 0)
        return;
    settle();
}

void TypingBox::settle()
{
    if (restoring_)
        return;
    const QString proposed = toPlainText();
    // Keys that only move the caret change nothing and send no signal.
    if (proposed == text_)
        return;
    // With no rule set, every change is accepted.
    if (rule_ && !rule_(text_, proposed)) {
        // The previous text is back on screen before editRefused is sent, so receivers see it
        // restored.
        restore(proposed);
        Q_EMIT editRefused();
        return;
    }
    const QString previous = text_;
    text_ = proposed;
    caret_ = textCursor().position();
    Q_EMIT textEdited(previous, text_);
}

void TypingBox::restore(const QString& proposed)
{
    // Put back only the part the refused edit replaced, so a long text is not laid out again.
    const EditChange change = editChange(text_, proposed);
    // The end of the inserted part in `proposed` is found by counting back from the end. With
    // text_ "abcd", proposed "abXYcd" and a change from 2 to 2, it is 6 - (4 - 2) = 4.
    const int insertedEnd = int(proposed.size()) - (int(text_.size()) - change.end);
    restoring_ = true;
    {
        const QSignalBlocker blocker(this);
        QTextCursor c(document());
        c.setPosition(change.start);
        // The max keeps the selection from running backwards when less text was inserted than
        // removed.
        c.setPosition(std::max(change.start, insertedEnd), QTextCursor::KeepAnchor);
        c.insertText(text_.mid(change.start, change.end - change.start));
        // If putting back the span does not give the accepted text exactly, the whole text is set
        // again.
        if (toPlainText() != text_)
            setPlainText(text_);
        QTextCursor caret = textCursor();
        // The saved caret is clamped to the text's length before it is put back.
        caret.setPosition(std::clamp(caret_, 0, int(text_.size())));
        setTextCursor(caret);
    }
    restoring_ = false;
}

void TypingBox::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    // Any font change redoes the placeholder's font, so its size keeps up with the box's.
    if (event->type() == QEvent::FontChange)
        keepPlaceholderReadable();
}

void TypingBox::keepPlaceholderReadable()
{
    // The typed text is laid out in the box's own font (the document's); only the placeholder
    // uses the viewport's.
    const QFont interface = QApplication::font();
    QFont hint = interface;
    // An empty families list falls back to the single family name.
    hint.setFamilies(interface.families().isEmpty() ? QStringList{interface.family()} : interface.families());
    // The pixel size is copied when the box's font is set in pixels; otherwise pixelSize is not
    // positive and the point size is copied.
    if (font().pixelSize() > 0)
        hint.setPixelSize(font().pixelSize());
    else
        hint.setPointSizeF(font().pointSizeF());
    if (viewport()->font() != hint || viewport()->font().families() != hint.families())
        viewport()->setFont(hint);
}

void TypingBox::paintEvent(QPaintEvent* event)
{
    // When hidden, the base paint is skipped entirely, so neither the text nor the placeholder is
    // drawn.
    if (!hidden_) {
        QPlainTextEdit::paintEvent(event);
        return;
    }
    // Only the caret, in dark ink, steady.
    QPainter p(viewport());
    // The caret is drawn 2 pixels wide, unblinking, and only while the box has focus.
    if (hasFocus()) {
        QRect caret = cursorRect();
        caret.setWidth(2);
        p.fillRect(caret, QColor(0x0f, 0x17, 0x2a));
    }
}

} // namespace lekhora::typing::ui
