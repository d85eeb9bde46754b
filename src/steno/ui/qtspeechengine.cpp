/*
 * Runs Qt speech synthesis on a thread of its own: `QtSpeechEngine` posts every call to a
 * `SpeechWorker` living on the "speech" thread, and the worker posts results back through a shared
 * `Link`, guarded by a mutex, that the destructor clears. Each utterance gets a rising number; the
 * worker reports ends by number, and the engine acts only on the one in `current_`, so ends of
 * cancelled or replaced utterances are dropped. A single-shot watchdog gives up on an utterance
 * that never reports its end and emits `finished` anyway. The voice list arrives once, when
 * `initialise` posts it to `onVoices`.
 */
#include "steno/ui/qtspeechengine.h"

#include "host/diagnosticlog.h"

#include <QLocale>
#include <QMutexLocker>
#include <QPointer>
#include <QRegularExpression>
#include <QTextToSpeech>
#include <QThread>
#include <QVoice>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace lekhora::steno::ui {

// Lives on the speech thread and owns the engines there.
class SpeechWorker : public QObject {
public:
    using Post = std::function<void(std::function<void(QtSpeechEngine&)>)>;

    // `post_` is the worker's only route back to the engine and drops calls once the engine is
    // gone.
    explicit SpeechWorker(Post post) : post_(std::move(post)) {}

    // Creates one QTextToSpeech per installed engine, kept for the thread's life, and lists voices
    // only for English and Hindi locales. The list is posted in one call even when it is empty, so
    // the engine still settles. A gender other than male or female becomes an empty string.
    void initialise()
    {
        QList<SpeechVoice> found;
        QStringList names = QTextToSpeech::availableEngines();
        for (const QString& name : std::as_const(names)) {
            auto tts = std::make_unique<QTextToSpeech>(name);
            if (tts->state() == QTextToSpeech::Error)
                host::logDiagnostic(QStringLiteral("Speech engine trouble"), name + QStringLiteral(": ") + tts->errorString());
            const QLocale original = tts->locale();
            for (const QLocale& locale : tts->availableLocales()) {
                // Dictations are English or Hindi; listing every language's voices takes an
                // engine with a hundred languages several seconds.
                if (locale.language() != QLocale::English && locale.language() != QLocale::Hindi)
                    continue;
                tts->setLocale(locale);
                for (const QVoice& v : tts->availableVoices())
                    found.append({v.name(), locale.bcp47Name(), name,
                                  v.gender() == QVoice::Male     ? QStringLiteral("male")
                                  : v.gender() == QVoice::Female ? QStringLiteral("female")
                                                                 : QString()});
            }
            // Listing voices switched the engine's locale; the one it started with is put back.
            tts->setLocale(original);
            QObject::connect(tts.get(), &QTextToSpeech::stateChanged, this,
                             [this](QTextToSpeech::State state) { onState(state); });
            engines_[name] = std::move(tts);
        }
        post_([found](QtSpeechEngine& e) { e.onVoices(found); });
    }

    // Any engine still speaking is stopped first, so only one utterance sounds at a time. An
    // unknown engine name, or an error raised during `say`, reports the end at once rather than
    // leaving it to the watchdog. When no voice matches the name, the engine speaks with whatever
    // voice it holds for the locale.
    void speak(const QString& text, const SpeechVoice& voice, double qtRate, quint64 utterance)
    {
        stopAll();
        const auto it = engines_.find(voice.engine);
        if (it == engines_.end()) {
            ended(utterance);
            return;
        }
        QTextToSpeech& tts = *it->second;
        tts.setLocale(QLocale(voice.languageTag));
        for (const QVoice& v : tts.availableVoices()) {
            if (v.name() == voice.name) {
                tts.setVoice(v);
                break;
            }
        }
        tts.setRate(qtRate);
        // Set before `say`, so state changes it emits are matched to this utterance;
        // `sawSpeaking_` is reset for the new one.
        active_ = &tts;
        utterance_ = utterance;
        sawSpeaking_ = false;
        tts.say(text);
        if (tts.state() == QTextToSpeech::Error) {
            host::logDiagnostic(QStringLiteral("Speech failed"), tts.errorString());
            ended(utterance);
        }
    }

    void cancel()
    {
        // Cleared before stopping, so the state changes the stop causes are ignored by `onState`
        // and report no end.
        utterance_ = 0;
        stopAll();
    }

private:
    void stopAll()
    {
        for (auto& [name, tts] : engines_)
            if (tts->state() == QTextToSpeech::Speaking || tts->state() == QTextToSpeech::Paused)
                tts->stop();
        active_ = nullptr;
    }

    void onState(QTextToSpeech::State state)
    {
        // Ignores signals from engines other than the active one and any arriving after a cancel.
        if (!active_ || sender() != active_ || utterance_ == 0)
            return;
        if (state == QTextToSpeech::Speaking) {
            sawSpeaking_ = true;
            return;
        }
        if (state == QTextToSpeech::Error) {
            host::logDiagnostic(QStringLiteral("Speech failed"), active_->errorString());
            ended(utterance_);
            return;
        }
        // Ready ends the utterance only after Speaking was seen, so a Ready state before speech
        // begins does not end it early.
        if (state == QTextToSpeech::Ready && sawSpeaking_)
            ended(utterance_);
    }

    void ended(quint64 utterance)
    {
        // The end is posted even for an older number; `onUtteranceEnded` discards numbers that are
        // no longer current.
        if (utterance == utterance_) {
            utterance_ = 0;
            active_ = nullptr;
        }
        post_([utterance](QtSpeechEngine& e) { e.onUtteranceEnded(utterance); });
    }

    Post post_;
    std::map<QString, std::unique_ptr<QTextToSpeech>> engines_;
    QTextToSpeech* active_ = nullptr;
    quint64 utterance_ = 0;
    bool sawSpeaking_ = false;
};

QtSpeechEngine::QtSpeechEngine(QObject* parent) : SpeechEngine(parent)
{
    watchdog_.setSingleShot(true);
    // On timeout with an utterance still current, `cancel` stops the worker and clears `current_`,
    // then `finished` is emitted as if the utterance had ended.
    connect(&watchdog_, &QTimer::timeout, this, [this] {
        if (current_ == 0)
            return;
        host::logDiagnostic(QStringLiteral("Speech did not end"),
                            QStringLiteral("no end notice from the speech engine; utterance given up"));
        cancel();
        Q_EMIT finished();
    });
}

// Clears the link under its mutex first; `post_` holds the same mutex while posting, so once this
// returns no further call can be posted to this object. The worker is then cancelled, deleted and
// its thread quit on that thread. If the thread has not ended within 3 s, the QThread is left
// running and not deleted.
QtSpeechEngine::~QtSpeechEngine()
{
    if (!thread_)
        return;
    {
        QMutexLocker lock(&link_->mutex);
        link_->engine = nullptr;
    }
    QMetaObject::invokeMethod(
        worker_,
        [w = worker_] {
            w->cancel();
            delete w;
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    if (thread_->wait(3000)) {
        delete thread_;
    } else {
        // An engine still starting cannot be interrupted; the run is ending, so let it finish
        // on its own.
        host::logDiagnostic(QStringLiteral("Speech engine still starting at exit"), QString());
    }
}

bool QtSpeechEngine::anyEngineInstalled()
{
    return !QTextToSpeech::availableEngines().isEmpty();
}

// Maps the factor to words a minute and then onto −1…1 piecewise. Factor 1: 170 wpm gives 0.
// Factor 0.5: 85 wpm gives (85−170)/90 ≈ −0.94. Factor 2: 340 wpm gives 170/220 ≈ 0.77. Factor 3:
// 510 wpm gives 340/220 ≈ 1.55, clamped to 1.
double QtSpeechEngine::qtRateFor(double factor)
{
    constexpr double normal = 170, slowest = 80, fastest = 390;
    const double wpm = normal * factor;
    const double rate = wpm < normal ? (wpm - normal) / (normal - slowest) : (wpm - normal) / (fastest - normal);
    return std::clamp(rate, -1.0, 1.0);
}

// Example: 50 words at factor 1 take 50·60/100 = 30 s, doubled to 60000 ms, plus 15000, giving
// 75000 ms. Factors below 0.3 count as 0.3, and empty text gets the 15000 ms margin alone.
int QtSpeechEngine::watchdogMs(const QString& text, double factor)
{
    // Generous: twice the time at a slow 100 words a minute, plus a margin for the engine.
    const qsizetype words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size();
    const double seconds = double(words) * 60.0 / (100.0 * std::max(0.3, factor));
    return int(std::lround(2 * seconds * 1000)) + 15000;
}

// Runs once; later calls return at once. The worker is moved to the thread before it starts, and
// `initialise` is queued so it runs there.
void QtSpeechEngine::startEngines()
{
    if (thread_)
        return;
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("speech"));
    link_ = std::make_shared<Link>();
    link_->engine = this;
    // The lambda holds the Link by shared pointer, so it stays valid on the speech thread after
    // the engine is destroyed.
    worker_ = new SpeechWorker([link = link_](std::function<void(QtSpeechEngine&)> call) {
        // The engine may be going away at the end of the run: post only while it is there.
        QMutexLocker lock(&link->mutex);
        if (!link->engine)
            return;
        QtSpeechEngine* engine = link->engine;
        // The check and the post happen under one lock, so the destructor cannot clear the engine
        // between them; the call then runs on the engine's own thread.
        QMetaObject::invokeMethod(engine, [engine, call = std::move(call)] { call(*engine); }, Qt::QueuedConnection);
    });
    worker_->moveToThread(thread_);
    thread_->start(QThread::LowPriority);
    QMetaObject::invokeMethod(worker_, [w = worker_] { w->initialise(); }, Qt::QueuedConnection);
}

QList<SpeechVoice> QtSpeechEngine::voices() const
{
    return voices_;
}

// Starts the engines if needed. Queued calls reach the worker in order, so `initialise` runs
// before the first `speak`. A new number replaces the current utterance, and the watchdog restarts
// with this text's allowance.
void QtSpeechEngine::speak(const QString& text, const SpeechVoice& voice, double rate)
{
    startEngines();
    current_ = ++next_;
    const quint64 utterance = current_;
    const double qtRate = qtRateFor(rate);
    QMetaObject::invokeMethod(
        worker_, [w = worker_, text, voice, qtRate, utterance] { w->speak(text, voice, qtRate, utterance); },
        Qt::QueuedConnection);
    watchdog_.start(watchdogMs(text, rate));
}

// Always stops the watchdog; the worker is told to stop only when an utterance is current.
void QtSpeechEngine::cancel()
{
    watchdog_.stop();
    if (current_ == 0 || !worker_)
        return;
    current_ = 0;
    QMetaObject::invokeMethod(worker_, [w = worker_] { w->cancel(); }, Qt::QueuedConnection);
}

// `settled_` becomes true even when the list is empty.
void QtSpeechEngine::onVoices(const QList<SpeechVoice>& voices)
{
    voices_ = voices;
    settled_ = true;
    Q_EMIT voicesChanged();
}

void QtSpeechEngine::onUtteranceEnded(quint64 utterance)
{
    // Zero, or any number other than `current_`, is stale and ignored.
    if (utterance == 0 || utterance != current_)
        return;  // a cancelled or replaced utterance
    current_ = 0;
    watchdog_.stop();
    Q_EMIT finished();
}

} // namespace lekhora::steno::ui
