#pragma once

// Whether the computer has a speech voice for a language, and which one a dictation speaks with.
//
// The platform is asked for its voices. While it is still starting, the check waits for it (at
// most `startLimitMs`). When it then has no voices at all, the check waits until the platform
// reports a change of its voice list or `emptyWaitMs` have passed, whichever comes first, and
// asks once more. The answer is the first voice whose language tag begins with the language
// code, or nothing.

#include "steno/speechengine.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

namespace lekhora::steno {

class VoiceCheck : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const std::optional<SpeechVoice>& voice)>;

    static constexpr int kEmptyWaitMs = 1500;
    static constexpr int kStartLimitMs = 30000;

    // Starts a check; `done` is called once, on this thread — at once when the answer is
    // already known. The check belongs to `parent` and is dropped with it (no answer then).
    static VoiceCheck* start(SpeechEngine* engine, const QString& languageCode, QObject* parent, Done done,
                             int emptyWaitMs = kEmptyWaitMs, int startLimitMs = kStartLimitMs);

    bool finished() const { return finished_; }

private:
    VoiceCheck(SpeechEngine* engine, QString code, int emptyWaitMs, int startLimitMs, Done done, QObject* parent);
    void begin();
    void onVoicesChanged();
    void onTimeout();
    void answer();

    QPointer<SpeechEngine> engine_;
    QString code_;
    int emptyWaitMs_;
    int startLimitMs_;
    Done done_;
    QTimer timer_;
    enum class Stage { Starting, WaitingForVoices, Done } stage_ = Stage::Starting;
    bool finished_ = false;
};

} // namespace lekhora::steno
