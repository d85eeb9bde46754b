#pragma once

// Recording from the microphone through Qt Multimedia: sound only, written to a temporary file
// as WebM/Opus (Ogg/Opus or WAV where the platform cannot encode that) and delivered as one
// block of bytes with its media type when recording stops. The microphone is opened at the start
// and released at the stop.

#include "steno/recorder.h"

#include <QTemporaryDir>

#include <memory>

class QAudioInput;
class QMediaCaptureSession;
class QMediaRecorder;

namespace lekhora::steno::ui {

class QtRecorder : public Recorder {
    Q_OBJECT
public:
    explicit QtRecorder(QObject* parent = nullptr);
    ~QtRecorder() override;

    bool start() override;
    void stop() override;
    void cancel() override;
    bool recording() const override { return active_; }

private:
    void finish();
    void release();

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<QMediaCaptureSession> session_;
    std::unique_ptr<QAudioInput> input_;
    std::unique_ptr<QMediaRecorder> recorder_;
    QString mimeType_;
    bool active_ = false;
    bool stopping_ = false;
};

} // namespace lekhora::steno::ui
