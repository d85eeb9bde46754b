#include "learn/ui/typingbox.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace lekhora::learn::ui {

TypingBox::TypingBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setAcceptDrops(false);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    setPlaceholderText(tr("Start typing here…"));
    setAccessibleName(tr("Typing box"));
    connect(document(), &QTextDocument::contentsChanged, this, &TypingBox::onContentsChanged);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (!restoring_)
            cursorPosition_ = textCursor().position();
    });
}

void TypingBox::resetText(const QString& text)
{
    restoring_ = true;
    {
        const QSignalBlocker blocker(this);
        setPlainText(text);
        QTextCursor c = textCursor();
        c.movePosition(QTextCursor::End);
        setTextCursor(c);
    }
    text_ = text;
    cursorPosition_ = textCursor().position();
    restoring_ = false;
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
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        return;
    }
    ++eventDepth_;
    QPlainTextEdit::keyPressEvent(event);
    --eventDepth_;
    settle();
}

void TypingBox::inputMethodEvent(QInputMethodEvent* event)
{
    ++eventDepth_;
    QPlainTextEdit::inputMethodEvent(event);
    --eventDepth_;
    settle();
}

void TypingBox::onContentsChanged()
{
    // Changes made while a key or input-method event is handled are judged when it is done;
    // others (cut from the context menu, say) at once.
    if (restoring_ || eventDepth_ > 0)
        return;
    settle();
}

void TypingBox::settle()
{
    if (restoring_)
        return;
    const QString proposed = toPlainText();
    if (proposed == text_)
        return;
    if (accept_ && !accept_(text_, proposed)) {
        // Put the previous text back exactly, with the caret where it was.
        restoring_ = true;
        {
            const QSignalBlocker blocker(this);
            setPlainText(text_);
            QTextCursor c = textCursor();
            c.setPosition(std::min(cursorPosition_, int(text_.size())));
            setTextCursor(c);
        }
        restoring_ = false;
        return;
    }
    const QString previous = text_;
    text_ = proposed;
    cursorPosition_ = textCursor().position();
    Q_EMIT textEdited(previous, text_);
}

} // namespace lekhora::learn::ui
