#pragma once

#include <QPlainTextEdit>

#include <functional>

namespace lekhora::typing::ui {

// The box a typing test is typed into. Every change — a key, an input-method commit, a deletion,
// a cut — is offered to the edit rule as a proposed text; a refused change is undone at once by
// putting back exactly the part it replaced, so the box keeps its previous text and caret.
// Pasting and dropping text are always refused. The typed text can be hidden while the caret
// stays visible. Used by the typing test runner and the dictation screen.
class TypingBox : public QPlainTextEdit {
    Q_OBJECT
public:
    // previous text, proposed text → accept?
    using EditRule = std::function<bool(const QString& previous, const QString& proposed)>;

    explicit TypingBox(QWidget* parent = nullptr);

    void setEditRule(EditRule rule) { rule_ = std::move(rule); }
    // The rule of a typing test: `acceptEdit` with the backspace mode and maximum length.
    void setBackspaceRule(const QString& backspaceMode, int maxLength);

    // Replaces the text without asking the rule and without signalling (a new attempt).
    void resetText(const QString& text = {});
    const QString& currentText() const { return text_; }

    // Makes the typed text invisible; the caret stays visible.
    void setTypingHidden(bool hidden);
    bool typingHidden() const { return hidden_; }

Q_SIGNALS:
    // An accepted change, after the box shows it.
    void textEdited(const QString& previous, const QString& current);
    // A change the rule refused (the box already shows the previous text again).
    void editRefused();

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The placeholder is painted in the viewport's font: keep that the interface font at the
    // box's size, so the English hint stays readable when the box types in a legacy font.
    void keepPlaceholderReadable();
    void onContentsChanged();
    // Offers the box's text to the rule once the edit that changed it has finished.
    void settle();
    void restore(const QString& proposed);

    EditRule rule_;
    QString text_;
    int caret_ = 0;
    bool restoring_ = false;
    int eventDepth_ = 0;
    bool hidden_ = false;
};

} // namespace lekhora::typing::ui
