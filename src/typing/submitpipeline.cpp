/*
 * Turns a finished typing test into a score and a record ready to save. The caller first uses
 * passageShown to get the text the student sees and secondsUsed to get the time taken, then puts
 * both into a SubmitRequest. submitAttempt prepares the typed text, brings both texts to the
 * comparison script and scores them under the Preset's profile. It then builds the record through
 * attemptRecord and adds the serialised details, the report mode and any unofficial reason.
 */
#include "typing/submitpipeline.h"

#include "typing/attemptdetails.h"
#include "typing/hinditext.h"
#include "typing/rounding.h"

#include <algorithm>

namespace lekhora::typing {

TextResult passageShown(const Preset& preset, const InputSystem& inputSystem)
{
    return preparePassage(inputSystem, preset.passage);
}

int secondsUsed(qint64 elapsedMs, int lengthSeconds)
{
    // Negative elapsed time counts as 0 and the result is never below 1. For example, 0 ms gives
    // 1, and 61 400 ms on a 60-second test rounds to 61 and is then capped to 60. A length of 0 or
    // less means no cap.
    const long long rounded = roundToWhole(double(std::max<qint64>(0, elapsedMs)) / 1000.0);
    long long used = std::max<long long>(1, rounded);
    if (lengthSeconds > 0)
        used = std::min<long long>(used, lengthSeconds);
    return int(std::max<long long>(1, used));
}

SubmittedAttempt submitAttempt(const SubmitRequest& request)
{
    const InputSystem& system = request.inputSystem;
    // Only the typed text goes through prepareTypedText, and only its comparisonText is used. The
    // passage is taken as already prepared, since the request carries it as shown.
    const QString typed = toComparisonScript(prepareTypedText(request.typed, system).comparisonText, system);
    const QString passage = toComparisonScript(request.passageShown, system);
    SubmittedAttempt out;
    // A dictation is due in full: words never transcribed are omissions. A typing test that ran
    // out of time lists the words it did not reach as remaining.
    const UntypedWords untyped =
        request.preset.category == TestCategory::Stenography ? UntypedWords::Omitted : UntypedWords::Remaining;
    // At least one second is passed on, even when the request holds 0 or less. details.secondsUsed
    // below gets the same clamp, so the reopened report uses the same time.
    out.score = scoreAttempt(typed, passage, std::max(1, request.secondsUsed), request.wordMethod,
                             request.preset.scoringProfile, untyped);
    out.attempt = attemptRecord(request.preset, system, request.lengthSeconds, out.score);
    AttemptDetails details;
    details.preset = request.preset;
    // The details keep the passage as shown in passageShown, so the copy of the Preset's own
    // passage is emptied. The passage override of the input system is dropped in the same way.
    details.preset.passage.clear();
    details.inputSystem = system;
    details.inputSystem.passageOverride.reset();
    details.passageShown = request.passageShown;
    details.typed = request.typed;
    details.secondsUsed = std::max(1, request.secondsUsed);
    details.lengthSeconds = request.lengthSeconds;
    details.wordMethod = request.wordMethod;
    details.backspaces = request.backspaces;
    details.mode = request.mode;
    details.unlockedRules = request.unlockedRules;
    // Key times are kept only when there is exactly one per typed UTF-16 unit. If the counts
    // differ, every key time is dropped.
    if (request.keyTimes.size() == size_t(request.typed.size()))
        details.keyTimes = request.keyTimes;
    out.attempt.details = attemptDetailsText(details);
    out.attempt.mode = reportModeName(request.mode);
    // Gives an empty string when there is no unofficial reason. The attempt report screen shows
    // its unofficial note only when this is non-empty.
    out.attempt.unofficialReason = unofficialReason(details).value_or(QString());
    return out;
}

// Copies the identity and the figures of a scored attempt. Its details, mode and unofficial reason
// are left empty here and are filled by submitAttempt.
storage::Attempt attemptRecord(const Preset& preset, const InputSystem& inputSystem, int lengthSeconds,
                               const Score& score)
{
    storage::Attempt a;
    a.presetId = preset.id;
    a.presetTitle = preset.title;
    a.language = languageName(preset.language);
    a.inputSystemLabel = inputSystem.label;
    a.durationSeconds = lengthSeconds;
    a.grossWpm = score.grossWpm;
    a.netWpm = score.netWpm;
    a.accuracy = score.accuracy;
    a.fullMistakes = score.analysis.fullErrors;
    a.halfMistakes = score.analysis.halfErrors;
    a.passed = score.passed;
    a.passageId = preset.bankPassageId;
    return a;
}

} // namespace lekhora::typing
