/*
 * Records the microphone to a file in a fresh temporary folder and delivers the file's bytes, with
 * their media type, through `recorded` once recording stops. `start` picks the first encodable
 * container, builds the capture session, input and recorder, and connects the recorder's error and
 * state signals. `stop` sets `stopping_` and waits for the recorder to reach the stopped state
 * before `finish` reads the file. `release` tears everything down and clears `active_` and
 * `stopping_`; `finish`, `cancel`, the error handler and the destructor all call it, so every take
 * starts from nothing.
 */
#include "steno/ui/qtrecorder.h"

#include "host/diagnosticlog.h"

#include <QAudioInput>
#include <QFile>
#include <QMediaCaptureSession>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QUrl>

#include <optional>

namespace lekhora::steno::ui {

namespace {

// One candidate output: the file format and codec asked of the recorder, and the media type and
// file name the take gets.
struct Container {
    QMediaFormat::FileFormat format;
    QMediaFormat::AudioCodec codec;
    const char* mimeType;
    const char* fileName;
};

// The first container the platform can encode, in order of preference.
std::optional<Container> chooseContainer()
{
    // Tried top to bottom, so WebM/Opus wins wherever it can be encoded and WAV is the last
    // resort; when none can be, `start` fails with "no audio encoder".
    static const Container choices[] = {
        {QMediaFormat::WebM, QMediaFormat::AudioCodec::Opus, "audio/webm", "take.webm"},
        {QMediaFormat::Ogg, QMediaFormat::AudioCodec::Opus, "audio/ogg", "take.ogg"},
        {QMediaFormat::Ogg, QMediaFormat::AudioCodec::Vorbis, "audio/ogg", "take.ogg"},
        {QMediaFormat::Wave, QMediaFormat::AudioCodec::Wave, "audio/wav", "take.wav"},
    };
    for (const Container& c : choices) {
        // Each candidate is tested as the same format and codec pair that `start` later sets on
        // the recorder.
        QMediaFormat format(c.format);
        format.setAudioCodec(c.codec);
        if (format.isSupported(QMediaFormat::Encode))
            return c;
    }
    return std::nullopt;
}

} // namespace

QtRecorder::QtRecorder(QObject* parent) : Recorder(parent) {}

QtRecorder::~QtRecorder()
{
    release();
}

// Returns true without restarting while a take is active; otherwise returns false and emits
// `failed` when there is no default microphone, no encodable container or no temporary folder.
bool QtRecorder::start()
{
    if (active_)
        return true;
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    const std::optional<Container> container = chooseContainer();
    // A new folder for each take; the previous one was dropped by `release`, and a QTemporaryDir
    // removes its files when destroyed.
    folder_ = std::make_unique<QTemporaryDir>();
    if (device.isNull() || !container || !folder_->isValid()) {
        host::logDiagnostic(QStringLiteral("Cannot record"), device.isNull() ? QStringLiteral("no microphone")
                                                             : !container ? QStringLiteral("no audio encoder")
                                                                          : QStringLiteral("no temporary folder"));
        // A failed start keeps no folder, so nothing is left to release.
        folder_.reset();
        Q_EMIT failed(QStringLiteral("microphone unavailable"));
        return false;
    }
    // The session is joined to the input and the recorder before `record` is called.
    session_ = std::make_unique<QMediaCaptureSession>();
    input_ = std::make_unique<QAudioInput>(device);
    recorder_ = std::make_unique<QMediaRecorder>();
    session_->setAudioInput(input_.get());
    session_->setRecorder(recorder_.get());
    QMediaFormat format(container->format);
    format.setAudioCodec(container->codec);
    recorder_->setMediaFormat(format);
    recorder_->setQuality(QMediaRecorder::NormalQuality);
    recorder_->setOutputLocation(QUrl::fromLocalFile(folder_->filePath(QLatin1String(container->fileName))));
    mimeType_ = QLatin1String(container->mimeType);

    // `active_` is read before `release` clears it, so `failed` is emitted only for a take that
    // was in progress.
    connect(recorder_.get(), &QMediaRecorder::errorOccurred, this,
            [this](QMediaRecorder::Error error, const QString& text) {
                if (error == QMediaRecorder::NoError)
                    return;
                host::logDiagnostic(QStringLiteral("Recording failed"), text);
                const bool wasActive = active_;
                release();
                if (wasActive)
                    Q_EMIT failed(text);
            });
    // The stopped state finishes the take only after `stop` has asked for it; `release`
    // disconnects these handlers before stopping the recorder itself.
    connect(recorder_.get(), &QMediaRecorder::recorderStateChanged, this, [this](QMediaRecorder::RecorderState state) {
        if (state == QMediaRecorder::StoppedState && stopping_)
            finish();
    });
    recorder_->record();
    active_ = true;
    return true;
}

// Does nothing when no take is active. When the recorder has already stopped, no state change will
// come, so the take is finished at once.
void QtRecorder::stop()
{
    if (!active_ || !recorder_)
        return;
    stopping_ = true;
    if (recorder_->recorderState() == QMediaRecorder::StoppedState)
        finish();
    else
        recorder_->stop();  // the file is complete when the state becomes stopped
}

void QtRecorder::cancel()
{
    release();
}

// Reads the file at the recorder's actual location before `release` destroys the recorder and the
// folder holding that file; an empty or unreadable file is reported as `failed`, not delivered.
void QtRecorder::finish()
{
    QByteArray audio;
    const QUrl written = recorder_ ? recorder_->actualLocation() : QUrl();
    if (written.isLocalFile()) {
        QFile file(written.toLocalFile());
        if (file.open(QIODevice::ReadOnly))
            audio = file.readAll();
    }
    const QString type = mimeType_;
    release();
    if (audio.isEmpty()) {
        host::logDiagnostic(QStringLiteral("Recording failed"), QStringLiteral("the recording came out empty"));
        Q_EMIT failed(QStringLiteral("empty recording"));
        return;
    }
    Q_EMIT recorded(audio, type);
}

// The recorder is disconnected before it is stopped here, so that stop cannot reach `finish` or
// the error handler.
void QtRecorder::release()
{
    active_ = false;
    stopping_ = false;
    if (recorder_) {
        recorder_->disconnect(this);
        if (recorder_->recorderState() != QMediaRecorder::StoppedState)
            recorder_->stop();
    }
    recorder_.reset();
    input_.reset();
    session_.reset();
    folder_.reset();
}

} // namespace lekhora::steno::ui
