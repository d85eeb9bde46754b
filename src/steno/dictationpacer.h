#pragma once

// Speaks a dictation plan phrase by phrase through a speech engine, keeping to the plan's words
// a minute against a monotonic clock. After every phrase it measures how long the voice took,
// learns the voice's real speed (letters a second at rate 1, over everything spoken so far) and
// fits the rate of the next phrases and the pause before the next one to the time that is left,
// so that the last word ends when words ÷ WPM minutes have passed.
//
// The pauses are timed by a Ticker used as a one-shot timer; tests drive the clock, the ticker
// and a speech engine that speaks at a known speed.

#include "steno/dictationplan.h"
#include "steno/speechengine.h"
#include "steno/ticker.h"
#include "typing/clock.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace lekhora::steno {

class DictationPacer : public QObject {
    Q_OBJECT
public:
    // `timer` must be given; `speech` may disappear (the dictation then ends).
    DictationPacer(DictationPlan plan, SpeechEngine* speech, SpeechVoice voice, const typing::Clock& clock,
                   std::unique_ptr<Ticker> timer, VoicePace pace = {}, QObject* parent = nullptr);
    ~DictationPacer() override;

    const DictationPlan& plan() const { return plan_; }
    // A new plan (and voice) for the next start; cancels a running dictation.
    void setPlan(DictationPlan plan, SpeechVoice voice);
    // Starts from the first phrase (again, when it ran before).
    void start();
    // Stops the speech and the pause; nothing more is said.
    void cancel();
    bool running() const { return running_; }

    // The phrase being spoken or waited after, -1 before the start.
    int phraseIndex() const { return index_; }
    int wordsSpoken() const { return wordsSpoken_; }
    // Seconds since the start (frozen at the end).
    double elapsedSeconds() const;
    // Words spoken so far over the time they took; 0 before the first phrase has been said.
    double actualWpm() const;
    // The voice speed learnt so far.
    const VoicePace& pace() const { return pace_; }
    // The rate the last phrase was spoken at.
    double lastRate() const { return lastRate_; }

Q_SIGNALS:
    void progressed();
    // The last phrase has been spoken.
    void finished();

private:
    void speakNext();
    void onSpoken();
    void onPauseOver();
    double secondsSinceStart() const;

    DictationPlan plan_;
    QPointer<SpeechEngine> speech_;
    SpeechVoice voice_;
    const typing::Clock& clock_;
    std::unique_ptr<Ticker> timer_;
    VoicePace prior_;
    VoicePace pace_;

    bool running_ = false;
    bool speaking_ = false;
    int index_ = -1;
    int wordsSpoken_ = 0;
    qint64 startMs_ = 0;
    qint64 phraseStartMs_ = 0;
    qint64 endMs_ = -1;
    double lastRate_ = 1;
    double lettersMeasured_ = 0;
    double rateSecondsMeasured_ = 0;  // Σ seconds × rate of the measured phrases
    double lastSpokenEnd_ = 0;        // seconds since start when the last phrase ended
};

} // namespace lekhora::steno
