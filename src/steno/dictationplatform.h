#pragma once

// What the dictation screen needs from the computer: a monotonic clock and one-second beats,
// recording playback, the speech voices, the microphone, and whether there is a sound output at
// all. The application provides the real platform among its services; tests provide fakes.

#include "steno/mediaplayer.h"
#include "steno/recorder.h"
#include "steno/speechengine.h"
#include "steno/ticker.h"
#include "typing/clock.h"

#include <memory>

namespace lekhora::steno {

class DictationPlatform {
public:
    virtual ~DictationPlatform() = default;

    virtual const typing::Clock& clock() const = 0;
    virtual std::unique_ptr<Ticker> createTicker() = 0;
    virtual std::unique_ptr<MediaPlayer> createPlayer() = 0;
    virtual std::unique_ptr<Recorder> createRecorder() = 0;
    // The speech voices, shared by every dictation of the run; nullptr when the computer has no
    // speech synthesis at all. Started the first time it is asked for.
    virtual SpeechEngine* speech() = 0;
    // False when the computer has no sound output device: neither a recording nor a voice can
    // be heard.
    virtual bool hasAudioOutput() const = 0;
};

} // namespace lekhora::steno
