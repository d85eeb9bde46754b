#pragma once

// Playback of a stored dictation recording, as the dictation needs it: one recording at a time,
// an adjustable rate, pause and resume, and a notice when the recording has played to its end.
// The application plays through the platform's multimedia; tests use a fake.

#include <QByteArray>
#include <QObject>
#include <QString>

namespace lekhora::steno {

class MediaPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~MediaPlayer() override = default;

    // Loads the audio (a whole file of the given media type, e.g. "audio/webm"); playback
    // starts from the beginning. An empty block unloads.
    virtual void setAudio(const QByteArray& audio, const QString& mimeType) = 0;
    // Speed factor: 1 is the recorded pace.
    virtual void setPlaybackRate(double rate) = 0;
    // Plays from where playback stands: where it was paused, or from the beginning after it
    // reached the end.
    virtual void play() = 0;
    virtual void pause() = 0;
    // Stops and goes back to the beginning.
    virtual void stop() = 0;

Q_SIGNALS:
    // The recording played to its end.
    void ended();
    // The length of the loaded recording, once the player knows it.
    void lengthKnown(qint64 ms);
    // The recording cannot be played (unreadable audio, no sound output); playback has stopped.
    void failed(const QString& message);
};

} // namespace lekhora::steno
