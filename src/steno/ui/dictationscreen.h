#pragma once

// The dictation screen (/dictation/:presetId), the "Listen & Type" form of a stenography test:
// the passage is heard — a stored recording, or the computer's voice — without being shown,
// then after a three-second countdown the student types it from memory against the clock. The
// transcription is scored like a typing test, saved as an attempt with " (Dictation)" after the
// title, and shown in the result report. The intro also lets the student record his or her own
// reading of the passage and keep it as this test's dictation.

#include "shell/ui/screencontext.h"
#include "steno/dictationsession.h"
#include "storage/typingpreferences.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;
class QStackedWidget;
class QVBoxLayout;

namespace lekhora::keyboard::ui {
class TypingBox;
}

namespace lekhora::widgets {
class TypingSettingsCard;
} // namespace lekhora::widgets

namespace lekhora::typing::ui {
class ResultReport;
}

namespace lekhora::steno {
class DictationPlatform;
class RecordingTake;
} // namespace lekhora::steno

namespace lekhora::steno::ui {

class DictationSideColumn;
class RecordPanel;

class DictationScreen : public QWidget {
    Q_OBJECT
public:
    // The screen for the address; an unknown id or a Preset without an input system goes on to
    // the home screen (replacing the address) and gives nullptr.
    static QWidget* create(const shell::ScreenContext& context);

    DictationScreen(const shell::ScreenContext& context, const typing::Preset& preset, QWidget* parent = nullptr);
    ~DictationScreen() override;

    DictationSession& session() { return *session_; }
    const DictationSession& session() const { return *session_; }

    // Parts of the screen, for tests.
    QString title() const;
    QStringList statusLines() const;
    QStringList figures() const;  // "Dictation speed: 80 WPM", …
    QPushButton* startButton() const { return start_; }
    QSlider* speedSlider() const;
    QString speedText() const;
    QPushButton* recordToggle() const;
    RecordPanel* recordPanel() const { return recordPanel_; }
    QPushButton* playButton() const;
    QPushButton* stopButton() const;
    QPushButton* readyButton() const;
    QString playStatus() const;
    QString countdownText() const;
    QString examLine() const;
    QString readingText() const;
    QPushButton* endReadingButton() const { return endReading_; }
    QComboBox* wpmChoice() const;
    QComboBox* voiceChoice() const;
    QPushButton* testVoiceButton() const;
    QString paceText() const;
    keyboard::ui::TypingBox* typingBox() const { return typingBox_; }
    QString timeLeftText() const;
    QString wpmText() const;
    QPushButton* fullScreenButton() const;
    QPushButton* submitButton() const;
    widgets::TypingSettingsCard* settingsCard() const;
    typing::ui::ResultReport* report() const { return report_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildTestPage();
    QWidget* buildIntroPage(QWidget* parent);
    QWidget* buildDictationPage(QWidget* parent);
    QWidget* buildCountdownPage(QWidget* parent);
    QWidget* buildTranscriptionPage(QWidget* parent);
    QWidget* buildReadingPage(QWidget* parent);
    void applyExamOptions();
    void showVoices(const QList<SpeechVoice>& all);
    void chooseVoice(int index);
    void testVoice();
    void wireSideColumn();

    void loadAudio();
    void loadRecording();
    void checkVoice();
    void saveTake(const QByteArray& audio, const QString& mimeType);
    void setRecorderShown(bool shown);
    void toggleFullScreen();

    void onPhaseChanged(DictationPhase phase);
    void onSubmitted(const storage::Attempt& attempt);
    void onTyped();
    void onPreferencesChanged(const storage::TypingPreferences& preferences);
    void applyPreferences();
    void refresh();
    void showReport();
    void tryAgain();

    shell::ScreenContext context_;
    std::unique_ptr<DictationPlatform> ownPlatform_;  // when the services have none
    DictationPlatform* platform_ = nullptr;
    std::unique_ptr<DictationSession> session_;
    std::unique_ptr<RecordingTake> take_;
    storage::TypingPreferences preferences_;
    bool recorderShown_ = false;
    bool pendingClick_ = false;
    bool askedFullScreen_ = false;
    QWidget* watchedWindow_ = nullptr;

    QStackedWidget* pages_ = nullptr;
    QWidget* testPage_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QPushButton* back_ = nullptr;
    QLabel* title_ = nullptr;
    QStackedWidget* main_ = nullptr;
    DictationSideColumn* side_ = nullptr;

    QList<QLabel*> figureValues_;
    QVBoxLayout* statusLayout_ = nullptr;
    QPushButton* start_ = nullptr;
    QVBoxLayout* recordSlot_ = nullptr;
    RecordPanel* recordPanel_ = nullptr;

    QLabel* playStatus_ = nullptr;
    QLabel* examLine_ = nullptr;
    QLabel* readingClock_ = nullptr;
    QPushButton* endReading_ = nullptr;
    QList<SpeechVoice> voiceList_;
    QLabel* countdown_ = nullptr;
    keyboard::ui::TypingBox* typingBox_ = nullptr;


    typing::ui::ResultReport* report_ = nullptr;
};

} // namespace lekhora::steno::ui
