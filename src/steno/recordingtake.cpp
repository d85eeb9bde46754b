/*
 * Drives the record panel's state machine over a Recorder. Start and stop calls go to the
 * recorder, and its recorded and failed signals move the take into preview or back to ready. save,
 * saved, saveFailed and discard then move it between preview, saving and ready. Every state change
 * emits changed, and any failure shows only the fixed microphone message.
 */
#include "steno/recordingtake.h"

namespace lekhora::steno {

QString RecordingTake::microphoneMessage()
{
    return QStringLiteral("Couldn't use the microphone. Check that one is connected and that this computer's sound settings allow recording, then try again.");
}

RecordingTake::RecordingTake(std::unique_ptr<Recorder> recorder, QObject* parent)
    : QObject(parent), recorder_(std::move(recorder))
{
    // With no recorder, no signal is connected, so the take stays in Ready and startRecording only
    // sets the message.
    if (recorder_) {
        connect(recorder_.get(), &Recorder::recorded, this, &RecordingTake::onRecorded);
        connect(recorder_.get(), &Recorder::failed, this, &RecordingTake::onFailed);
    }
}

RecordingTake::~RecordingTake()
{
    // Cancel rather than stop, so no take is delivered to an object being destroyed.
    if (recorder_ && recorder_->recording())
        recorder_->cancel();
}

bool RecordingTake::startRecording()
{
    if (state_ != State::Ready)
        return false;
    message_.clear();
    // A null recorder and a refused start end the same way: the message is set and changed is
    // emitted without leaving Ready.
    if (!recorder_ || !recorder_->start()) {
        message_ = microphoneMessage();
        Q_EMIT changed();
        return false;
    }
    setState(State::Recording);
    return true;
}

void RecordingTake::stopRecording()
{
    if (state_ != State::Recording || !recorder_)
        return;
    // The state stays Recording until onRecorded or onFailed answers; only those move it on.
    recorder_->stop();  // the take follows with `recorded`
}

void RecordingTake::save()
{
    if (state_ != State::Preview)
        return;
    setState(State::Saving);
    Q_EMIT saveRequested(audio_, mimeType_);
}

void RecordingTake::saved()
{
    if (state_ != State::Saving)
        return;
    audio_.clear();
    mimeType_.clear();
    setState(State::Ready);
}

void RecordingTake::saveFailed()
{
    if (state_ == State::Saving)
        setState(State::Preview);
}

void RecordingTake::discard()
{
    if (state_ != State::Preview)
        return;
    audio_.clear();
    mimeType_.clear();
    setState(State::Ready);
}

void RecordingTake::reset()
{
    if (recorder_ && recorder_->recording())
        recorder_->cancel();
    audio_.clear();
    mimeType_.clear();
    message_.clear();
    setState(State::Ready);
}

void RecordingTake::onRecorded(const QByteArray& audio, const QString& mimeType)
{
    // Deliveries outside Recording, for instance after reset cancelled the take, are ignored.
    if (state_ != State::Recording)
        return;
    // An empty take is treated like a microphone failure and does not reach preview.
    if (audio.isEmpty()) {
        message_ = microphoneMessage();
        setState(State::Ready);
        return;
    }
    audio_ = audio;
    mimeType_ = mimeType.isEmpty() ? defaultMimeType() : mimeType;
    setState(State::Preview);
}

void RecordingTake::onFailed(const QString& message)
{
    (void)message;
    // The recorder's own text is not shown; the panel uses microphoneMessage in every failure.
    if (state_ != State::Recording)
        return;
    message_ = microphoneMessage();
    setState(State::Ready);
}

void RecordingTake::setState(State state)
{
    state_ = state;
    Q_EMIT changed();
}

} // namespace lekhora::steno
