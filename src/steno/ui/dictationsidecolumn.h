#pragma once

// The side column of the dictation screen: one card by phase — the dictation voice (playback
// speed, the record panel's button) in the intro; play, stop and ready while listening; the
// clock, live speed, full screen and submit while transcribing — above the typing settings
// card. The column shows what the session says; the screen wires its buttons.

#include "steno/dictationsession.h"
#include "storage/typingpreferences.h"

#include <QWidget>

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
