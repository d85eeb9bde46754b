/*
 * Plays a dictation held in memory: the bytes go through a QBuffer into a QMediaPlayer with its
 * own audio output. Both are made on the first non-empty setAudio. The MIME type only picks a file
 * name that hints the format to the backend. Player statuses and errors become ended, failed and
 * lengthKnown signals. atEnd_ makes the next play reload from the start, and rate_ is reapplied
 * after every load.
 */
#include "steno/ui/qtmediaplayer.h"

#include "host/diagnosticlog.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace lekhora::steno::ui {

QtMediaPlayer::QtMediaPlayer(QObject* parent) : MediaPlayer(parent) {}

QtMediaPlayer::~QtMediaPlayer()
{
    // Stopped first so playback does not continue while the members are destroyed.
    if (player_)
        player_->stop();
}

QString QtMediaPlayer::fileNameFor(const QString& mimeType)
{
    // Drops any parameters and case: "Audio/WebM; codecs=opus" → "audio/webm".
    const QString type = mimeType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    static const std::pair<const char*, const char*> known[] = {
        {"audio/webm", "webm"}, {"video/webm", "webm"}, {"audio/ogg", "ogg"},       {"video/ogg", "ogg"},
        {"audio/opus", "opus"}, {"audio/wav", "wav"},   {"audio/x-wav", "wav"},     {"audio/wave", "wav"},
        {"audio/mpeg", "mp3"},  {"audio/mp3", "mp3"},   {"audio/mp4", "m4a"},       {"audio/x-m4a", "m4a"},
        {"audio/aac", "aac"},   {"audio/flac", "flac"}, {"audio/x-flac", "flac"},
    };
    for (const auto& [mime, extension] : known)
        if (type == QLatin1String(mime))
            return QStringLiteral("dictation.") + QLatin1String(extension);
    // Types not in the table fall back to the webm name.
    return QStringLiteral("dictation.webm");
}

QString QtMediaPlayer::playbackFailedMessage()
{
    return QStringLiteral("This recording could not be played on this computer.");
}

void QtMediaPlayer::ensurePlayer()
{
    if (player_)
        return;
    player_ = std::make_unique<QMediaPlayer>();
    output_ = std::make_unique<QAudioOutput>();
    player_->setAudioOutput(output_.get());
    connect(player_.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia) {
            atEnd_ = true;
            Q_EMIT ended();
        } else if (status == QMediaPlayer::InvalidMedia) {
            // Some backends only say so by this status, without an error.
            host::logDiagnostic(QStringLiteral("Dictation playback failed"), QStringLiteral("invalid media"));
            Q_EMIT failed(playbackFailedMessage());
        }
    });
    connect(player_.get(), &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
        // Only positive durations are passed on; a zero duration is not reported.
        if (ms > 0)
            Q_EMIT lengthKnown(ms);
    });
    connect(player_.get(), &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error error, const QString& text) {
                if (error == QMediaPlayer::NoError)
                    return;
                host::logDiagnostic(QStringLiteral("Dictation playback failed"), text);
                Q_EMIT failed(playbackFailedMessage());
            });
}

void QtMediaPlayer::setAudio(const QByteArray& audio, const QString& mimeType)
{
    atEnd_ = false;
    // Empty audio before any player exists needs no work, so no player is created for it. With a
    // player, empty audio still goes through load, which detaches the old source.
    if (audio.isEmpty() && !player_)
        return;
    ensurePlayer();
    // Kept so load can refill the buffer from these bytes again after playback has ended.
    audio_ = audio;
    fileName_ = fileNameFor(mimeType);
    load();
}

void QtMediaPlayer::load()
{
    // The player is stopped and detached before the buffer closes, so it never holds a closed
    // device.
    player_->stop();
    player_->setSourceDevice(nullptr);
    buffer_.close();
    if (audio_.isEmpty())
        return;
    buffer_.setData(audio_);
    buffer_.open(QIODevice::ReadOnly);
    player_->setSourceDevice(&buffer_, QUrl(fileName_));
    // Applied after each load, so a rate set earlier carries over to new or reloaded audio.
    player_->setPlaybackRate(rate_);
}

void QtMediaPlayer::setPlaybackRate(double rate)
{
    // Stored even without a player, so the first load uses it.
    rate_ = rate;
    if (player_)
        player_->setPlaybackRate(rate);
}

void QtMediaPlayer::play()
{
    // With no audio loaded, play reports failure instead of staying silent.
    if (!player_ || audio_.isEmpty()) {
        Q_EMIT failed(playbackFailedMessage());
        return;
    }
    if (atEnd_) {
        // Seeking back in a stream that has ended is not dependable with every backend; a fresh
        // load is.
        load();
        atEnd_ = false;
    }
    player_->play();
}

void QtMediaPlayer::pause()
{
    if (player_)
        player_->pause();
}

void QtMediaPlayer::stop()
{
    // Cleared so a play after a stop continues on the current load rather than reloading.
    atEnd_ = false;
    if (player_)
        player_->stop();
}

} // namespace lekhora::steno::ui
