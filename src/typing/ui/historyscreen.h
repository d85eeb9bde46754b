#pragma once

// "My Results" (/results): every attempt saved on this computer, newest first (the 100 newest),
// with speed, accuracy, input system and verdict, and "Clear History" after a confirmation.

#include "shell/ui/screencontext.h"
#include "storage/attempt.h"

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace lekhora::typing::ui {

class HistoryScreen : public QWidget {
    Q_OBJECT
public:
    enum class State { Loading, Loaded };

    explicit HistoryScreen(const shell::ScreenContext& context, QWidget* parent = nullptr);

    // Asks the student to confirm clearing; a message box unless replaced (tests answer it).
    using Confirm = std::function<bool(QWidget* parent, const QString& question)>;
    void setConfirm(Confirm confirm) { confirm_ = std::move(confirm); }

    State state() const { return state_; }
    const QList<storage::Attempt>& attempts() const { return attempts_; }
    QPushButton* clearButton() const { return clearButton_; }
    QString statusText() const;  // "Loading…", the empty message, or empty while rows are shown
    // The line about an unreadable results file kept aside; empty when there was none.
    QString keptAsideText() const;

    // The date and time of an attempt in the computer's regional format.
    static QString localTime(const QString& createdAt);
    // A stored number as it is, without trailing zeros ("43", "97.75").
    static QString storedNumber(double value);

    void reload();
    void clearHistory();

private:
    void showAttempts(const QList<storage::Attempt>& attempts);
    QWidget* makeRow(const storage::Attempt& attempt, QWidget* parent) const;

    shell::ScreenContext context_;
    Confirm confirm_;
    State state_ = State::Loading;
    QList<storage::Attempt> attempts_;
    QLabel* status_ = nullptr;
    QLabel* keptAside_ = nullptr;
    QWidget* rows_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    bool clearing_ = false;
};

} // namespace lekhora::typing::ui
