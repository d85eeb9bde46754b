/*
 * Runs a one-shot check of a speech engine's voices and hands the chosen voice to a callback.
 * start builds the check and calls begin, which either answers at once or enters the Starting
 * stage. From then on, voicesChanged signals and the single-shot timer both drive the stage
 * machine. Every path ends in answer, which marks the check finished, cuts the engine connection
 * and calls the callback at most once.
 */
#include "steno/voicecheck.h"

namespace lekhora::steno {

VoiceCheck* VoiceCheck::start(SpeechEngine* engine, const QString& languageCode, QObject* parent, Done done,
                              int emptyWaitMs, int startLimitMs)
{
    // begin can call done before start returns, when the engine is absent or its voices are
    // already settled.
    auto* check = new VoiceCheck(engine, languageCode, emptyWaitMs, startLimitMs, std::move(done), parent);
    check->begin();
    return check;
}

VoiceCheck::VoiceCheck(SpeechEngine* engine, QString code, int emptyWaitMs, int startLimitMs, Done done,
                       QObject* parent)
    : QObject(parent), engine_(engine), code_(std::move(code)), emptyWaitMs_(emptyWaitMs),
      startLimitMs_(startLimitMs), done_(std::move(done))
{
    // One single-shot timer serves both waits, the start limit and the empty-list wait, so
    // restarting it replaces the previous deadline.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &VoiceCheck::onTimeout);
}

void VoiceCheck::begin()
{
    // engine_ is a QPointer, so an engine that was never given or is already destroyed both answer
    // at once with no voice.
    if (!engine_) {
        answer();
        return;
    }
    connect(engine_, &SpeechEngine::voicesChanged, this, &VoiceCheck::onVoicesChanged);
    if (!engine_->voicesSettled()) {
        stage_ = Stage::Starting;
        timer_.start(startLimitMs_);
        return;
    }
    // An engine that is already settled goes through the same Starting path as a late-settling
    // one.
    onVoicesChanged();
}

void VoiceCheck::onVoicesChanged()
{
    if (stage_ == Stage::Done || !engine_)
        return;
    if (stage_ == Stage::Starting) {
        if (!engine_->voicesSettled())
            return;
        timer_.stop();
        if (engine_->voices().isEmpty()) {
            // The platform has answered with no voices: give its list one more chance to fill.
            stage_ = Stage::WaitingForVoices;
            timer_.start(emptyWaitMs_);
            return;
        }
        answer();
        return;
    }
    // In WaitingForVoices, any change to the list ends the wait, even if the list is still empty.
    answer();  // the list changed while waiting: ask again
}

void VoiceCheck::onTimeout()
{
    // If the start limit expires but voices are already listed, the check answers with them
    // instead of waiting further.
    if (stage_ == Stage::Starting && engine_ && engine_->voices().isEmpty()) {
        // The platform never finished starting: treat it as having no voices yet, as above.
        stage_ = Stage::WaitingForVoices;
        timer_.start(emptyWaitMs_);
        return;
    }
    answer();
}

void VoiceCheck::answer()
{
    // Both the timer and the signal can lead here, so the flag keeps a second arrival from calling
    // done again.
    if (finished_)
        return;
    finished_ = true;
    stage_ = Stage::Done;
    timer_.stop();
    if (engine_)
        disconnect(engine_, nullptr, this, nullptr);
    const std::optional<SpeechVoice> voice = engine_ ? chooseVoice(engine_->voices(), code_) : std::nullopt;
    // done_ is moved out before the call, so the member is empty and finished_ is already true
    // while the callback runs.
    Done done = std::move(done_);
    if (done)
        done(voice);
}

} // namespace lekhora::steno
