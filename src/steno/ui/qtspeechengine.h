#pragma once

// The computer's speech voices through Qt's speech synthesis.
//
// Some speech engines take seconds to start (the speech-dispatcher engine starts its daemon in
// its constructor) and one never reports the end of an utterance when there is no sound server.
// So the engines are created on a thread of their own the first time the voices are asked for,
// every call to them is posted to that thread, and each utterance has a watchdog: when the
// engine has not reported its end well after the text should have been spoken, the utterance
// is cancelled and reported as ended.
//
// Voices are gathered from every installed engine, the default engine first, locale by locale,
// for the two dictation languages (English and Hindi); a voice's language tag is its locale's
// BCP 47 name ("hi", "en-GB").

#include "steno/speechengine.h"

#include <QList>
#include <QMutex>
#include <QTimer>

#include <memory>

class QThread;

namespace lekhora::steno::ui {

class SpeechWorker;

class QtSpeechEngine : public SpeechEngine {
    Q_OBJECT
public:
    explicit QtSpeechEngine(QObject* parent = nullptr);
    ~QtSpeechEngine() override;

    // True when at least one speech engine is installed.
    static bool anyEngineInstalled();
    // Qt's rate (−1 … 1) for a speed factor, calibrated on the eSpeak NG voices of
    // speech-dispatcher (rate 0 = 170 words a minute, −1 = 80, +1 = 390), so that the factor
    // scales the normal pace.
    static double qtRateFor(double factor);
    // How long an utterance may take before the watchdog gives up on it.
    static int watchdogMs(const QString& text, double factor);

    // Starts the engines (once); the voices follow with `voicesChanged`.
    void startEngines();

    QList<SpeechVoice> voices() const override;
    bool voicesSettled() const override { return settled_; }
    void speak(const QString& text, const SpeechVoice& voice, double rate) override;
    void cancel() override;
    bool speaking() const override { return current_ != 0; }

private:
    friend class SpeechWorker;

    void onVoices(const QList<SpeechVoice>& voices);
    void onUtteranceEnded(quint64 utterance);

    // What the speech thread may reach of this object, for as long as it lives.
    struct Link {
        QMutex mutex;
        QtSpeechEngine* engine = nullptr;
    };

    std::shared_ptr<Link> link_;
    QThread* thread_ = nullptr;
    SpeechWorker* worker_ = nullptr;
    QList<SpeechVoice> voices_;
    bool settled_ = false;
    quint64 next_ = 0;
    quint64 current_ = 0;  // the utterance being spoken, 0 for none
    QTimer watchdog_;
};

} // namespace lekhora::steno::ui
