#pragma once

// "My Results" (/results): every attempt saved on this computer, newest first, with speed,
// accuracy, input system and verdict, filtered by kind, language, board and mode (100 rows at a
// time, "Show more" for the next); unofficial attempts are marked as such, and a row opens its
// full report (/results/ID). "Clear History" after a confirmation; the history as CSV; a link to
// the progress charts.

#include "shell/ui/screencontext.h"
#include "storage/attempt.h"
#include "typing/attempthistory.h"

#include <QList>
#include <QWidget>

#include <functional>

class QComboBox;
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

    // Rows shown at a time; "Show more" adds as many again.
    static constexpr int kPageRows = 100;
    // The newest attempts read for the history.
    static constexpr int kHistoryLimit = 100000;

    State state() const { return state_; }
    // The attempts shown, newest first.
    const QList<storage::Attempt>& attempts() const { return attempts_; }
    const QList<storage::Attempt>& allAttempts() const { return all_; }
    HistoryFilter filter() const { return filter_; }
    void setFilter(const HistoryFilter& filter);
    QComboBox* kindChoice() const { return kind_; }
    QComboBox* languageChoice() const { return language_; }
    QComboBox* boardChoice() const { return board_; }
    QComboBox* modeChoice() const { return mode_; }
    QPushButton* moreButton() const { return more_; }
    // Writes the whole history (every attempt, oldest first) as CSV; false with the reason.
    bool exportCsv(const QString& path, QString* error = nullptr) const;
    // Opens an attempt's report.
    void openAttempt(qint64 id);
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
    void showMore();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showAttempts(const QList<storage::Attempt>& attempts);
    void applyFilter();
    void filterChosen();
    void fillBoards();
    void addRows(int count);
    QWidget* makeFilters(QWidget* parent);
    QWidget* makeRow(const storage::Attempt& attempt, QWidget* parent) const;

    shell::ScreenContext context_;
    Confirm confirm_;
    State state_ = State::Loading;
    QList<storage::Attempt> attempts_;
    QList<storage::Attempt> all_;
    std::vector<int> matching_;
    HistoryFilter filter_;
    QWidget* filters_ = nullptr;
    QComboBox* kind_ = nullptr;
    QComboBox* language_ = nullptr;
    QComboBox* board_ = nullptr;
    QComboBox* mode_ = nullptr;
    QPushButton* more_ = nullptr;
    QPushButton* export_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* keptAside_ = nullptr;
    QWidget* rows_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    bool clearing_ = false;
};

} // namespace lekhora::typing::ui
