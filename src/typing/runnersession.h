#pragma once

// One typing test on the runner screen, without the widgets: the Preset, the chosen input
// system and rules, the typed text under the backspace rule, the countdown measured on a
// monotonic clock, and the one submission of the attempt.
//
//   before start ──start()──▶ running ──submit() / time out──▶ finished ──tryAgain()──▶ before start

#include "keyboard/keysounds.h"
#include "storage/typingpreferences.h"
#include "typing/clock.h"
#include "typing/preset.h"
#include "typing/runnerrules.h"
#include "typing/submitpipeline.h"

#include <QString>

#include <optional>
#include <vector>

namespace lekhora::typing {

// What an offered edit of the typed text led to.
struct TypingOutcome {
    bool accepted = false;
    bool backspace = false;                    // the text became shorter
    std::optional<keyboard::KeySound> sound;      // the sound the student asked for, if any
};

class RunnerSession {
public:
    RunnerSession(Preset preset, RunMode mode, const Clock& clock);

    const Preset& preset() const { return preset_; }
    RunMode mode() const { return mode_; }

    // Choices, before the start. Changes the rules forbid are ignored (false).
    const RunnerChoices& choices() const { return choices_; }
    bool examRules() const { return mode_ == RunMode::Exam && !choices_.unlocked; }
    bool setMinutes(int minutes);
    bool setBackspaceMode(BackspaceMode mode);
    bool setWordMethod(WordMethod method);
    bool setUnlocked(bool unlocked);
    // Backspace, word calculation and minutes back to the Preset's, rules locked (before the
    // start only).
    void resetChoices();

    // The input system, chosen before the start; the first one at first.
    int inputSystemIndex() const { return inputSystem_; }
    const InputSystem& inputSystem() const;
    bool chooseInputSystem(int index);
    // The passage as shown for the input system (empty when it cannot be shown).
    const QString& passage() const { return passage_; }
    // Why the passage cannot be shown, or empty.
    const QString& passageError() const { return passageError_; }

    RulesInForce rules(const storage::TypingPreferences& preferences) const;
    int lengthSeconds() const;

    bool started() const { return started_; }
    bool finished() const { return finished_; }
    bool running() const { return started_ && !finished_; }

    // Starts the test now.
    void start();
    // Offers a new typed text (a running test only). Accepted under the backspace rule in force
    // with the passage's length as the limit: a shorter text counts a backspace; a longer one
    // sounds its last character against the passage (click when equal and `keyboardSound`,
    // mistake when different and `errorSound`).
    TypingOutcome propose(const QString& proposed, bool keyboardSound, bool errorSound);
    const QString& typed() const { return typed_; }
    int backspaces() const { return backspaces_; }

    // Seconds left: the length in force before the start, counted down from the start moment on
    // the clock while running, 0 once time is up.
    int remainingSeconds() const;
    // Milliseconds since the start on the clock (frozen at the submission); 0 before the start.
    qint64 elapsedMs() const;
    // Seconds used so far (length in force − remaining).
    int usedSeconds() const { return lengthSeconds() - remainingSeconds(); }
    // The one-second tick: true when time has run out and the test must now be submitted.
    bool tick();
    bool timeUp() const;

    // Scores the attempt — once. Nothing when the test is not running (not started, or already
    // submitted), so a tick arriving after "Submit" cannot score it twice.
    std::optional<SubmittedAttempt> submit();
    const std::optional<Score>& score() const { return score_; }

    // Back to before the start with an empty text; choices and input system stay.
    void tryAgain();

    // Before the start only: the same test with other passages (another passage of the bank, or
    // the built-in sample again). Choices and input system stay. False once started or when
    // `preset` is another test.
    bool replacePassage(const Preset& preset);

private:
    void refreshPassage();

    Preset preset_;
    RunMode mode_;
    const Clock* clock_;
    RunnerChoices choices_;
    int inputSystem_ = 0;
    QString passage_;
    QString passageError_;

    bool started_ = false;
    bool finished_ = false;
    qint64 startMs_ = 0;
    qint64 finishedMs_ = 0;
    QString typed_;
    int backspaces_ = 0;
    std::vector<int> keyTimes_;  // for each character typed: milliseconds from the start
    std::optional<Score> score_;
};

} // namespace lekhora::typing
