#pragma once

#include "print/printrequest.h"
#include "typing/passagechoice.h"
#include "shell/ui/screencontext.h"
#include "storage/fontsizes.h"
#include "storage/typingpreferences.h"
#include "typing/clock.h"
#include "typing/runnersession.h"

#include <QTimer>
#include <QWidget>

#include <functional>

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

namespace lekhora::typing::ui {

class LiveFiguresCard;
class PassageBankLine;
class PassageView;
class PrintoutDialog;
class RunnerSettingsPanel;
class RunnerStartPanel;
class RunnerToolbar;
class TimeLeftCard;

// The typing test screen (/run/:presetId, "?mode=practice" for practice). Before the start it
// shows the test's figures, the input-system chooser and "Start Test →"; while the test runs, the
// toolbar, the passage, the typing box, the on-screen keyboard and the live figures; the typing
// settings panel beside them until the end. On "Submit" or when time runs out the attempt is
// scored once, saved, and the result report takes the screen's place; its "Try Again" comes back
// here. Time is measured on a monotonic clock.
class RunnerScreen : public QWidget {
    Q_OBJECT
public:
    RunnerScreen(const shell::ScreenContext& context, Preset preset, RunMode mode, const Clock& clock = steadyClock(),
                 QWidget* parent = nullptr);
    ~RunnerScreen() override;

    const RunnerSession& session() const { return session_; }
    const storage::TypingPreferences& preferences() const { return preferences_; }
    const storage::FontSizes& fontSizes() const { return sizes_; }

    // The one-second tick: updates the time and figures, and submits when time is up. Run by the
    // screen's timer; tests call it after moving their clock.
    void tick();
    // Scores, saves and shows the report — once per attempt.
    void submit();
    // Back to before the start, keeping the choices and the input system.
    void tryAgain();

    // The bank passage the test shows (nothing: its own passage), for the start panel's line.
    void showBankDraw(const std::optional<BankDraw>& draw);
    const std::optional<BankDraw>& bankDraw() const { return draw_; }
    PassageBankLine* bankLine() const { return bankLine_; }

    // What "⬇ Download Test" does with the page it builds (by default: the save / print menu).
    void setPrintHandler(std::function<void(const print::PrintRequest&)> handler) { printHandler_ = std::move(handler); }
    print::PrintRequest printRequest() const;

    // Parts of the screen, for the application's shortcuts and for tests.
    RunnerStartPanel* startPanel() const { return startPanel_; }
    RunnerToolbar* toolbar() const { return toolbar_; }
    PassageView* passageView() const { return passage_; }
    keyboard::ui::TypingBox* typingBox() const { return typingBox_; }
    RunnerSettingsPanel* settingsPanel() const { return settings_; }
    PrintoutDialog* printoutDialog() const { return printoutDialog_; }
    keyboard::ui::KeyboardView* keyboard() const { return keyboard_; }
    QProgressBar* progressBar() const { return progress_; }
    TimeLeftCard* timeLeftCard() const { return timeLeft_; }
    LiveFiguresCard* figuresCard() const { return figures_; }
    QLabel* printoutLine() const { return printoutLine_; }
    QPushButton* backLink() const { return back_; }
    QScrollArea* mainScroll() const { return mainScroll_; }
    QWidget* reportPage() const { return report_; }
    bool fullScreen() const { return fullScreen_; }
    bool printoutMode() const { return printout_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildHead(QWidget* parent);
    QWidget* buildTestArea(QWidget* parent);
    QWidget* buildSide(QWidget* parent);

    void start();
    void chooseInputSystem(int index);
    void loadFontSizes();
    void storeFontSizes(const storage::FontSizes& sizes);
    void storePreferences(const storage::TypingPreferences& preferences);
    void chooseMinutes(int minutes);
    void chooseBackspace(const QString& mode);
    void chooseWordMethod(const QString& method);
    void toggleUnlock();
    void resetSettings();
    void setFullScreen(bool on);
    void togglePrintout();
    void setPrintout(bool on);
    void toggleHidden();
    void download();
    void afterTyping();
    void showReport(const SubmittedAttempt& submitted);
    void anotherPassage();
    void chooseBank(bool on);
    void usePassages(const Preset& preset, const std::optional<BankDraw>& draw);

    // Brings everything shown in line with the session, preferences and sizes.
    void refresh();
    void refreshFigures();
    void refreshFonts();
    void refreshPassageLook();
    void focusTypingBox(int delayMs);

    shell::ScreenContext context_;
    RunnerSession session_;
    const Clock* clock_;
    storage::TypingPreferences preferences_;
    storage::FontSizes sizes_;
    keyboard::ui::KeySoundPlayer* sounds_ = nullptr;
    std::function<void(const print::PrintRequest&)> printHandler_;
    TypingOutcome lastOutcome_;
    bool fullScreen_ = false;
    bool printout_ = false;
    bool hidden_ = false;

    QTimer tick_;
    QStackedWidget* pages_ = nullptr;
    QWidget* testPage_ = nullptr;
    QWidget* report_ = nullptr;
    QScrollArea* mainScroll_ = nullptr;
    QScrollArea* sideScroll_ = nullptr;
    QPushButton* back_ = nullptr;
    QStackedWidget* body_ = nullptr;
    RunnerStartPanel* startPanel_ = nullptr;
    PassageBankLine* bankLine_ = nullptr;
    std::optional<BankDraw> draw_;
    QWidget* testArea_ = nullptr;
    QProgressBar* progress_ = nullptr;
    RunnerToolbar* toolbar_ = nullptr;
    QWidget* passageFrame_ = nullptr;
    PassageView* passage_ = nullptr;
    QLabel* printoutLine_ = nullptr;
    keyboard::ui::TypingBox* typingBox_ = nullptr;
    keyboard::ui::KeyboardView* keyboard_ = nullptr;
    TimeLeftCard* timeLeft_ = nullptr;
    LiveFiguresCard* figures_ = nullptr;
    RunnerSettingsPanel* settings_ = nullptr;
    PrintoutDialog* printoutDialog_ = nullptr;
};

// The screen of an address /run/:presetId; an unknown test goes on to the home screen.
QWidget* makeRunnerScreen(const shell::ScreenContext& context);

} // namespace lekhora::typing::ui
