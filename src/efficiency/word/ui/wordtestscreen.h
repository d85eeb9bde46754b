#pragma once

// The timed word-processor test at "/efficiency/word2013/:slug": the start screen (instructions,
// test time, Start and Resume), the full-window test (header bar with the countdown and Submit, the
// editor with the questions above the page), the leave dialog, submission and the result screen.

#include "efficiency/papers/paper.h"
#include "efficiency/word/editormodel.h"
#include "efficiency/word/wordtestflow.h"
#include "shell/ui/screencontext.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace lekhora::word {

class WordEditor;

class WordTestScreen : public QWidget {
    Q_OBJECT

public:
    WordTestScreen(const shell::ScreenContext& context, const efficiency::Paper& paper, QWidget* parent = nullptr);
    ~WordTestScreen() override;

    QString phase() const { return phase_; }
    WordEditor* editor() const { return editor_; }
    QLabel* countdown() const { return countdown_; }
    int chosenDuration() const { return duration_; }
    void chooseDuration(int seconds);

    void start();
    void resume();
    // Leaves the test after the dialog ("Leave test"), or asks first.
    void requestLeave();
    void leave();
    const std::optional<WordSubmission>& result() const { return result_; }

    // Milliseconds since the epoch; tests move it.
    std::function<qint64()> wallClock;

private:
    void showIntro();
    void showExam(const Json& document, qint64 deadline, int duration);
    void showResult();
    void tick();
    void setHeaderHidden(bool hidden);
    ActionOutcome storeDraft(const Json& document);
    ActionOutcome submitDocument(const Json& document);

    shell::ScreenContext context_;
    efficiency::Paper paper_;
    QString phase_ = QStringLiteral("intro");
    QStackedWidget* stack_ = nullptr;
    QPointer<QWidget> page_;
    QPointer<QWidget> hiddenHeader_;
    WordEditor* editor_ = nullptr;
    QLabel* countdown_ = nullptr;
    QPushButton* fullScreen_ = nullptr;
    int duration_ = 600;
    int examDuration_ = 600;
    qint64 deadline_ = 0;
    int remainingAtStart_ = 0;
    QElapsedTimer steady_;
    QTimer clock_;
    std::optional<WordSubmission> result_;
};

} // namespace lekhora::word
