#pragma once

// One dictation on the dictation screen, without the widgets: the Preset and its transcription
// input system, the dictated audio (a stored recording, else the computer's voice), the phases
// with their countdown and clock, the transcription under the backspace rule, and the one
// scoring of the attempt.
//
//   intro ──startDictation()──▶ dictation ──readyToType()──▶ [reading] ──▶ countdown (3, 2, 1)
//     ▲                                                                          │ three beats
//     └──────tryAgain()────── finished ◀──submit() / time up────────────── transcription
//
// The session plays and speaks through the platform seams it is given and counts on the beats
// of its Ticker (one a second) and the time of its Clock. The voice dictates at a chosen speed
// in words a minute, phrase by phrase (`DictationPacer`, given a timer for its pauses); a
// recording plays at the rate that gives that speed once its length is known. Exam options can
// set the transcription time, play the dictation once and add a reading time.

#include "steno/dictationpacer.h"
#include "steno/examoptions.h"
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

enum class DictationPhase { Intro, Dictation, Countdown, Transcription, Finished, Reading };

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

    // The timer of the voice's pauses between phrases. Without one the voice reads the whole
    // passage in one utterance at the playback speed.
    void setPacingTimer(std::unique_ptr<Ticker> timer);
    // Only in the intro: the transcription time (0: the test's own), play once and reading time.
    void setExamOptions(const DictationExamOptions& options);
    const DictationExamOptions& examOptions() const { return exam_; }

    // The dictation speed in words a minute: the test's speed at first.
    int targetWpm() const { return targetWpm_; }
    void setTargetWpm(int wpm);
    int passageWords() const { return passageWords_; }
    // The recording's length once the player knows it.
    void setRecordingLength(qint64 ms);
    std::optional<qint64> recordingLengthMs() const { return recordingMs_; }
    // The recording's own speed: the passage's words over its length.
    std::optional<double> recordingWpm() const;
    // The rate a recording plays at: the one giving the target speed (0.5 to 2, what the player
    // allows) when the length is known, else the playback speed.
    double recordingRate() const;
    // The speed the recording is heard at, when its length is known.
    std::optional<double> recordingResultWpm() const;
    // The voice's running speed over what it has said so far (0 before anything was said).
    double actualWpm() const;
    // "Target 80 WPM · now 79 WPM" while the voice dictates, the recording's line for a
    // recording, or empty.
    QString paceText() const;
    bool paced() const { return pacer_ != nullptr; }
    const DictationPacer* pacer() const { return pacer_.get(); }

    // Reading time before the transcription (exam option): seconds left.
    int readingLeft() const { return readingLeft_; }
    // Ends the reading time now.
    void endReading();
    // Play once: the dictation has been played and cannot be again.
    bool playedOnce() const { return exam_.playOnce && playedOnce_; }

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
    void onPacerFinished();
    void silence();
    void startCountdown();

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

    std::unique_ptr<Ticker> pacingTimer_;
    std::unique_ptr<DictationPacer> pacer_;
    DictationExamOptions exam_;
    int ownDurationSeconds_ = 0;
    int targetWpm_ = 80;
    int passageWords_ = 0;
    std::optional<qint64> recordingMs_;
    bool playedOnce_ = false;
    int readingLeft_ = 0;

    int countdown_ = kCountdownSeconds;
    QString typed_;
    int backspaces_ = 0;
    int timeLeft_ = 0;
    std::optional<qint64> startMs_;
    std::optional<typing::Score> result_;
    int secondsUsed_ = 0;
};

} // namespace lekhora::steno
