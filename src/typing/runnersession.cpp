/*
 * Holds one typing attempt from setup through submission. Before start() the setters change the
 * choices, the input system or the Preset, each refusing once started. start() stamps the clock;
 * propose() then checks each edit against the backspace rule, counts backspaces, picks a key sound
 * and records per-character arrival times. submit() freezes the end time and hands a SubmitRequest
 * to submitAttempt. tryAgain() clears the attempt but keeps the Preset, input system and choices.
 * The Clock is held by pointer, so it must outlive the session.
 */
#include "typing/runnersession.h"

#include "typing/acceptedit.h"

#include <algorithm>
#include <limits>

namespace lekhora::typing {

RunnerSession::RunnerSession(Preset preset, RunMode mode, const Clock& clock)
    : preset_(std::move(preset))
    , mode_(mode)
    , clock_(&clock)
    , choices_(initialChoices(preset_))
{
    // Fills passage_ and passageError_ so the passage can be shown before any other call.
    refreshPassage();
}

bool RunnerSession::replacePassage(const Preset& preset)
{
    // Only the same Preset with the same number of input systems is accepted, so the chosen
    // input-system index stays valid.
    if (started_ || preset.id != preset_.id || preset.inputSystems.size() != preset_.inputSystems.size())
        return false;
    preset_ = preset;
    refreshPassage();
    return true;
}

bool RunnerSession::setMinutes(int minutes)
{
    // While exam rules are locked the choice setters refuse; setUnlocked(true) in exam mode opens
    // them.
    if (started_ || examRules() || minutes < 1)
        return false;
    choices_.minutes = minutes;
    return true;
}

bool RunnerSession::setBackspaceMode(BackspaceMode mode)
{
    if (started_ || examRules())
        return false;
    choices_.backspaceMode = mode;
    return true;
}

bool RunnerSession::setWordMethod(WordMethod method)
{
    if (started_ || examRules())
        return false;
    choices_.wordMethod = method;
    return true;
}

bool RunnerSession::setUnlocked(bool unlocked)
{
    if (started_ || mode_ != RunMode::Exam)
        return false;
    choices_.unlocked = unlocked;
    return true;
}

void RunnerSession::resetChoices()
{
    if (started_)
        return;
    // Also re-locks the rules, since initialChoices sets unlocked to false.
    choices_ = initialChoices(preset_);
}

const InputSystem& RunnerSession::inputSystem() const
{
    // An out-of-range index yields a shared default-constructed InputSystem instead of an
    // out-of-bounds access.
    static const InputSystem none;
    if (inputSystem_ < 0 || inputSystem_ >= int(preset_.inputSystems.size()))
        return none;
    return preset_.inputSystems[size_t(inputSystem_)];
}

bool RunnerSession::chooseInputSystem(int index)
{
    if (started_ || index < 0 || index >= int(preset_.inputSystems.size()))
        return false;
    inputSystem_ = index;
    refreshPassage();
    return true;
}

void RunnerSession::refreshPassage()
{
    const TextResult shown = passageShown(preset_, inputSystem());
    passage_ = shown.text;
    passageError_ = shown.error;
}

RulesInForce RunnerSession::rules(const storage::TypingPreferences& preferences) const
{
    return rulesInForce(preset_, mode_, choices_, preferences);
}

int RunnerSession::lengthSeconds() const
{
    // Matches rulesInForce's lengthSeconds for the same mode and choices.
    return examRules() ? preset_.durationSeconds : choices_.minutes * 60;
}

void RunnerSession::start()
{
    // A second start() is ignored; only tryAgain() clears started_, so it is needed before another
    // attempt.
    if (started_)
        return;
    started_ = true;
    finished_ = false;
    startMs_ = clock_->nowMs();
}

TypingOutcome RunnerSession::propose(const QString& proposed, bool keyboardSound, bool errorSound)
{
    TypingOutcome out;
    // Nothing is recorded, and the outcome stays unaccepted, when the session is not running or
    // the text is unchanged.
    if (!running() || proposed == typed_)
        return out;
    const BackspaceMode mode = examRules() ? preset_.backspaceMode : choices_.backspaceMode;
    // A rejected edit leaves typed_, the backspace count and the key times untouched.
    if (!acceptEdit(typed_, proposed, mode, int(passage_.size())))
        return out;
    out.accepted = true;
    // Any shrink counts as one backspace however many characters went; a same-length replacement
    // counts neither as a backspace nor as a keystroke sound.
    if (proposed.size() < typed_.size()) {
        out.backspace = true;
        ++backspaces_;
    } else if (proposed.size() > typed_.size()) {
        const qsizetype at = proposed.size() - 1;
        // Only the last character is compared with the passage at the same position; one typed
        // past the passage's end counts as wrong.
        const bool right = at < passage_.size() && proposed.at(at) == passage_.at(at);
        if (right && keyboardSound)
            out.sound = keyboard::KeySound::Click;
        else if (!right && errorSound)
            out.sound = keyboard::KeySound::Mistake;
    }
    // The moment each character arrived, for the key-to-key timings of the weak-key figures.
    qsizetype same = 0;
    // Example: typed_ "abc" and proposed "abxd" share 2 characters, so keyTimes_ is cut to 2 and
    // two entries with the current time are appended; keyTimes_ always has one entry per character
    // of typed_.
    while (same < typed_.size() && same < proposed.size() && typed_.at(same) == proposed.at(same))
        ++same;
    keyTimes_.resize(size_t(same));
    // Milliseconds since start, clamped so a clock that goes backwards gives 0 and a very long run
    // does not overflow int.
    const int now = int(std::clamp<qint64>(clock_->nowMs() - startMs_, 0, std::numeric_limits<int>::max()));
    keyTimes_.insert(keyTimes_.end(), size_t(proposed.size() - same), now);
    typed_ = proposed;
    return out;
}

int RunnerSession::remainingSeconds() const
{
    const int length = lengthSeconds();
    if (!started_)
        return length;
    const qint64 elapsedWhole = elapsedMs() / 1000;
    // Elapsed time is truncated to whole seconds: after 59.9 s of a 60 s length, 1 second remains.
    return int(std::clamp<qint64>(length - elapsedWhole, 0, length));
}

qint64 RunnerSession::elapsedMs() const
{
    if (!started_)
        return 0;
    // After submit() the end is frozen at finishedMs_, so elapsed time stops growing.
    return std::max<qint64>(0, (finished_ ? finishedMs_ : clock_->nowMs()) - startMs_);
}

bool RunnerSession::timeUp() const
{
    return running() && remainingSeconds() <= 0;
}

bool RunnerSession::tick()
{
    // Only reports that time is up; submitting on timeout is left to the caller.
    return timeUp();
}

std::optional<SubmittedAttempt> RunnerSession::submit()
{
    if (!running())
        return std::nullopt;
    finished_ = true;
    finishedMs_ = clock_->nowMs();
    SubmitRequest request;
    request.preset = preset_;
    request.inputSystem = inputSystem();
    request.passageShown = passage_;
    request.typed = typed_;
    request.lengthSeconds = lengthSeconds();
    request.secondsUsed = secondsUsed(finishedMs_ - startMs_, request.lengthSeconds);
    // Exam rules use the Preset's word method, otherwise the student's choice, the same split
    // rulesInForce makes.
    request.wordMethod = examRules() ? preset_.wordMethod : choices_.wordMethod;
    request.backspaces = backspaces();
    request.keyTimes = keyTimes_;
    request.mode = mode_ == RunMode::Practice ? ReportMode::Practice : ReportMode::Exam;
    // Marks exam attempts run with unlocked rules; practice attempts are never flagged.
    request.unlockedRules = mode_ == RunMode::Exam && choices_.unlocked;
    SubmittedAttempt submitted = submitAttempt(request);
    score_ = submitted.score;
    return submitted;
}

void RunnerSession::tryAgain()
{
    // Preset, input system, passage and choices are kept, so the next attempt starts under the
    // same setup.
    started_ = false;
    finished_ = false;
    startMs_ = 0;
    finishedMs_ = 0;
    typed_.clear();
    keyTimes_.clear();
    backspaces_ = 0;
    score_.reset();
}

} // namespace lekhora::typing
