#pragma once

// The content feed's dictation audio, as the dictation screen asks for it. For a feed test
// ("remote-…" Preset id) the screen asks the feed to fetch the test's audio once and store it
// in the results database under that id; the screen then loads it like any recording.
//
// The feed provides this as a service (`services.own(std::make_unique<steno::FeedAudio>(…))`).
// Without it, feed tests are dictated from whatever recording is stored, or by the voice.

#include <QObject>
#include <QString>

#include <functional>

namespace lekhora::steno {

enum class FeedAudioResult {
    Ready,    // the audio is stored (now or before)
    Missing,  // the test has no audio
    Offline,  // the audio could not be fetched
};

struct FeedAudio {
    // Fetches and stores the audio of the feed Preset `presetId` unless it is stored already;
    // `done` runs on the interface thread, unless `context` is gone by then.
    std::function<void(const QString& presetId, QObject* context, std::function<void(FeedAudioResult)> done)>
        download;
};

} // namespace lekhora::steno
