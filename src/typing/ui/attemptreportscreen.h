#pragma once

// "/results/ID": a saved attempt opened again. An attempt kept with its details shows its full
// report — every view, the word-by-word analysis, printing — made again from what was kept;
// an older one shows the figures of its row and a line saying its details were not kept.

#include "shell/ui/screencontext.h"
#include "storage/attempt.h"

#include <QWidget>

#include <optional>

class QLabel;
class QSpacerItem;
class QVBoxLayout;

namespace lekhora::typing::ui {

class ResultReport;

class AttemptReportScreen : public QWidget {
    Q_OBJECT
public:
    enum class State { Loading, Report, FiguresOnly, NotFound };

    AttemptReportScreen(const shell::ScreenContext& context, qint64 attemptId, QWidget* parent = nullptr);

    State state() const { return state_; }
    const std::optional<storage::Attempt>& attempt() const { return attempt_; }
    // The full report; nullptr until loaded or for an attempt without details.
    ResultReport* report() const { return report_; }
    QString noteText() const;

private:
    void present(const std::optional<storage::Attempt>& attempt);
    void showFigures(const storage::Attempt& attempt, const QString& note);
    void tryAgain();
    void dropStretch();

    shell::ScreenContext context_;
    qint64 attemptId_ = 0;
    State state_ = State::Loading;
    std::optional<storage::Attempt> attempt_;
    QVBoxLayout* layout_ = nullptr;
    QLabel* status_ = nullptr;
    QSpacerItem* stretch_ = nullptr;
    QLabel* note_ = nullptr;
    ResultReport* report_ = nullptr;
};

QWidget* makeAttemptReportScreen(const shell::ScreenContext& context);

} // namespace lekhora::typing::ui
