#pragma once

#include <QPlainTextEdit>

#include <functional>

namespace lekhora::learn::ui {

// The multi-line box the student types into. Every change — a key, an input-method commit, a
// deletion, cut or undo — is offered to the acceptance rule as a proposed text; a refused change
// is undone at once so the box keeps its previous text. Pasting and dropping text are refused.
class TypingBox : public QPlainTextEdit {
    Q_OBJECT
public:
    // previous text, proposed text → accept?
    using AcceptRule = std::function<bool(const QString& previous, const QString& proposed)>;

    explicit TypingBox(QWidget* parent = nullptr);

    void setAcceptRule(AcceptRule rule) { accept_ = std::move(rule); }
    // Replaces the text without asking the rule and without signalling (a restart, a new item).
    void resetText(const QString& text = {});
    const QString& currentText() const { return text_; }

Q_SIGNALS:
    // An accepted change, after the box shows it.
    void textEdited(const QString& previous, const QString& current);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void onContentsChanged();
    // Offers the box's text to the rule once the edit that changed it has finished.
    void settle();

    AcceptRule accept_;
    QString text_;
    int cursorPosition_ = 0;
    bool restoring_ = false;
    int eventDepth_ = 0;
};

} // namespace lekhora::learn::ui
