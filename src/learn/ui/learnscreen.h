#pragma once

#include "keyboard/keyboardlayout.h"
#include "learn/learnsession.h"
#include "shell/ui/screencontext.h"
#include "storage/typingpreferences.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace lekhora::keyboard::ui {
class KeyboardView;
class KeySoundPlayer;
class TypingBox;
} // namespace lekhora::keyboard::ui

namespace lekhora::widgets {
class TypingSettingsCard;
}

namespace lekhora::learn::ui {

using keyboard::ui::KeyboardView;
using keyboard::ui::KeySoundPlayer;
using keyboard::ui::TypingBox;
using widgets::TypingSettingsCard;

using keyboard::KeyboardRows;

class CompletedCard;
class LiveFiguresCard;
class PassageView;
class RestartCard;
class StepTabs;

// "/learn/:language": one course worked through step by step. Steps 2 to 4 show the current item
// with Prev/Next, a progress bar, the marked text, the typing box and (when chosen) the on-screen
// keyboard; the side column shows the live figures, the completion card, "Restart this one" and
// the settings. Only the three item indexes are stored; everything typed is dropped on leaving.
class LearnScreen : public QWidget {
    Q_OBJECT
public:
    LearnScreen(const shell::ScreenContext& context, const QString& course, QWidget* parent = nullptr);
    ~LearnScreen() override;

    // Tests replace the wall clock (milliseconds since the epoch).
    void setClock(std::function<qint64()> now);
    // Refreshes the current moment as the one-second tick does.
    void tick();

    const LearnSession& session() const { return session_; }
    const storage::TypingPreferences& preferences() const { return preferences_; }

    StepTabs* stepTabs() const { return tabs_; }
    QPushButton* previousButton() const { return previous_; }
    QPushButton* nextButton() const { return next_; }
    QLabel* itemTitleLabel() const { return itemTitle_; }
    QLabel* positionLabel() const { return position_; }
    QProgressBar* progressBar() const { return progress_; }
    PassageView* passageView() const { return passage_; }
    TypingBox* typingBox() const { return typingBox_; }
    KeyboardView* keyboardView() const { return keyboard_; }
    LiveFiguresCard* figuresCard() const { return figures_; }
    CompletedCard* completedCard() const { return completed_; }
    RestartCard* restartCard() const { return restart_; }
    TypingSettingsCard* settingsCard() const { return settings_; }
    QPushButton* startLearningButton() const { return startLearning_; }

    void chooseStep(LearnStep step);
    void moveItem(int delta);
    void restartItem();

private:
    QWidget* buildInstructions();
    QWidget* buildPractice();
    QWidget* buildSideColumn();
    void installShortcuts();

    void onTyped(const QString& previous, const QString& current);
    void onPreferencesChanged(const storage::TypingPreferences& preferences);
    void storeProgress();
    void applyPreferences();
    void showStep();
    void showTyping();
    void showFigures();

    shell::ScreenContext context_;
    QString course_;
    LearnSession session_;
    storage::TypingPreferences preferences_;
    QStringList fontStack_;
    const KeyboardRows* keyboardRows_ = nullptr;
    KeySoundPlayer* sounds_ = nullptr;

    std::function<qint64()> now_;
    qint64 currentMs_ = 0;
    QTimer clock_;

    QScrollArea* scroll_ = nullptr;
    StepTabs* tabs_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QWidget* instructions_ = nullptr;
    QWidget* practice_ = nullptr;
    QWidget* empty_ = nullptr;
    QPushButton* startLearning_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QLabel* itemTitle_ = nullptr;
    QLabel* position_ = nullptr;
    QProgressBar* progress_ = nullptr;
    PassageView* passage_ = nullptr;
    TypingBox* typingBox_ = nullptr;
    QLabel* altHint_ = nullptr; // "Alt+0216" when the next sign is typed with an Alt code
    KeyboardView* keyboard_ = nullptr;
    LiveFiguresCard* figures_ = nullptr;
    CompletedCard* completed_ = nullptr;
    RestartCard* restart_ = nullptr;
    TypingSettingsCard* settings_ = nullptr;
};

// The screen for an address, or nullptr after sending an unknown course back to "/learn".
QWidget* makeLearnScreen(const shell::ScreenContext& context);

} // namespace lekhora::learn::ui
