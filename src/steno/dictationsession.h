#pragma once

// One dictation on the dictation screen, without the widgets: the Preset and its transcription
// input system, the dictated audio (a stored recording, else the computer's voice), the phases
// with their countdown and clock, the transcription under the backspace rule, and the one
// scoring of the attempt.
//
//   intro ──startDictation()──▶ dictation ──readyToType()──▶ countdown (3, 2, 1)
//     ▲                                                          │ three beats
//     └──────tryAgain()────── finished ◀──submit() / time up── transcription
//
// The session plays and speaks through the platform seams it is given and counts on the beats
// of its Ticker (one a second) and the time of its Clock.

#include "steno/mediaplayer.h"
#include "steno/speechengine.h"
#include "steno/ticker.h"
#include "storage/attempt.h"
#include "storage/storedrecording.h"
#include "typing/clock.h"
#include "typing/preset.h"
#include "typing/scoring.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace lekhora::steno {

enum class DictationPhase { Intro, Dictation, Countdown, Transcription, Finished };

// The input system a dictation is transcribed in; the student cannot choose another. English:
// the Preset's first input system. Hindi: Kruti Dev 010, whatever the Preset lists first — its
// own Kruti Dev system when it lists one, else the built-in one carrying the Preset's passage
// in Kruti Dev (the Preset's first system when the passage has no Kruti Dev form).
typing::InputSystem dictationInputSystem(const typing::Preset& preset);

// The feed audio download of a feed test.
enum class AudioStatus { Idle, Loading, Ready, Offline };

inline const QString kNoSoundOutputMessage = QStringLiteral(
    "No sound output was found on this computer. Connect speakers or headphones to hear the dictation.");
// Shown in place of "Playing…" when Play is pressed with no sound output.
inline const QString kCannotBeHeardMessage = QStringLiteral(
    "No sound output was found on this computer, so the dictation cannot be heard. Connect speakers or "
    "headphones, then press Play.");
inline const QString kUnreadableRecordingMessage = QStringLiteral(
    "Could not use the saved dictation audio: it is not a recording this program can play. Record your own "
    "version again.");

class DictationSession : public QObject {
    Q_OBJECT
public:
    static constexpr double kMinSpeed = 0.5;
    static constexpr double kMaxSpeed = 1.3;
    static constexpr double kSpeedStep = 0.05;
    static constexpr double kDefaultSpeed = 0.85;
    static constexpr int kCountdownSeconds = 3;

    // `player` may be null (nothing can be played), `speech` too (no voices). The Preset must
    // have an input system; `ticker` must be given.
    DictationSession(typing::Preset preset, const typing::Clock& clock, std::unique_ptr<Ticker> ticker,
                     std::unique_ptr<MediaPlayer> player, SpeechEngine* speech, QObject* parent = nullptr);
    ~DictationSession() override;

    const typing::Preset& preset() const { return preset_; }
    // The transcription's input system: see `dictationInputSystem`.
    const typing::InputSystem& inputSystem() const { return inputSystem_; }
    // The passage as the input system shows it (Kruti Dev for Kruti Dev), empty on failure.
    const QString& passageShown() const { return passageShown_; }
    const QString& passageError() const { return passageError_; }
    bool isFeedPreset() const;

    DictationPhase phase() const { return phase_; }

    // What can be dictated.
    void setRecording(std::optional<storage::StoredRecording> recording);
    bool hasAudio() const { return recording_.has_value(); }
    // The stored recording was set aside because its contents are not audio.
    bool recordingUnreadable() const { return recordingUnreadable_; }
    QString audioAddress() const { return recording_ ? recording_->dataUrl : QString(); }
    void setVoice(std::optional<SpeechVoice> voice);
    bool voiceAvailable() const { return voice_.has_value(); }
    const std::optional<SpeechVoice>& voice() const { return voice_; }
    void setVoiceChecked(bool checked);
    bool voiceChecked() const { return voiceChecked_; }
    void setAudioStatus(AudioStatus status);
    AudioStatus audioStatus() const { return audioStatus_; }
    // The speech of the voice or the recording cannot be heard: no sound output.
    void setSoundOutput(bool available);
    bool soundOutput() const { return soundOutput_; }

    // The dictation can start: a recording or a voice, the passage, no audio download running.
    bool canStart() const;
    // The intro's status lines for the current state, in order.
    QStringList statusLines() const;

    // 0.5 to 1.3 in steps of 0.05, 0.85 at first; kept across attempts.
    double playbackSpeed() const { return speed_; }
    void setPlaybackSpeed(double speed);
    // The speed with two decimals and "x", e.g. "0.85x".
    QString playbackSpeedText() const;

    bool playing() const { return playing_; }
    bool finishedPlaying() const { return finishedPlaying_; }
    // Why the last playback stopped early, or empty.
    const QString& playbackError() const { return playbackError_; }
    // Stopped by the student (Stop) and not played since.
    bool stopped() const { return stopped_; }
    // "Playing…", "Finished playing.", "Stopped." or "Ready.".
    QString playStatusText() const;

    // intro → dictation, and the passage starts to sound.
    bool startDictation();
    // Plays the recording from where it stands, or speaks the passage from its beginning. With no
    // sound output nothing starts and `playbackError` says that the dictation cannot be heard.
    void play();
    // Pauses the recording, or cancels the speech.
    void stop();
    // Stops and starts the countdown.
    void readyToType();
    int countdown() const { return countdown_; }
    // "3", "2", "1", "Go!".
    QString countdownText() const;

    // One beat of the countdown or of the transcription clock.
    void tick();

    struct TypingOutcome {
        bool accepted = false;
        bool backspace = false;  // the text became shorter
        bool click = false;      // the text grew and key clicks are on
    };
    // Offers a new transcription (refused outside the transcription phase or by the rule).
    TypingOutcome propose(const QString& proposed, bool keyboardSound);
    const QString& typed() const { return typed_; }
    int backspaces() const { return backspaces_; }
    // The longest transcription taken: twice the passage's length.
    int maximumLength() const;

    int timeLeft() const { return timeLeft_; }
    // "MM:SS".
    QString timeLeftText() const;
    // Live speed of the transcription against the passage over the time used so far.
    int liveWpm() const;

    // Scores the transcription once and ends the attempt; nothing outside transcription.
    std::optional<storage::Attempt> submit();
    const std::optional<typing::Score>& result() const { return result_; }
    // Seconds the scored attempt used.
    int secondsUsed() const { return secondsUsed_; }

    // Back to the intro with an empty transcription and the full time; recording, voice and
    // speed stay.
    void tryAgain();
    // The student leaves the screen: beats, playback and speech stop.
    void leave();

Q_SIGNALS:
    void changed();
    void phaseChanged(lekhora::steno::DictationPhase phase);
    // The attempt to save, once per submission.
    void submitted(const lekhora::storage::Attempt& attempt);

private:
    void setPhase(DictationPhase phase);
    void onPlaybackEnded();
    void onPlaybackFailed(const QString& message);
    void onSpeechFinished();
    void silence();

    typing::Preset preset_;
    const typing::Clock& clock_;
    std::unique_ptr<Ticker> ticker_;
    std::unique_ptr<MediaPlayer> player_;
    QPointer<SpeechEngine> speech_;
    typing::InputSystem inputSystem_;
    QString passageShown_;
    QString passageError_;

    DictationPhase phase_ = DictationPhase::Intro;
    std::optional<storage::StoredRecording> recording_;
    std::optional<SpeechVoice> voice_;
    bool voiceChecked_ = false;
    AudioStatus audioStatus_ = AudioStatus::Idle;
    bool soundOutput_ = true;
    double speed_ = kDefaultSpeed;
    bool playing_ = false;
    bool speaking_ = false;  // the current playing is the voice's
    bool finishedPlaying_ = false;
    bool stopped_ = false;
    bool recordingUnreadable_ = false;
    QString playbackError_;

    int countdown_ = kCountdownSeconds;
    QString typed_;
    int backspaces_ = 0;
    int timeLeft_ = 0;
    std::optional<qint64> startMs_;
    std::optional<typing::Score> result_;
    int secondsUsed_ = 0;
};

} // namespace lekhora::steno
