#pragma once

// Recording one's own dictation from the microphone: sound only, kept as one compressed audio
// file with its media type. The application records through the platform's multimedia; tests
// use a fake.

#include <QByteArray>
#include <QObject>
#include <QString>

namespace lekhora::steno {

class Recorder : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Recorder() override = default;

    // Opens the microphone and starts recording; false (with `failed`) when there is no
    // microphone or it cannot be opened.
    virtual bool start() = 0;
    // Stops, releases the microphone and delivers the take with `recorded` (possibly later).
    virtual void stop() = 0;
    // Stops and drops the take without delivering it.
    virtual void cancel() = 0;
    virtual bool recording() const = 0;

Q_SIGNALS:
    // The whole take as one audio file; `mimeType` may be empty when the platform names none.
    void recorded(const QByteArray& audio, const QString& mimeType);
    void failed(const QString& message);
};

} // namespace lekhora::steno
