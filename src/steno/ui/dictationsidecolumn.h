#pragma once

// The side column of the dictation screen: one card by phase — the dictation voice (playback
// speed, the record panel's button) in the intro; play, stop and ready while listening; the
// clock, live speed, full screen and submit while transcribing — above the typing settings
// card. The column shows what the session says; the screen wires its buttons.

#include "steno/dictationsession.h"
#include "storage/typingpreferences.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QStackedWidget;

namespace lekhora::widgets {
class TypingSettingsCard;
}

namespace lekhora::steno::ui {

class DictationSideColumn : public QWidget {
    Q_OBJECT
public:
    DictationSideColumn(const storage::TypingPreferences& preferences, QWidget* parent = nullptr);

    // Shows the card of the phase (none while counting down).
    void showPhase(DictationPhase phase);
    // Brings every card up to date.
    void refresh(const DictationSession& session, bool recorderShown, bool fullScreen);

    // The speed the slider stands at.
    static double speedForSliderValue(int value);

    // The dictation speed in words a minute and the voice of the language (with "Test voice").
    QComboBox* wpmChoice() const { return wpmChoice_; }
    QComboBox* voiceChoice() const { return voiceChoice_; }
    QPushButton* testVoiceButton() const { return testVoice_; }
    // Fills the voice list (labels and the index chosen); hidden when empty.
    void setVoices(const QStringList& labels, int chosen);
    QString paceText() const;

    QSlider* speedSlider() const { return speed_; }
    QString speedText() const;
    QPushButton* recordToggle() const { return recordToggle_; }
    QPushButton* playButton() const { return play_; }
    QPushButton* stopButton() const { return stop_; }
    QPushButton* readyButton() const { return ready_; }
    QString timeLeftText() const;
    QString wpmText() const;
    QPushButton* fullScreenButton() const { return fullScreen_; }
    QPushButton* submitButton() const { return submit_; }
    widgets::TypingSettingsCard* settingsCard() const { return settings_; }

private:
    QWidget* buildVoiceCard();
    QWidget* buildPlayCard();
    QWidget* buildClockCard();

    QStackedWidget* cards_ = nullptr;
    QComboBox* wpmChoice_ = nullptr;
    QComboBox* voiceChoice_ = nullptr;
    QLabel* voiceName_ = nullptr;
    QPushButton* testVoice_ = nullptr;
    QLabel* pace_ = nullptr;
    QLabel* livePace_ = nullptr;
    QLabel* speedName_ = nullptr;
    QLabel* speedValue_ = nullptr;
    QSlider* speed_ = nullptr;
    QPushButton* recordToggle_ = nullptr;
    QPushButton* play_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* ready_ = nullptr;
    QLabel* timeLeft_ = nullptr;
    QLabel* wpm_ = nullptr;
    QPushButton* fullScreen_ = nullptr;
    QPushButton* submit_ = nullptr;
    widgets::TypingSettingsCard* settings_ = nullptr;
};

} // namespace lekhora::steno::ui
