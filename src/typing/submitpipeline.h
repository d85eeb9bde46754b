#pragma once

// From a finished typing test to its saved record: both texts prepared for comparison, the
// attempt scored under the test's rules, and the Attempt record the results database keeps.

#include "storage/attempt.h"
#include "typing/inputsystem.h"
#include "typing/preset.h"
#include "typing/reportverdict.h"
#include "typing/scoring.h"
#include "typing/textresult.h"

#include <QString>

#include <vector>

namespace lekhora::typing {

// The passage the student sees and types: the Kruti Dev passage for a Kruti Dev input system,
// otherwise the Preset's passage prepared for display and comparison.
TextResult passageShown(const Preset& preset, const InputSystem& inputSystem);

// Whole seconds used by an attempt: max(1, round(elapsed ÷ 1000 ms)), never more than the test's
// length (a tick that arrives late does not add time to a test that ran out).
int secondsUsed(qint64 elapsedMs, int lengthSeconds);

struct SubmitRequest {
    Preset preset;
    InputSystem inputSystem;
    QString passageShown;  // as shown (Kruti Dev for the Kruti Dev input system)
    QString typed;         // as typed
    int secondsUsed = 1;
    int lengthSeconds = 0;  // the test length in force: stored with the attempt
    WordMethod wordMethod = WordMethod::Characters;  // in force
    // Kept with the attempt so that its report can be opened again.
    int backspaces = 0;
    ReportMode mode = ReportMode::Exam;
    bool unlockedRules = false;
    std::vector<int> keyTimes{};  // when each typed character arrived (ms from the start), if known
};

struct SubmittedAttempt {
    Score score;
    storage::Attempt attempt;  // ready for saveAttempt (no id, no creation time), with its details
};

// Scores the typed text against the passage — both prepared and brought to Unicode — with the
// seconds used, the word calculation in force and the Preset's Scoring profile, and fills the
// Attempt record. Untyped words are listed as remaining for a typing Preset and count as omissions
// (missing words, full mistakes) for a stenography Preset, whose whole passage is dictated.
SubmittedAttempt submitAttempt(const SubmitRequest& request);

// The Attempt record of a scored typing test.
storage::Attempt attemptRecord(const Preset& preset, const InputSystem& inputSystem, int lengthSeconds,
                               const Score& score);

} // namespace lekhora::typing
