#pragma once

// The real dictation platform: the monotonic clock, timers, Qt Multimedia playback and
// recording, Qt's speech voices (started at the first request, off the interface thread) and
// the sound output check. The application keeps one among its services.

#include "steno/dictationplatform.h"

#include <memory>

namespace lekhora::steno::ui {

class QtSpeechEngine;

class QtDictationPlatform : public DictationPlatform {
public:
    QtDictationPlatform();
    ~QtDictationPlatform() override;

    const typing::Clock& clock() const override;
    std::unique_ptr<Ticker> createTicker() override;
    std::unique_ptr<MediaPlayer> createPlayer() override;
    std::unique_ptr<Recorder> createRecorder() override;
    SpeechEngine* speech() override;
    bool hasAudioOutput() const override;

private:
    std::unique_ptr<QtSpeechEngine> speech_;
    bool noSpeech_ = false;
};

} // namespace lekhora::steno::ui
