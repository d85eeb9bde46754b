/*
 * Plays the key sounds by mixing them into a `QIODevice` that a `QAudioSink` reads from, without
 * pushing data to it. On the first sound, `AudioKeySoundPlayer` opens the default output. It gives
 * the mixer the output's format, and the mixer renders the click and mistake samples at that
 * sample rate. After that, the sink calls `readData` for audio. Each `play` adds a voice under the
 * mixer's mutex, and `readData` takes the same mutex to sum the voices and convert them to the
 * output's sample format. A single-shot timer suspends an idle sink, and after a failure a new
 * output is tried no more often than the retry interval allows.
 */
#include "keyboard/ui/keysoundplayer.h"

#include "shell/services.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QDateTime>
#include <QMediaDevices>
#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace lekhora::keyboard::ui {
namespace {

// Length of the sink's buffer, in milliseconds.
constexpr int kBufferMilliseconds = 30;
// Time after the last `play` before `suspendWhenIdle` checks whether the sink can be suspended.
constexpr int kIdleSuspendMilliseconds = 3000;
// After a failed open, further attempts within this many milliseconds give up at once.
constexpr qint64 kRetryMilliseconds = 5000;

} // namespace

KeySoundMixer::KeySoundMixer(QObject* parent)
    : QIODevice(parent)
{
}

void KeySoundMixer::setFormat(const QAudioFormat& format)
{
    QMutexLocker lock(&mutex_);
    format_ = format;
    // Voices point into `click_` and `mistake_`, so replacing those vectors makes any running
    // voice stale. Clearing `voices_` in the same locked step means no voice ever reads the new
    // samples from an old position.
    click_ = renderKeyClick(format.sampleRate()).samples;
    mistake_ = renderMistakeSound(format.sampleRate()).samples;
    voices_.clear();
}

void KeySoundMixer::start(KeySound sound)
{
    QMutexLocker lock(&mutex_);
    // The voice holds a pointer to the member vector, not a copy. Presses in quick succession
    // become separate voices that overlap and are summed.
    voices_.push_back({sound == KeySound::Click ? &click_ : &mistake_, 0});
}

bool KeySoundMixer::idle() const
{
    QMutexLocker lock(&mutex_);
    return voices_.empty();
}

qint64 KeySoundMixer::bytesAvailable() const
{
    // An endless stream: there is always more (silence when nothing plays).
    return std::numeric_limits<qint32>::max() + QIODevice::bytesAvailable();
}

qint64 KeySoundMixer::readData(char* data, qint64 maxSize)
{
    QMutexLocker lock(&mutex_);
    // The `max(1, ...)` guards keep a format with zero channels or zero sample size from dividing
    // by zero.
    const int channels = std::max(1, format_.channelCount());
    const int bytesPerSample = std::max(1, format_.bytesPerSample());
    // Only whole frames are written. For example, `maxSize` 1001 with 2 channels of Int16 gives
    // 250 frames, so 1000 bytes are returned and the odd byte is left.
    const qint64 frames = maxSize / (qint64(channels) * bytesPerSample);
    if (frames <= 0)
        return 0;
    const qint64 bytes = frames * channels * bytesPerSample;

    if (voices_.empty()) {
        // Silence for unsigned 8-bit is the midpoint 0x80. For signed and float formats it is all
        // zero bytes.
        if (format_.sampleFormat() == QAudioFormat::UInt8)
            std::memset(data, 0x80, size_t(bytes));
        else
            std::memset(data, 0, size_t(bytes));
        return bytes;
    }

    // Each frame takes the next sample of every unfinished voice and writes the same mixed value
    // to every channel.
    for (qint64 f = 0; f < frames; ++f) {
        float v = 0.0f;
        for (Voice& voice : voices_)
            if (voice.position < voice.samples->size())
                v += (*voice.samples)[voice.position++];
        // Clamping keeps overlapping sounds inside the range the integer conversions below expect.
        v = std::clamp(v, -1.0f, 1.0f);
        for (int c = 0; c < channels; ++c) {
            char* out = data + (f * channels + c) * bytesPerSample;
            switch (format_.sampleFormat()) {
            case QAudioFormat::UInt8: {
                // Unsigned 8-bit maps -1 to 1, 0 to 128 and 1 to 255.
                const auto s = static_cast<quint8>(std::lround(v * 127.0f) + 128);
                std::memcpy(out, &s, 1);
                break;
            }
            case QAudioFormat::Int16: {
                const auto s = static_cast<qint16>(std::lround(v * 32767.0f));
                std::memcpy(out, &s, 2);
                break;
            }
            case QAudioFormat::Int32: {
                const auto s = static_cast<qint32>(std::lround(double(v) * 2147483647.0));
                std::memcpy(out, &s, 4);
                break;
            }
            case QAudioFormat::Float:
                std::memcpy(out, &v, 4);
                break;
            // Any other sample format gets silence.
            default:
                std::memset(out, 0, size_t(bytesPerSample));
                break;
            }
        }
    }
    // Voices that ran out during this read are dropped, so `idle()` turns true once every sound
    // has finished.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& voice) { return voice.position >= voice.samples->size(); }),
                  voices_.end());
    return bytes;
}

AudioKeySoundPlayer::AudioKeySoundPlayer(QObject* parent)
    : QObject(parent)
{
    // The timer is single-shot and is restarted by every `play`, so it fires only after a quiet
    // spell.
    idleTimer_.setSingleShot(true);
    idleTimer_.setInterval(kIdleSuspendMilliseconds);
    connect(&idleTimer_, &QTimer::timeout, this, &AudioKeySoundPlayer::suspendWhenIdle);
}

AudioKeySoundPlayer::~AudioKeySoundPlayer()
{
    // Stop pulling before the mixer goes away.
    if (sink_)
        sink_->stop();
    sink_.reset();
}

bool AudioKeySoundPlayer::hasOutput() const
{
    return sink_ != nullptr;
}

bool AudioKeySoundPlayer::ensureOutput()
{
    if (sink_) {
        // An underrun only means the sink ran dry, so the output is kept. Any other error discards
        // it.
        if (sink_->error() != QAudio::NoError && sink_->error() != QAudio::UnderrunError) {
            // The output broke (the server went away, say): drop it and try again later.
            sink_->stop();
            sink_.reset();
            // Closing the mixer lets the `open` call below reopen it for the new sink.
            mixer_.close();
        } else {
            return true;
        }
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The throttle applies only after a failure. For example, after a failure at t=0, a `play` at
    // t=3000 returns at once, while one at t=5000 tries the device again.
    if (unavailable_ && lastAttemptMs_ >= 0 && now - lastAttemptMs_ < kRetryMilliseconds)
        return false;
    lastAttemptMs_ = now;

    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        unavailable_ = true;
        return false;
    }
    QAudioFormat format;
    // Mono Int16 at `keySoundSampleRate` is asked for first. If the device refuses it, its
    // preferred format is taken, and `readData` converts to any channel count.
    format.setSampleRate(keySoundSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        format = device.preferredFormat();

    // The format is set and the mixer opened before the sink starts, so the first read already has
    // samples at the sink's rate.
    mixer_.setFormat(format);
    mixer_.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    auto sink = std::make_unique<QAudioSink>(device, format);
    // `bytesForDuration` takes microseconds, hence the `* 1000`.
    sink->setBufferSize(format.bytesForDuration(kBufferMilliseconds * 1000));
    sink->start(&mixer_);
    // A failed start shows up only as an error or a stopped state, so both are checked before the
    // sink is kept.
    if (sink->error() != QAudio::NoError || sink->state() == QAudio::StoppedState) {
        sink->stop();
        mixer_.close();
        unavailable_ = true;
        return false;
    }
    unavailable_ = false;
    sink_ = std::move(sink);
    return true;
}

void AudioKeySoundPlayer::play(KeySound sound)
{
    if (!ensureOutput())
        return;
    // A sink suspended by `suspendWhenIdle` is woken before the new voice is queued.
    if (sink_->state() == QAudio::SuspendedState)
        sink_->resume();
    mixer_.start(sound);
    // Restarting the timer measures the idle spell from the latest sound.
    idleTimer_.start();
}

void AudioKeySoundPlayer::suspendWhenIdle()
{
    if (!sink_)
        return;
    // A sound is still playing, so the check is put off for another interval.
    if (!mixer_.idle()) {
        idleTimer_.start();
        return;
    }
    // Only a running sink is suspended. A sink that is already suspended or stopped is left alone.
    if (sink_->state() == QAudio::ActiveState || sink_->state() == QAudio::IdleState)
        sink_->suspend();
}

KeySoundPlayer& keySoundPlayer(shell::Services& services)
{
    // A player already in the services, such as a fake, is returned. Otherwise a real one is
    // created and handed to the services to own.
    if (KeySoundPlayer* player = services.get<KeySoundPlayer>())
        return *player;
    return *services.own<KeySoundPlayer>(std::make_unique<AudioKeySoundPlayer>());
}

} // namespace lekhora::keyboard::ui
