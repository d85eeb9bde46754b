/*
 * Supplies the dictation code's real services. The clock is the shared steady clock, while each
 * create call returns a new ticker, player or recorder that the caller owns. The speech engine is
 * made only on the first request and then reused. A missing engine is remembered, so later
 * requests return nullptr without checking again.
 */
#include "steno/ui/qtdictationplatform.h"

#include "steno/ui/qtmediaplayer.h"
#include "steno/ui/qtrecorder.h"
#include "steno/ui/qtspeechengine.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace lekhora::steno::ui {

QtDictationPlatform::QtDictationPlatform() = default;
QtDictationPlatform::~QtDictationPlatform() = default;

const typing::Clock& QtDictationPlatform::clock() const
{
    return typing::steadyClock();
}

std::unique_ptr<Ticker> QtDictationPlatform::createTicker()
{
    return std::make_unique<TimerTicker>();
}

std::unique_ptr<MediaPlayer> QtDictationPlatform::createPlayer()
{
    return std::make_unique<QtMediaPlayer>();
}

std::unique_ptr<Recorder> QtDictationPlatform::createRecorder()
{
    return std::make_unique<QtRecorder>();
}

SpeechEngine* QtDictationPlatform::speech()
{
    // Once no engine was found, every later call returns nullptr without checking again.
    if (noSpeech_)
        return nullptr;
    if (!speech_) {
        if (!QtSpeechEngine::anyEngineInstalled()) {
            noSpeech_ = true;
            return nullptr;
        }
        speech_ = std::make_unique<QtSpeechEngine>();
        // The engine is started only here, when it is first created.
        speech_->startEngines();
    }
    return speech_.get();
}

bool QtDictationPlatform::hasAudioOutput() const
{
    // The outputs are queried on every call, so a device plugged in later is seen.
    return !QMediaDevices::audioOutputs().isEmpty();
}

} // namespace lekhora::steno::ui
