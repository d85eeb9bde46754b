#pragma once

// Playback of a stored dictation recording through Qt Multimedia. The recording is played from
// memory; the player itself is made when the first recording is given, so a dictation read by
// the voice never starts the multimedia machinery.

#include "steno/mediaplayer.h"

#include <QBuffer>
#include <QByteArray>

#include <memory>

class QAudioOutput;
class QMediaPlayer;

namespace lekhora::steno::ui {

class QtMediaPlayer : public MediaPlayer {
    Q_OBJECT
public:
    explicit QtMediaPlayer(QObject* parent = nullptr);
    ~QtMediaPlayer() override;

    // A file name for the media type, so that the multimedia backend knows the container
    // ("dictation.webm", "dictation.ogg", …).
    static QString fileNameFor(const QString& mimeType);
    static QString playbackFailedMessage();

    void setAudio(const QByteArray& audio, const QString& mimeType) override;
    void setPlaybackRate(double rate) override;
    void play() override;
    void pause() override;
    void stop() override;

private:
    void ensurePlayer();
    // Gives the player the audio afresh: playback stands at the beginning.
    void load();

    std::unique_ptr<QMediaPlayer> player_;
    std::unique_ptr<QAudioOutput> output_;
    QByteArray audio_;
    QBuffer buffer_;
    QString fileName_;
    double rate_ = 1;
    bool atEnd_ = false;
};

} // namespace lekhora::steno::ui
