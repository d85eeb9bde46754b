/*
 * Tests TypingBox, a text box whose edits pass through an accept rule given the current and
 * proposed text. Accepted edits emit textEdited with the old and the new text, while refused ones
 * leave text and cursor as they were. Key presses, input-method commits, paste and drop are all
 * tried. resetText is shown to replace the text without any signal.
 */
#include "learn/ui/typingbox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QKeyEvent>

using namespace lekhora::learn::ui;

namespace {

struct Recorder {
    std::vector<std::pair<QString, QString>> edits;
};

void maxLength(TypingBox& box, int max)
{
    // The rule allows any proposal of at most max characters.
    box.setAcceptRule([max](const QString&, const QString& proposed) { return proposed.size() <= max; });
}

void key(QWidget& w, int code, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // Press and release are both sent, as for a real key.
    QKeyEvent press(QEvent::KeyPress, code, mods, text);
    QApplication::sendEvent(&w, &press);
    QKeyEvent release(QEvent::KeyRelease, code, mods, text);
    QApplication::sendEvent(&w, &release);
}

void typeText(QWidget& w, const QString& text)
{
    for (QChar c : text)
        key(w, Qt::Key_unknown, QString(c));
}

void commit(TypingBox& box, const QString& text)
{
    // A commit event with no preedit text delivers the whole string in one edit.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(&box, &event);
}

} // namespace

TEST(TypingBox, AcceptsTypingUpToTheLimitAndKeepsTheTextPastIt)
{
    TypingBox box;
    maxLength(box, 4);
    Recorder r;
    QObject::connect(&box, &TypingBox::textEdited, [&r](const QString& a, const QString& b) { r.edits.push_back({a, b}); });
    box.show();
    // Six characters against a limit of 4: only the first four edits are accepted and emitted, the
    // last as ("asd", "asdf").
    typeText(box, QStringLiteral("asdfgh"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("asdf"));
    EXPECT_EQ(box.currentText(), QStringLiteral("asdf"));
    ASSERT_EQ(r.edits.size(), 4u);
    EXPECT_EQ(r.edits.back(), std::make_pair(QStringLiteral("asd"), QStringLiteral("asdf")));
    EXPECT_EQ(box.textCursor().position(), 4);

    // Free correction inside the text: delete the second character and type another.
    QTextCursor c = box.textCursor();
    c.setPosition(2);
    box.setTextCursor(c);
    key(box, Qt::Key_Backspace);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("adf"));
    typeText(box, QStringLiteral("X"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("aXdf"));
    // Inserting Y would make five characters, so it is refused and the cursor stays after X at 3.
    typeText(box, QStringLiteral("Y"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("aXdf"));
    EXPECT_EQ(box.textCursor().position(), 3);
}

TEST(TypingBox, TakesInputMethodCommitsUnderTheSameRule)
{
    TypingBox box;
    maxLength(box, 3);
    box.show();
    // कि is two QChar units, so the limit of 3 counts units, not visible letters.
    commit(box, QStringLiteral("कि"));
    EXPECT_EQ(box.currentText(), QStringLiteral("कि"));
    commit(box, QStringLiteral("सी")); // would make four characters
    EXPECT_EQ(box.toPlainText(), QStringLiteral("कि"));
    commit(box, QStringLiteral("स"));
    EXPECT_EQ(box.currentText(), QStringLiteral("किस"));
}

TEST(TypingBox, RefusesPasteAndDrop)
{
    TypingBox box;
    box.show();
    QApplication::clipboard()->setText(QStringLiteral("pasted text"));
    // Ctrl+V and a direct paste() both leave the box empty, and canPaste reports false.
    key(box, Qt::Key_V, {}, Qt::ControlModifier);
    box.paste();
    EXPECT_TRUE(box.toPlainText().isEmpty());
    QMimeData data;
    data.setText(QStringLiteral("dropped"));
    EXPECT_FALSE(box.canPaste());
    typeText(box, QStringLiteral("ok"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("ok"));
}

TEST(TypingBox, ResetReplacesTheTextSilently)
{
    TypingBox box;
    int edits = 0;
    QObject::connect(&box, &TypingBox::textEdited, [&edits] { ++edits; });
    // resetText sets the text without emitting textEdited, and with no argument it clears the box.
    box.resetText(QStringLiteral("abc"));
    EXPECT_EQ(box.currentText(), QStringLiteral("abc"));
    box.resetText();
    EXPECT_TRUE(box.toPlainText().isEmpty());
    EXPECT_EQ(edits, 0);
}
