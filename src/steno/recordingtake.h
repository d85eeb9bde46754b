#pragma once

// The record panel of the dictation screen, without the widgets: recording one's own reading of
// the passage from the microphone, listening to the take, and keeping or dropping it.
//
//   ready ──startRecording()──▶ recording ──stopRecording()──▶ preview ──save()/discard()──▶ ready
//
// Keeping the take is the screen's job (it owns the database): `save()` hands the take over with
// `saveRequested`, and the screen calls `saved()` or `saveFailed()` when the store answers.

#include "steno/recorder.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

namespace lekhora::steno {

class RecordingTake : public QObject {
    Q_OBJECT
public:
    enum class State { Ready, Recording, Preview, Saving };

    static QString microphoneMessage();
    // Stored with a take whose recorder named no media type.
    static QString defaultMimeType() { return QStringLiteral("audio/webm"); }

    // `recorder` may be null: there is no way to record on this computer.
    explicit RecordingTake(std::unique_ptr<Recorder> recorder, QObject* parent = nullptr);
    ~RecordingTake() override;

    State state() const { return state_; }
    // The panel's message ("Couldn't access the microphone. …"), or empty.
    const QString& message() const { return message_; }

    bool startRecording();
    void stopRecording();
    // The take being previewed.
    const QByteArray& audio() const { return audio_; }
    const QString& mimeType() const { return mimeType_; }

    void save();
    void saved();       // the store kept it: the take is done
    void saveFailed();  // the panel stays on the take
    void discard();
    // Drops any recording in progress and the take (closing the panel, leaving the screen).
    void reset();

Q_SIGNALS:
    void changed();
    void saveRequested(const QByteArray& audio, const QString& mimeType);

private:
    void onRecorded(const QByteArray& audio, const QString& mimeType);
    void onFailed(const QString& message);
    void setState(State state);

    std::unique_ptr<Recorder> recorder_;
    State state_ = State::Ready;
    QString message_;
    QByteArray audio_;
    QString mimeType_;
};

} // namespace lekhora::steno
