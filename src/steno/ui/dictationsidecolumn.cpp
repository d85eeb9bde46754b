/*
 * Builds the dictation screen's fixed-width side column: a stack of four cards indexed by the Card
 * enum, above a typing settings card. showPhase picks the card for a phase and refits the stack to
 * it. refresh reads a DictationSession to fill the WPM list, show or hide controls, set texts and
 * move the speed slider. Each programmatic change to a combo box or the slider is made under a
 * QSignalBlocker, so the screen's handlers only see changes the user makes. Slider positions are
 * ticks of 1/20 of a unit, converted by sliderValueFor and speedForSliderValue.
 */
#include "steno/ui/dictationsidecolumn.h"

#include "widgets/sidecard.h"
#include "widgets/typingsettingscard.h"
#include "shell/section.h"
#include "shell/ui/theme.h"
#include "steno/ui/dictationwidgets.h"

#include "steno/dictationplan.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace lekhora::steno::ui {

namespace {

// The whole column is pinned to this width, so the cards and the settings card lay out inside it.
constexpr int kWidth = 236;
// A speed maps to speed × 20 ticks and back: 0.85 ↔ 17, 1.0 ↔ 20.
constexpr int kSpeedTicksPerUnit = 20;  // slider steps of 0.05

// The values double as page indexes in cards_, because the constructor inserts the cards in this
// same order. NoCard is an empty page, so phases without a card keep the same index scheme.
enum Card { VoiceCard, PlayCard, NoCard, ClockCard };

// Rounds to the nearest tick rather than truncating, so a product a hair below a whole number,
// such as 0.85 × 20, still lands on 17 and not 16.
int sliderValueFor(double speed)
{
    return int(std::lround(speed * kSpeedTicksPerUnit));
}

// Gives every card the same 14/12 margins; only the spacing between rows differs by card.
QVBoxLayout* cardLayout(QWidget* card, int spacing)
{
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

DictationSideColumn::DictationSideColumn(const storage::TypingPreferences& preferences, QWidget* parent)
    : QWidget(parent)
{
    setFixedWidth(kWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // cards_ must exist before the build functions run, because each card is created with cards_
    // as its parent.
    cards_ = new QStackedWidget(this);
    cards_->insertWidget(VoiceCard, buildVoiceCard());
    cards_->insertWidget(PlayCard, buildPlayCard());
    // A bare widget shown during countdown, reading and finished, so the column shows only the
    // settings card then.
    cards_->insertWidget(NoCard, new QWidget(cards_));
    cards_->insertWidget(ClockCard, buildClockCard());
    column->addWidget(cards_);

    widgets::TypingSettingsCard::Options options;
    options.showAutoScroll = false;
    options.showErrorSound = false;
    options.showKeyboard = false;
    settings_ = new widgets::TypingSettingsCard(preferences, options, this);
    column->addWidget(settings_);
    // The stretch keeps the cards and settings at the top when the column is taller than they are.
    column->addStretch(1);
    // Also runs fitToCurrentPage, so the initial column height follows the voice card rather than
    // the tallest card.
    showPhase(DictationPhase::Intro);
}

// The inverse of sliderValueFor: 26 ticks → 1.3, 10 → 0.5.
double DictationSideColumn::speedForSliderValue(int value)
{
    return double(value) / kSpeedTicksPerUnit;
}

QWidget* DictationSideColumn::buildVoiceCard()
{
    QFrame* voice = makeDictationCard(QStringLiteral("voiceCard"), cards_);
    QVBoxLayout* layout = cardLayout(voice, 8);
    layout->addWidget(widgets::makeCardTitle(QStringLiteral("Dictation voice"), voice));
    layout->addWidget(makeDictationLabel(QStringLiteral("Dictation speed (WPM)"), QStringLiteral("wpmName"), voice));
    wpmChoice_ = new QComboBox(voice);
    wpmChoice_->setObjectName(QStringLiteral("wpmChoice"));
    wpmChoice_->setAccessibleName(QStringLiteral("Dictation speed in words per minute"));
    wpmChoice_->setToolTip(QStringLiteral("How many words a minute the passage is dictated at"));
    wpmChoice_->setFocusPolicy(Qt::StrongFocus);  // the wheel does not change it while scrolling by
    layout->addWidget(wpmChoice_);
    pace_ = makeDictationLabel(QString(), QStringLiteral("paceLine"), voice);
    pace_->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(shell::theme::kMuted)));
    layout->addWidget(pace_);
    voiceName_ = makeDictationLabel(QStringLiteral("Voice"), QStringLiteral("voiceName"), voice);
    layout->addWidget(voiceName_);
    voiceChoice_ = new QComboBox(voice);
    voiceChoice_->setObjectName(QStringLiteral("voiceChoice"));
    voiceChoice_->setAccessibleName(QStringLiteral("Voice"));
    voiceChoice_->setToolTip(QStringLiteral("The computer voice that reads the passage (remembered for the language)"));
    voiceChoice_->setFocusPolicy(Qt::StrongFocus);
    // Sizes the combo by 12 characters rather than by its longest voice name, so a long name
    // cannot push it past the fixed column width.
    voiceChoice_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    voiceChoice_->setMinimumContentsLength(12);
    layout->addWidget(voiceChoice_);
    testVoice_ = makeOutlinedButton(QStringLiteral("Test voice"), voice);
    testVoice_->setObjectName(QStringLiteral("testVoice"));
    testVoice_->setToolTip(QStringLiteral("Hear a short sentence in the chosen voice at the chosen speed"));
    layout->addWidget(testVoice_, 0, Qt::AlignLeft);
    // Starts with no voices and nothing chosen, which hides the voice label, list and test button
    // until setVoices is given labels.
    setVoices({}, -1);
    auto* speedRow = new QHBoxLayout;
    QLabel* speedName = makeDictationLabel(QStringLiteral("Playback speed"), QStringLiteral("speedName"), voice);
    speedName_ = speedName;
    speedName->setWordWrap(false);  // a wrapping label makes the card taller than its lines
    speedRow->addWidget(speedName, 1);
    speedValue_ = makeDictationLabel(QString(), QStringLiteral("speedValue"), voice);
    speedValue_->setWordWrap(false);
    QFont vf = speedValue_->font();
    vf.setBold(true);
    speedValue_->setFont(vf);
    speedRow->addWidget(speedValue_);
    layout->addLayout(speedRow);
    speed_ = new QSlider(Qt::Horizontal, voice);
    speed_->setObjectName(QStringLiteral("speedSlider"));
    speed_->setRange(sliderValueFor(DictationSession::kMinSpeed), sliderValueFor(DictationSession::kMaxSpeed));
    // One arrow step moves 0.05; a page step moves 0.10.
    speed_->setSingleStep(1);
    speed_->setPageStep(2);
    speed_->setValue(sliderValueFor(DictationSession::kDefaultSpeed));
    speed_->setToolTip(QStringLiteral("How fast the recording plays or the voice reads (0.50x to 1.30x)"));
    speed_->setAccessibleName(QStringLiteral("Playback speed"));
    layout->addWidget(speed_);
    // Left without text here; refresh sets it to hide, re-record or record depending on the panel
    // and the session.
    recordToggle_ = shell::theme::makeLinkButton(QString(), shell::Section::Steno, voice);
    recordToggle_->setObjectName(QStringLiteral("recordToggle"));
    recordToggle_->setToolTip(QStringLiteral("Record your own reading of the passage as this test's dictation"));
    layout->addWidget(recordToggle_, 0, Qt::AlignLeft);
    return voice;
}

QWidget* DictationSideColumn::buildPlayCard()
{
    QFrame* controls = makeDictationCard(QStringLiteral("playCard"), cards_);
    QVBoxLayout* layout = cardLayout(controls, 8);
    // The starting text is replaced on every refresh.
    play_ = shell::theme::makePrimaryButton(QStringLiteral("Playing…"), shell::Section::Steno, controls);
    play_->setObjectName(QStringLiteral("playButton"));
    play_->setToolTip(QStringLiteral("Play the dictation (again)"));
    stop_ = makeOutlinedButton(QStringLiteral("Stop"), controls);
    stop_->setObjectName(QStringLiteral("stopButton"));
    stop_->setToolTip(QStringLiteral("Pause the dictation"));
    ready_ = shell::theme::makePrimaryButton(QStringLiteral("I'm Ready — Start Typing"), shell::Section::Steno, controls);
    ready_->setObjectName(QStringLiteral("readyButton"));
    ready_->setToolTip(QStringLiteral("Stop listening and start the transcription after a 3-second countdown"));
    livePace_ = makeDictationLabel(QString(), QStringLiteral("livePace"), controls);
    livePace_->setStyleSheet(QStringLiteral("font-weight: 600;"));
    // Added before the buttons so the live pace line sits above them.
    layout->addWidget(livePace_);
    layout->addWidget(play_);
    layout->addWidget(stop_);
    layout->addWidget(ready_);
    return controls;
}

QWidget* DictationSideColumn::buildClockCard()
{
    QFrame* clock = makeDictationCard(QStringLiteral("clockCard"), cards_);
    QVBoxLayout* layout = cardLayout(clock, 6);
    layout->addWidget(widgets::makeCardTitle(QStringLiteral("Time left"), clock));
    timeLeft_ = makeDictationFigure(QString(), QStringLiteral("timeLeft"), 1.8, clock);
    layout->addWidget(timeLeft_);
    layout->addWidget(widgets::makeCardTitle(QStringLiteral("WPM"), clock));
    // Shows "0" until the first refresh writes the session's live WPM.
    wpm_ = makeDictationFigure(QStringLiteral("0"), QStringLiteral("wpm"), 1.4, clock);
    layout->addWidget(wpm_);
    fullScreen_ = makeOutlinedButton(QStringLiteral("Full Screen"), clock);
    fullScreen_->setObjectName(QStringLiteral("fullScreenButton"));
    fullScreen_->setToolTip(QStringLiteral("Show the test on the whole screen"));
    submit_ = shell::theme::makePrimaryButton(QStringLiteral("Submit"), shell::Section::Steno, clock);
    submit_->setObjectName(QStringLiteral("submitButton"));
    submit_->setToolTip(QStringLiteral("End the test now and see the result"));
    layout->addWidget(fullScreen_);
    layout->addWidget(submit_);
    return clock;
}

void DictationSideColumn::showPhase(DictationPhase phase)
{
    switch (phase) {
    case DictationPhase::Intro:
        cards_->setCurrentIndex(VoiceCard);
        break;
    case DictationPhase::Dictation:
        cards_->setCurrentIndex(PlayCard);
        break;
    case DictationPhase::Countdown:
    case DictationPhase::Reading:
    case DictationPhase::Finished:
        cards_->setCurrentIndex(NoCard);
        break;
    case DictationPhase::Transcription:
        cards_->setCurrentIndex(ClockCard);
        break;
    }
    // Switching pages alone would leave the stack as tall as its tallest card; this resizes it to
    // the card now shown.
    fitToCurrentPage(cards_);
}

void DictationSideColumn::setVoices(const QStringList& labels, int chosen)
{
    {
        // Blocked so that clearing and refilling the list does not emit index changes the screen
        // would take as a voice choice. A chosen value of -1 leaves nothing selected.
        const QSignalBlocker block(voiceChoice_);
        voiceChoice_->clear();
        voiceChoice_->addItems(labels);
        voiceChoice_->setCurrentIndex(chosen);
    }
    // This visibility holds only until the next refresh, which also hides the voice controls when
    // the session has a recording.
    voiceName_->setVisible(!labels.isEmpty());
    voiceChoice_->setVisible(!labels.isEmpty());
    testVoice_->setVisible(!labels.isEmpty());
}

QString DictationSideColumn::paceText() const
{
    return pace_->text();
}

void DictationSideColumn::refresh(const DictationSession& s, bool recorderShown, bool fullScreen)
{
    // The list is rebuilt only when it is empty or lacks the target WPM. The choices come from the
    // preset's speed requirement rounded to a whole number, so 79.6 becomes 80.
    if (wpmChoice_->count() == 0 || wpmChoice_->findData(s.targetWpm()) < 0) {
        const QSignalBlocker block(wpmChoice_);
        wpmChoice_->clear();
        for (int w : dictationSpeedChoices(int(std::lround(s.preset().speedRequirement))))
            wpmChoice_->addItem(QString::number(w) + QStringLiteral(" WPM"), w);
    }
    // If the target is still missing after a rebuild, findData gives -1 and the combo shows no
    // selection.
    if (const int at = wpmChoice_->findData(s.targetWpm()); at != wpmChoice_->currentIndex()) {
        const QSignalBlocker block(wpmChoice_);
        wpmChoice_->setCurrentIndex(at);
    }
    // The speed slider is the way to set a pace only while nothing can keep the chosen WPM: a
    // recording whose length is not known yet, or a voice without pacing.
    const bool recordingPaced = s.hasAudio() && s.recordingWpm().has_value();
    // The computer voice counts as paced only when there is no recording and the session offers
    // pace text.
    const bool voicePaced = !s.hasAudio() && !s.paceText().isEmpty();
    const bool slider = !recordingPaced && !voicePaced;
    speed_->setVisible(slider);
    speedName_->setVisible(slider);
    speedValue_->setVisible(slider);
    // The voice is chosen only when it is the voice that dictates.
    const bool voices = voiceChoice_->count() > 0 && !s.hasAudio();
    voiceName_->setVisible(voices);
    voiceChoice_->setVisible(voices);
    testVoice_->setVisible(voices);
    // The same pace text goes to the intro card and to the play card, each hidden when the text is
    // empty.
    const QString pace = s.paceText();
    pace_->setText(pace);
    pace_->setVisible(!pace.isEmpty());
    livePace_->setText(pace);
    livePace_->setVisible(!pace.isEmpty());
    speedValue_->setText(s.playbackSpeedText());
    // The slider follows the session's speed; the blocker stops this move from echoing back as a
    // user change.
    const int ticks = sliderValueFor(s.playbackSpeed());
    if (speed_->value() != ticks) {
        const QSignalBlocker block(speed_);
        speed_->setValue(ticks);
    }
    // The hide text wins whenever the panel is shown; otherwise the choice depends on whether a
    // recording exists.
    recordToggle_->setText(recorderShown  ? QStringLiteral("Hide Recording Panel")
                           : s.hasAudio() ? QStringLiteral("Re-record My Own Version")
                                          : QStringLiteral("Record My Own Version"));

    // The button says what pressing it does, or that the dictation is playing.
    play_->setText(s.playing()           ? QStringLiteral("Playing…")
                   : s.finishedPlaying() ? QStringLiteral("Replay")
                                         : QStringLiteral("▶ Play"));
    // Play is disabled while playing and after one full play. The "Played once" text then
    // overrides "Replay", so "Replay" shows only when the audio has finished but playedOnce is
    // false.
    play_->setEnabled(!s.playing() && !s.playedOnce());
    if (s.playedOnce() && !s.playing())
        play_->setText(QStringLiteral("Played once"));
    // Stop appears only during playback, and never when the exam options allow a single play.
    stop_->setVisible(s.playing() && !s.examOptions().playOnce);

    // The clock card's texts are updated on every refresh, even while another card is shown.
    timeLeft_->setText(s.timeLeftText());
    wpm_->setText(QString::number(s.liveWpm()));
    fullScreen_->setText(fullScreen ? QStringLiteral("Exit Full Screen") : QStringLiteral("Full Screen"));
}

QString DictationSideColumn::speedText() const
{
    return speedValue_->text();
}

QString DictationSideColumn::timeLeftText() const
{
    return timeLeft_->text();
}

QString DictationSideColumn::wpmText() const
{
    return wpm_->text();
}

} // namespace lekhora::steno::ui
