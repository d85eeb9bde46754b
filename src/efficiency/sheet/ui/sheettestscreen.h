#pragma once

#include "efficiency/papers/paper.h"
#include "efficiency/sheet/sheetsubmission.h"
#include "shell/ui/screencontext.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QButtonGroup;
class QLabel;
class QPushButton;
class QStackedLayout;

namespace lekhora::shell {
class ScreenRegistry;
}

namespace lekhora::sheet::ui {

class SheetEditorFrame;

// "/efficiency/excel/:slug": a spreadsheet paper's start screen with the choice of test time, the
// timed test in the grid editor (covering the whole window, with the countdown and the paper's
// questions above the sheet), the draft that lets a test be resumed, marking on submission, the
// result and the attempt record.
class SheetTestScreen : public QWidget {
    Q_OBJECT
public:
    enum class Phase { Intro, Exam, Result };

    SheetTestScreen(const shell::ScreenContext& context, const efficiency::Paper& paper, QWidget* parent = nullptr,
                    std::function<qint64()> clock = {});
    ~SheetTestScreen() override;

    Phase phase() const { return phase_; }
    int chosenDuration() const { return duration_; }
    void chooseDuration(int seconds);
    bool canResume() const;
    void start();
    void resume();
    // The exam view (null outside the exam) and its editor frame.
    QWidget* examView() const { return exam_; }
    SheetEditorFrame* editorFrame() const { return frame_; }
    QString countdownText() const;
    // The leave dialog's two answers.
    void askLeave();
    void leave();
    const std::optional<SheetSubmission>& result() const { return result_; }
    // Fires the countdown check at once (the timer does it twice a second).
    void checkTime();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildIntro();
    void buildResult();
    void enterExam(const SheetDocument& document, qint64 endsAt);
    void closeExam();
    void showResult();
    void updateFullScreenButton();
    qint64 now() const { return clock_(); }

    shell::ScreenContext context_;
    efficiency::Paper paper_;
    std::function<qint64()> clock_;
    QStackedLayout* stack_ = nullptr;
    QWidget* intro_ = nullptr;
    QWidget* resultPage_ = nullptr;
    QPushButton* resumeButton_ = nullptr;
    QButtonGroup* durations_ = nullptr;
    Phase phase_ = Phase::Intro;
    int duration_ = 600;
    int examDuration_ = 600;
    qint64 endsAt_ = 0;
    bool timeUpFired_ = false;
    QPointer<QWidget> exam_;
    SheetEditorFrame* frame_ = nullptr;
    QLabel* countdown_ = nullptr;
    QPushButton* fullScreen_ = nullptr;
    bool fullScreenByUs_ = false;
    QTimer timer_;
    std::optional<SheetSubmission> result_;
};

// Registers "/efficiency/excel/:slug".
void registerScreens(shell::ScreenRegistry& registry);

} // namespace lekhora::sheet::ui
