/*
 * Runs one dictation as a state machine driven by its own calls, by the Ticker's beats and by the
 * player, speech and pacer signals. The flags playing_ and speaking_ record which source is
 * sounding, so each end or failure signal acts only for its own source, and stop, silence and rate
 * updates reach the right one. The one Ticker counts the reading time, the countdown and the
 * transcription clock, and the phase decides which. A playing recording's rate is recomputed
 * whenever the target speed, its length or the playback speed changes. submit scores the
 * transcription once through the submit pipeline and moves to Finished, after which beats and
 * edits are refused.
 */
#include "steno/dictationsession.h"

#include "shell/audiocontent.h"

#include "keyboard/itemstatistics.h"
#include "typing/acceptedit.h"
#include "typing/hinditext.h"
#include "typing/inputsystems.h"
#include "typing/krutidev.h"
#include "typing/rounding.h"
#include "typing/runnerrules.h"
#include "typing/submitpipeline.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace lekhora::steno {

namespace {

// Appended to the Preset's title on the attempt that submit returns and signals.
const QString kDictationTitleSuffix = QStringLiteral(" (Dictation)");
// What the player allows a recording to be sped up or slowed down to.
constexpr double kMinRecordingRate = 0.5;
constexpr double kMaxRecordingRate = 2.0;

// A non-finite speed falls back to the default. Any other is clamped to kMinSpeed..kMaxSpeed and
// rounded to the nearest multiple of kSpeedStep: 0.87 is 17.4 steps, which rounds to 17, giving
// 0.85; 2.0 clamps to 1.3.
double snapSpeed(double speed)
{
    if (!std::isfinite(speed))
        return DictationSession::kDefaultSpeed;
    const double clamped = std::clamp(speed, DictationSession::kMinSpeed, DictationSession::kMaxSpeed);
    return std::round(clamped / DictationSession::kSpeedStep) * DictationSession::kSpeedStep;
}

} // namespace

typing::InputSystem dictationInputSystem(const typing::Preset& preset)
{
    // An empty list gives a default-built InputSystem; the session's constructor asserts that its
    // Preset has at least one.
    if (preset.inputSystems.empty())
        return {};
    if (preset.language != typing::Language::Hindi)
        return preset.inputSystems.front();
    for (const typing::InputSystem& s : preset.inputSystems)
        if (typing::isKrutiDev(s))
            return s;
    // No Kruti Dev system is listed, so the built-in one is looked up by this id and the passage
    // is converted. If either fails, the Preset's first system is used.
    std::optional<typing::InputSystem> krutiDev = typing::inputSystemById(QStringLiteral("hindi-krutidev-010"));
    const typing::TextResult converted = typing::unicodeToKrutiDev(preset.passage);
    if (!krutiDev || !converted.ok())
        return preset.inputSystems.front();
    // Only the returned copy carries the converted passage; the Preset itself is left unchanged.
    krutiDev->passageOverride = converted.text;
    return *krutiDev;
}

DictationSession::DictationSession(typing::Preset preset, const typing::Clock& clock, std::unique_ptr<Ticker> ticker,
                                   std::unique_ptr<MediaPlayer> player, SpeechEngine* speech, QObject* parent)
    : QObject(parent), preset_(std::move(preset)), clock_(clock), ticker_(std::move(ticker)),
      player_(std::move(player)), speech_(speech)
{
    Q_ASSERT(!preset_.inputSystems.empty());
    inputSystem_ = dictationInputSystem(preset_);
    timeLeft_ = preset_.durationSeconds;
    // Keeps the Preset's own time, because setExamOptions overwrites preset_.durationSeconds and
    // must be able to restore it.
    ownDurationSeconds_ = preset_.durationSeconds;
    // Counts whitespace-separated words, so "a  b\nc" counts 3; runs of spaces and an empty
    // passage add no words.
    passageWords_ = int(preset_.passage.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size());
    // A test without a positive speed requirement starts at 80 WPM.
    targetWpm_ = preset_.speedRequirement > 0 ? sanitisedDictationWpm(preset_.speedRequirement) : 80;
    const typing::TextResult shown = typing::passageShown(preset_, inputSystem());
    passageShown_ = shown.text;
    // A non-empty error blocks canStart and is shown as the last status line.
    passageError_ = shown.error;

    // Signals are connected only for the seams that exist, so a null player or a null speech
    // engine is never touched.
    if (ticker_)
        connect(ticker_.get(), &Ticker::ticked, this, &DictationSession::tick);
    if (player_) {
        connect(player_.get(), &MediaPlayer::ended, this, &DictationSession::onPlaybackEnded);
        connect(player_.get(), &MediaPlayer::failed, this, &DictationSession::onPlaybackFailed);
        connect(player_.get(), &MediaPlayer::lengthKnown, this, &DictationSession::setRecordingLength);
    }
    if (speech_)
        connect(speech_, &SpeechEngine::finished, this, &DictationSession::onSpeechFinished);
}

DictationSession::~DictationSession()
{
    // Stops the beats, any sound and the player before the owned ticker and player are destroyed.
    leave();
}

void DictationSession::setPacingTimer(std::unique_ptr<Ticker> timer)
{
    // Held only until the first paced play moves it into the new DictationPacer. After that the
    // member is empty and the pacer keeps the timer across plays.
    pacingTimer_ = std::move(timer);
}

void DictationSession::setExamOptions(const DictationExamOptions& options)
{
    // Refused once the dictation has started, so the transcription time cannot change under a
    // running clock.
    if (phase_ != DictationPhase::Intro)
        return;
    exam_ = options;
    // A zero transcription time restores the saved own duration: options of 600 seconds followed
    // by options of 0 bring back the Preset's original time.
    preset_.durationSeconds = options.transcriptionSeconds > 0 ? options.transcriptionSeconds : ownDurationSeconds_;
    timeLeft_ = preset_.durationSeconds;
    Q_EMIT changed();
}

void DictationSession::setTargetWpm(int wpm)
{
    const int w = sanitisedDictationWpm(wpm);
    if (w == targetWpm_)
        return;
    targetWpm_ = w;
    // Only a recording playing now is re-rated. A paused recording takes the rate at its next
    // play, and the voice uses the target when play builds its plan.
    if (player_ && playing_ && !speaking_)
        player_->setPlaybackRate(recordingRate());
    Q_EMIT changed();
}

void DictationSession::setRecordingLength(qint64 ms)
{
    // A non-positive length is ignored, so the recording's speed stays unknown rather than
    // infinite.
    if (ms <= 0)
        return;
    recordingMs_ = ms;
    if (player_ && playing_ && !speaking_)
        player_->setPlaybackRate(recordingRate());
    Q_EMIT changed();
}

std::optional<double> DictationSession::recordingWpm() const
{
    // Unknown without a recording, without a known length, or for a passage with no words.
    if (!recording_ || !recordingMs_ || passageWords_ == 0)
        return std::nullopt;
    return wordsPerMinute(passageWords_, double(*recordingMs_) / 1000.0);
}

double DictationSession::recordingRate() const
{
    const std::optional<double> own = recordingWpm();
    if (!own || *own <= 0)
        return speed_;
    // The target divided by the recording's own speed, kept within what the player allows. A
    // target of 80 over a 100 WPM recording plays at 0.8x; a 30 WPM recording would need 2.67x and
    // is held at 2.0x. While the length is unknown, the student's playback speed is used instead.
    return std::clamp(targetWpm_ / *own, kMinRecordingRate, kMaxRecordingRate);
}

std::optional<double> DictationSession::recordingResultWpm() const
{
    const std::optional<double> own = recordingWpm();
    if (!own)
        return std::nullopt;
    // The own speed times the clamped rate: 30 WPM at 2.0x is heard at 60 WPM.
    return *own * recordingRate();
}

double DictationSession::actualWpm() const
{
    return pacer_ ? pacer_->actualWpm() : 0.0;
}

QString DictationSession::paceText() const
{
    // A playable recording takes precedence over the voice's line.
    if (recording_ && player_) {
        const std::optional<double> own = recordingWpm();
        if (!own)
            return {};
        // Has a value whenever recordingWpm does, because it is derived from it.
        const double heard = *recordingResultWpm();
        QString line = QStringLiteral("Recording: %1 WPM as recorded · played at %2x = %3 WPM")
                           .arg(std::lround(*own))
                           .arg(QString::number(recordingRate(), 'f', 2))
                           .arg(std::lround(heard));
        // The note appears only when clamping keeps the rounded heard speed off the target, as
        // with 60 against 80.
        if (std::lround(heard) != targetWpm_)
            line += QStringLiteral(" (the nearest the player allows to %1 WPM)").arg(targetWpm_);
        return line;
    }
    // The voice line needs a voice, a speech engine and a pacer or a timer to build one. A voice
    // reading in one utterance gets no pace line.
    if (!voice_ || !speech_ || (!pacingTimer_ && !pacer_))
        return {};
    QString line = QStringLiteral("Target %1 WPM").arg(targetWpm_);
    if (pacer_ && pacer_->wordsSpoken() > 0)
        line += QStringLiteral(" · now %1 WPM").arg(std::lround(pacer_->actualWpm()));
    return line;
}

void DictationSession::endReading()
{
    // Ignored outside the reading phase, so a countdown already running is not restarted.
    if (phase_ != DictationPhase::Reading)
        return;
    startCountdown();
}

bool DictationSession::isFeedPreset() const
{
    // Feed Presets are recognised by their id prefix; statusLines words the ready line by it.
    return preset_.id.startsWith(QLatin1String("remote-"));
}

void DictationSession::setRecording(std::optional<storage::StoredRecording> recording)
{
    // Silences the current recording before the player's audio is replaced under it.
    if (playing_)
        silence();
    // A stored file that is not a recording (a text file once chosen by its name) would "play"
    // silently for ever: it is set aside, and the intro says so.
    recordingUnreadable_ = recording && shell::audioTypeOfContent(recording->audio).isEmpty();
    if (recordingUnreadable_)
        recording.reset();
    recording_ = std::move(recording);
    // The new recording's length is unknown until the player reports it, so meanwhile its rate
    // falls back to the playback speed.
    recordingMs_.reset();
    stopped_ = false;
    playbackError_.clear();
    if (player_)
        player_->setAudio(recording_ ? recording_->audio : QByteArray(), recording_ ? recording_->mimeType : QString());
    Q_EMIT changed();
}

void DictationSession::setVoice(std::optional<SpeechVoice> voice)
{
    voice_ = std::move(voice);
    // Setting a voice, even no voice, marks the search as done, so the status lines stop saying a
    // voice is being looked for.
    voiceChecked_ = true;
    Q_EMIT changed();
}

void DictationSession::setVoiceChecked(bool checked)
{
    voiceChecked_ = checked;
    Q_EMIT changed();
}

void DictationSession::setAudioStatus(AudioStatus status)
{
    audioStatus_ = status;
    Q_EMIT changed();
}

void DictationSession::setSoundOutput(bool available)
{
    soundOutput_ = available;
    Q_EMIT changed();
}

bool DictationSession::canStart() const
{
    if (phase_ != DictationPhase::Intro || audioStatus_ == AudioStatus::Loading || !passageError_.isEmpty())
        return false;
    // Either pair is enough: a recording needs the player, a voice needs the speech engine.
    return (recording_ && player_) || (voice_ && speech_);
}

QStringList DictationSession::statusLines() const
{
    QStringList lines;
    if (audioStatus_ == AudioStatus::Loading)
        lines << QStringLiteral("Downloading the dictation audio (one time, about 5 MB)…");
    if (audioStatus_ == AudioStatus::Offline && !recording_)
        lines << QStringLiteral(
            "Could not download this dictation's audio. Connect to the internet once and open this test again.");
    if (recordingUnreadable_)
        lines << kUnreadableRecordingMessage;
    // Exactly one source line is added. A recording comes before a voice, and a missing voice is
    // reported only once the search is marked done.
    if (recording_)
        lines << (isFeedPreset() ? QStringLiteral("✓ Dictation audio ready.")
                                 : QStringLiteral("✓ Using your own recorded dictation."));
    else if (voice_)
        lines << QStringLiteral("Using this computer's built-in voice to read the passage aloud.");
    else if (!voiceChecked_)
        lines << QStringLiteral("Looking for a speech voice on this computer…");
    else
        lines << QStringLiteral("No Hindi/English voice is available on this computer for automatic dictation. "
                                "Record your own version to continue.");
    if (!soundOutput_)
        lines << kNoSoundOutputMessage;
    if (!passageError_.isEmpty())
        lines << passageError_;
    return lines;
}

void DictationSession::setPlaybackSpeed(double speed)
{
    const double snapped = snapSpeed(speed);
    // A speed that snaps to the current one changes nothing and sends no signal.
    if (std::fabs(snapped - speed_) < 1e-9)
        return;
    speed_ = snapped;
    if (player_ && playing_ && !speaking_)
        player_->setPlaybackRate(recordingRate());
    Q_EMIT changed();
}

QString DictationSession::playbackSpeedText() const
{
    return QString::number(speed_, 'f', 2) + QLatin1Char('x');
}

QString DictationSession::playStatusText() const
{
    // Checked in this order; play clears the finished and stopped flags when it starts.
    if (playing_)
        return QStringLiteral("Playing…");
    if (finishedPlaying_)
        return QStringLiteral("Finished playing.");
    if (stopped_)
        return QStringLiteral("Stopped.");
    return QStringLiteral("Ready.");
}

bool DictationSession::startDictation()
{
    if (!canStart())
        return false;
    // The phase is set first because play refuses to run outside the Dictation phase.
    setPhase(DictationPhase::Dictation);
    play();
    return true;
}

void DictationSession::play()
{
    // Refused while sounding, and under play-once after the first play has begun.
    if (phase_ != DictationPhase::Dictation || playing_ || playedOnce())
        return;
    finishedPlaying_ = false;
    stopped_ = false;
    playbackError_.clear();
    // Reported only when something could have sounded. With no source at all, both branches below
    // are skipped and only the change is signalled.
    if (!soundOutput_ && ((recording_ && player_) || (voice_ && speech_))) {
        // Nothing would be heard: say so rather than show it playing.
        playbackError_ = kCannotBeHeardMessage;
        Q_EMIT changed();
        return;
    }
    if (recording_ && player_) {
        // The rate is set before playback starts, so the first words are already at the target
        // speed.
        player_->setPlaybackRate(recordingRate());
        speaking_ = false;
        playing_ = true;
        // Marked when playback starts, not when it ends, so play-once counts a play that later
        // fails.
        playedOnce_ = true;
        player_->play();
    } else if (voice_ && speech_) {
        speaking_ = true;
        playing_ = true;
        playedOnce_ = true;
        // Cancels any speech still running before the new reading starts from the beginning.
        speech_->cancel();
        // The timer has moved into the pacer after the first paced play, so either one means
        // pacing.
        if (pacingTimer_ || pacer_) {
            // Phrase by phrase at the chosen speed; the pacer keeps the timer between runs.
            if (!pacer_) {
                // Builds the plan from the passage at the target speed. The pacer takes ownership
                // of the timer, which leaves pacingTimer_ empty from here on.
                pacer_ = std::make_unique<DictationPacer>(planDictation(preset_.passage, targetWpm_), speech_, *voice_,
                                                          clock_, std::move(pacingTimer_));
                connect(pacer_.get(), &DictationPacer::finished, this, &DictationSession::onPacerFinished);
                connect(pacer_.get(), &DictationPacer::progressed, this, &DictationSession::changed);
            } else {
                // Rebuilds the plan, so a target or voice changed since the last play applies.
                pacer_->setPlan(planDictation(preset_.passage, targetWpm_), *voice_);
            }
            pacer_->start();
        } else {
            // Without pacing, the whole passage is one utterance at the playback speed, not at the
            // target WPM.
            speech_->speak(preset_.passage, *voice_, speed_);
        }
    }
    Q_EMIT changed();
}

void DictationSession::stop()
{
    // Under play-once the dictation cannot be paused.
    if (!playing_ || exam_.playOnce)
        return;
    silence();
    stopped_ = true;
    Q_EMIT changed();
}

void DictationSession::silence()
{
    // speaking_ picks the source: the voice is cancelled through the pacer when there is one, else
    // through the engine. A recording is only paused, so the next play resumes where it stood.
    if (speaking_) {
        if (pacer_)
            pacer_->cancel();
        else if (speech_)
            speech_->cancel();
    } else if (player_) {
        player_->pause();
    }
    playing_ = false;
    speaking_ = false;
}

void DictationSession::readyToType()
{
    if (phase_ != DictationPhase::Dictation)
        return;
    if (playing_)
        silence();
    // An exam reading time comes between the dictation and the countdown, counted down by the same
    // one-second beats.
    if (exam_.readingSeconds > 0) {
        readingLeft_ = exam_.readingSeconds;
        setPhase(DictationPhase::Reading);
        if (ticker_)
            ticker_->start(1000);
        return;
    }
    startCountdown();
}

void DictationSession::startCountdown()
{
    // Restarting the Ticker here covers both entries: straight from the dictation, or from the end
    // of the reading time.
    countdown_ = kCountdownSeconds;
    setPhase(DictationPhase::Countdown);
    if (ticker_)
        ticker_->start(1000);
}

QString DictationSession::countdownText() const
{
    // Zero shows "Go!".
    return countdown_ > 0 ? QString::number(countdown_) : QStringLiteral("Go!");
}

void DictationSession::tick()
{
    if (phase_ == DictationPhase::Reading) {
        // Reading time loses one second per beat, and reaching zero starts the countdown.
        readingLeft_ = std::max(0, readingLeft_ - 1);
        if (readingLeft_ == 0)
            startCountdown();
        else
            Q_EMIT changed();
        return;
    }
    if (phase_ == DictationPhase::Countdown) {
        // After kCountdownSeconds beats the transcription begins with its full time.
        countdown_ = std::max(0, countdown_ - 1);
        if (countdown_ == 0) {
            // startMs_ is the reference both for the clock catch-up below and for secondsUsed in
            // submit.
            startMs_ = clock_.nowMs();
            timeLeft_ = preset_.durationSeconds;
            setPhase(DictationPhase::Transcription);
        } else {
            Q_EMIT changed();
        }
        return;
    }
    if (phase_ != DictationPhase::Transcription)
        return;
    // One second less at every beat; a beat that comes late (a busy or sleeping computer)
    // catches up with the clock.
    const qint64 elapsedMs = clock_.nowMs() - startMs_.value_or(clock_.nowMs());
    // Example: in a 600-second test, five beats have left 595, but a late beat finds 8000 ms
    // elapsed. byClock is 592, and the time left becomes min(594, 592) = 592.
    const long long elapsed = typing::roundToWhole(double(std::max<qint64>(0, elapsedMs)) / 1000.0);
    const int byClock = int(std::max<long long>(0, preset_.durationSeconds - elapsed));
    // The last second, or a clock that has run out, submits at once.
    if (timeLeft_ <= 1 || byClock <= 0) {
        timeLeft_ = 0;
        submit();
        return;
    }
    timeLeft_ = std::min(timeLeft_ - 1, byClock);
    Q_EMIT changed();
}

DictationSession::TypingOutcome DictationSession::propose(const QString& proposed, bool keyboardSound)
{
    TypingOutcome out;
    // Refused outside the transcription phase; an unchanged text is not an edit and is reported as
    // not accepted.
    if (phase_ != DictationPhase::Transcription || proposed == typed_)
        return out;
    // acceptEdit judges the edit under the Preset's backspace mode and the length cap.
    if (!typing::acceptEdit(typed_, proposed, preset_.backspaceMode, maximumLength()))
        return out;
    out.accepted = true;
    // Any shorter text counts as one backspace, however many characters went. A same-length
    // replacement counts as neither a backspace nor a click.
    out.backspace = proposed.size() < typed_.size();
    out.click = proposed.size() > typed_.size() && keyboardSound;
    if (out.backspace)
        ++backspaces_;
    typed_ = proposed;
    Q_EMIT changed();
    return out;
}

int DictationSession::maximumLength() const
{
    // A 500-character shown passage allows at most 1000 characters.
    return int(2 * passageShown_.size());
}

QString DictationSession::timeLeftText() const
{
    return typing::formatClock(timeLeft_);
}

int DictationSession::liveWpm() const
{
    // The time used comes from the beat-kept time left, not from the wall clock.
    const int used = std::max(0, preset_.durationSeconds - timeLeft_);
    return keyboard::itemStatistics(typed_, passageShown_, used).wpm;
}

std::optional<storage::Attempt> DictationSession::submit()
{
    if (phase_ != DictationPhase::Transcription)
        return std::nullopt;
    // Stopped first, so no later beat can arrive after scoring.
    if (ticker_)
        ticker_->stop();
    // Without a start time the elapsed time is 0.
    const qint64 elapsedMs = clock_.nowMs() - startMs_.value_or(clock_.nowMs());
    // Turned into seconds by typing::secondsUsed, together with the test length.
    secondsUsed_ = typing::secondsUsed(elapsedMs, preset_.durationSeconds);

    typing::SubmitRequest request;
    request.preset = preset_;
    request.inputSystem = inputSystem();
    request.passageShown = passageShown_;
    request.typed = typed_;
    request.secondsUsed = secondsUsed_;
    request.lengthSeconds = preset_.durationSeconds;
    request.wordMethod = preset_.wordMethod;
    request.backspaces = backspaces();
    typing::SubmittedAttempt scored = typing::submitAttempt(request);
    scored.attempt.presetTitle = preset_.title + kDictationTitleSuffix;
    result_ = scored.score;
    // Finished is set before the attempt is signalled, so handlers already see the end and a
    // second submit returns nothing.
    setPhase(DictationPhase::Finished);
    Q_EMIT submitted(scored.attempt);
    return scored.attempt;
}

void DictationSession::tryAgain()
{
    if (ticker_)
        ticker_->stop();
    if (playing_)
        silence();
    // silence only pauses a recording, so the player is also stopped.
    if (player_)
        player_->stop();  // the next dictation starts from the beginning
    typed_.clear();
    timeLeft_ = preset_.durationSeconds;
    result_.reset();
    startMs_.reset();
    secondsUsed_ = 0;
    finishedPlaying_ = false;
    stopped_ = false;
    // Cleared so that play-once allows one play in the new attempt.
    playedOnce_ = false;
    readingLeft_ = 0;
    playbackError_.clear();
    backspaces_ = 0;
    countdown_ = kCountdownSeconds;
    // Recording, voice, playback speed, target speed and pacer are kept.
    setPhase(DictationPhase::Intro);
}

void DictationSession::leave()
{
    // Stops everything without changing the phase.
    if (ticker_)
        ticker_->stop();
    if (playing_)
        silence();
    if (player_)
        player_->stop();
}

void DictationSession::setPhase(DictationPhase phase)
{
    phase_ = phase;
    // phaseChanged is always sent before the general changed signal.
    Q_EMIT phaseChanged(phase);
    Q_EMIT changed();
}

void DictationSession::onPlaybackEnded()
{
    // Ignored when nothing is playing or the voice is the source, for example an end that arrives
    // after a stop.
    if (!playing_ || speaking_)
        return;
    playing_ = false;
    finishedPlaying_ = true;
    Q_EMIT changed();
}

void DictationSession::onPlaybackFailed(const QString& message)
{
    // A player failure is ignored while the voice speaks.
    if (speaking_)
        return;
    playing_ = false;
    playbackError_ = message;
    Q_EMIT changed();
}

void DictationSession::onPacerFinished()
{
    // Counts only while the voice is playing; a cancel through silence has already cleared both
    // flags.
    if (!playing_ || !speaking_)
        return;
    playing_ = false;
    speaking_ = false;
    finishedPlaying_ = true;
    Q_EMIT changed();
}

void DictationSession::onSpeechFinished()
{
    // With a pacer, its own finished signal ends the reading, so the engine's signal is ignored
    // here.
    if (!playing_ || !speaking_ || pacer_)
        return;
    playing_ = false;
    speaking_ = false;
    finishedPlaying_ = true;
    Q_EMIT changed();
}

} // namespace lekhora::steno
