/*
 * Drives TypingBox with synthetic key and input-method events sent through
 * QApplication::sendEvent, then checks its text, caret, selection and lineStarts. The rule set
 * with setAcceptRule receives the current and proposed text for typed keys and input-method
 * commits alike. A refused edit leaves both the text and the caret untouched. textEdited reports
 * each accepted edit as a before/after pair, and resetText replaces the text without emitting it.
 */
#include "keyboard/ui/typingbox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>

using namespace lekhora::keyboard::ui;

namespace {

struct Recorder {
    std::vector<std::pair<QString, QString>> edits;
};

void maxLength(TypingBox& box, int max)
{
    // The rule ignores the current text and accepts only proposals of at most max UTF-16 units.
    // With max 4, asdf passes and asdfg is refused.
    box.setAcceptRule([max](const QString&, const QString& proposed) { return proposed.size() <= max; });
}

void key(QWidget& w, int code, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // A press followed by a matching release, like a real keystroke; text carries the character
    // produced.
    QKeyEvent press(QEvent::KeyPress, code, mods, text);
    QApplication::sendEvent(&w, &press);
    QKeyEvent release(QEvent::KeyRelease, code, mods, text);
    QApplication::sendEvent(&w, &release);
}

void typeText(QWidget& w, const QString& text)
{
    // Each character is sent as a Key_unknown event with text only, so what appears in the box
    // depends on the event text alone.
    for (QChar c : text)
        key(w, Qt::Key_unknown, QString(c));
}

void commit(TypingBox& box, const QString& text)
{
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
    typeText(box, QStringLiteral("asdfgh"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("asdf"));
    EXPECT_EQ(box.currentText(), QStringLiteral("asdf"));
    // Six keys were typed but only four were accepted, and textEdited fired once per accepted key;
    // the last pair is asd to asdf.
    ASSERT_EQ(r.edits.size(), 4u);
    EXPECT_EQ(r.edits.back(), std::make_pair(QStringLiteral("asd"), QStringLiteral("asdf")));
    EXPECT_EQ(box.cursorPosition(), 4);

    // Free correction inside the text: delete the second character and type another.
    box.setCursorPosition(2);
    key(box, Qt::Key_Backspace);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("adf"));
    typeText(box, QStringLiteral("X"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("aXdf"));
    typeText(box, QStringLiteral("Y"));
    // The box holds four characters again, so Y would make five and is refused.
    EXPECT_EQ(box.toPlainText(), QStringLiteral("aXdf"));
    EXPECT_EQ(box.cursorPosition(), 2); // the refused key leaves the caret where it was
}

TEST(TypingBox, TakesInputMethodCommitsUnderTheSameRule)
{
    TypingBox box;
    maxLength(box, 3);
    box.show();
    // QString::size counts UTF-16 units, and कि is two of them, so a limit of 3 leaves room for
    // only one more.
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
    // The clipboard is filled first, so an empty box afterwards shows that both paste shortcuts
    // were refused, not that there was nothing to paste.
    key(box, Qt::Key_V, {}, Qt::ControlModifier);
    key(box, Qt::Key_Insert, {}, Qt::ShiftModifier);
    EXPECT_TRUE(box.toPlainText().isEmpty());
    EXPECT_FALSE(box.acceptDrops());
    typeText(box, QStringLiteral("ok"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("ok"));
}

TEST(TypingBox, ResetReplacesTheTextSilently)
{
    TypingBox box;
    int edits = 0;
    QObject::connect(&box, &TypingBox::textEdited, [&edits] { ++edits; });
    box.resetText(QStringLiteral("abc"));
    EXPECT_EQ(box.currentText(), QStringLiteral("abc"));
    box.resetText();
    EXPECT_TRUE(box.toPlainText().isEmpty());
    EXPECT_EQ(edits, 0);
}

TEST(TypingBox, LaysOutEditsLikeAFreshLayout)
{
    QString words;
    // About 1,670 characters of short and long words, enough to wrap over many lines at 260 pixels
    // wide.
    for (int i = 0; i < 120; ++i)
        words += QStringLiteral("asdf jkl; %1 ").arg(i % 7 == 0 ? QStringLiteral("fjdkslaa") : QStringLiteral("gh"));
    TypingBox typed;
    typed.resize(260, 200);
    typed.show();
    typeText(typed, words);
    ASSERT_EQ(typed.toPlainText(), words);

    TypingBox fresh;
    fresh.resize(260, 200);
    fresh.show();
    // A second box given the whole text at once is the reference layout for the box that was typed
    // into.
    auto freshStarts = [&fresh](const QString& text) {
        fresh.resetText(text);
        return fresh.lineStarts();
    };
    EXPECT_GT(typed.lineStarts().size(), 20);
    EXPECT_EQ(typed.lineStarts(), freshStarts(words));

    // Edits in the middle: an inserted word pushes the following lines on, a deletion pulls
    // words back up, and a line break typed with Enter starts a new line.
    typed.setCursorPosition(200);
    typeText(typed, QStringLiteral("inserted words here "));
    EXPECT_EQ(typed.lineStarts(), freshStarts(typed.toPlainText()));
    typed.setCursorPosition(120);
    for (int i = 0; i < 30; ++i)
        key(typed, Qt::Key_Backspace);
    EXPECT_EQ(typed.lineStarts(), freshStarts(typed.toPlainText()));
    key(typed, Qt::Key_Return);
    // The caret was left at 120 and thirty Backspaces moved it to 90, so Enter puts the break
    // there and a new line starts at 91.
    EXPECT_EQ(typed.toPlainText().at(90), QLatin1Char('\n'));
    EXPECT_EQ(typed.lineStarts(), freshStarts(typed.toPlainText()));
    EXPECT_TRUE(typed.lineStarts().contains(91));

    typed.resize(400, 200);
    // The comma operator resizes the reference box before its layout is read, so both boxes are
    // compared at 400 pixels.
    EXPECT_EQ(typed.lineStarts(), (fresh.resize(400, 200), freshStarts(typed.toPlainText())));
}

TEST(TypingBox, MovesTheCaretByCharactersWordsAndLines)
{
    TypingBox box;
    box.resize(300, 200);
    box.show();
    box.resetText(QStringLiteral("alpha beta gamma"));
    // Ctrl+Backspace removes the word before the caret, gamma, and keeps the space in front of it.
    key(box, Qt::Key_Backspace, {}, Qt::ControlModifier);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("alpha beta "));
    key(box, Qt::Key_Left, {}, Qt::ControlModifier);
    // From the end of alpha beta, Ctrl+Left lands at 6, the start of beta.
    EXPECT_EQ(box.cursorPosition(), 6);
    key(box, Qt::Key_Home);
    EXPECT_EQ(box.cursorPosition(), 0);
    key(box, Qt::Key_Right, {}, Qt::ShiftModifier);
    key(box, Qt::Key_Right, {}, Qt::ShiftModifier);
    EXPECT_EQ(box.selectedText(), QStringLiteral("al"));
    typeText(box, QStringLiteral("A"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("Apha beta "));
    key(box, Qt::Key_End, {}, Qt::ControlModifier);
    // Typing A over the selection gave Apha beta, whose length, 10, is where Ctrl+End lands.
    EXPECT_EQ(box.cursorPosition(), 10);

    // A Devanagari letter with its vowel sign is one step for the arrows; Backspace takes the
    // sign alone, so a wrong sign can be retyped.
    box.resetText(QStringLiteral("कि"));
    key(box, Qt::Key_Left);
    EXPECT_EQ(box.cursorPosition(), 0);
    key(box, Qt::Key_End);
    key(box, Qt::Key_Backspace);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("क"));
}
