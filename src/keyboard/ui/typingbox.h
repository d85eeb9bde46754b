#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QFont>
#include <QTextLayout>

#include <functional>
#include <memory>
#include <vector>

namespace lekhora::keyboard::ui {

// The multi-line box the student types into, on every screen that takes typing (lessons, typing
// tests, dictation). Every change — a key, an input-method commit, a deletion or a cut — is
// offered to the acceptance rule as a proposed text and is made only when the rule accepts it; a
// refused change leaves the box exactly as it was. Pasting and dropping text are refused. The
// typed text can be hidden while the caret stays visible.
//
// The text is laid out line by line and an edit lays out again only the lines it touched (at the
// end of a long drill: the last line or two), so a keystroke costs the same after eight thousand
// characters as after eight. Only the visible lines are drawn.
class TypingBox : public QAbstractScrollArea {
    Q_OBJECT
public:
    // previous text, proposed text → accept?
    using AcceptRule = std::function<bool(const QString& previous, const QString& proposed)>;

    explicit TypingBox(QWidget* parent = nullptr);
    ~TypingBox() override;

    void setAcceptRule(AcceptRule rule) { accept_ = std::move(rule); }
    // Replaces the text without asking the rule and without signalling (a restart, a new item);
    // the caret goes to the end.
    void resetText(const QString& text = {});
    const QString& currentText() const { return text_; }
    const QString& toPlainText() const { return text_; }

    int cursorPosition() const { return cursor_; }
    void setCursorPosition(int position);
    bool hasSelection() const { return anchor_ != cursor_; }
    QString selectedText() const;

    // Where each shown line starts in the text.
    QList<int> lineStarts() const;

    // Makes the typed text invisible; the caret stays visible.
    void setTypingHidden(bool hidden);
    bool typingHidden() const { return hidden_; }

    void setPlaceholderText(const QString& text);
    const QString& placeholderText() const { return placeholder_; }
    // The font the placeholder is drawn in: the interface font at the box's size.
    QFont placeholderFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

Q_SIGNALS:
    // An accepted change, after the box shows it.
    void textEdited(const QString& previous, const QString& current);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Line {
        int start = 0;
        int length = 0;
    };

    // Offers `proposed` to the rule; on acceptance the text, caret and layout change and
    // textEdited is sent. `changeStart` is where the old and new texts first differ.
    bool propose(const QString& proposed, int newCursor, int changeStart);
    void replaceRange(int from, int to, const QString& with);
    void deleteSelectionOr(int from, int to);

    // Parts of keyPressEvent; each returns true when it handled the key.
    bool handleShortcut(QKeyEvent* event);                   // paste, copy, cut, select all
    bool handleDeletion(int key, bool control);              // Backspace, Delete, Enter
    bool handleCaretKey(int key, bool shift, bool control);  // arrows, Home, End, Page Up/Down
    int lineEnd(int line) const;
    int linesPerPage() const;
    // Moves the caret `delta` shown lines up (negative) or down, keeping its column.
    void moveLines(int delta, bool keepAnchor);

    void relayoutAll();
    void relayoutFrom(int position, int oldLength);
    void updateScrollRange();
    int lineIndexFor(int position) const;
    QTextLayout& lineLayout(int index) const;
    qreal lineHeight() const;
    qreal lineTop(int index) const;
    int hitTest(const QPoint& viewportPos) const;
    QRectF cursorRect() const; // viewport coordinates
    void moveCursor(int position, bool keepAnchor);
    void ensureCursorVisible();
    void restartBlink();
    void notifyInputMethod();
    int previousGrapheme(int position) const;
    int nextGrapheme(int position) const;
    int previousWord(int position) const;
    int nextWord(int position) const;

    AcceptRule accept_;
    QString text_;
    QString placeholder_;
    int cursor_ = 0;
    int anchor_ = 0;
    QString preedit_;
    int preeditCursor_ = 0;
    qreal preferredX_ = -1;

    std::vector<Line> lines_;
    mutable std::vector<std::unique_ptr<QTextLayout>> layouts_;
    int layoutWidth_ = -1;
    bool cursorOn_ = true;
    bool hidden_ = false;
    QBasicTimer blink_;
};

} // namespace lekhora::keyboard::ui
