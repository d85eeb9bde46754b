/*
 * Brings the typed text, after preparing it for its input system, and the passage as shown into
 * the comparison script, then scores them with scoreAttempt under the preset's scoring profile.
 */
#include "typing/attemptscoring.h"

#include "typing/hinditext.h"

namespace lekhora::typing {

Score scoreTypedAttempt(const Preset& preset, const InputSystem& inputSystem, const QString& passageShown,
                        const QString& typed, double elapsedSeconds, WordMethod wordMethod)
{
    const QString typedText = toComparisonScript(prepareTypedText(typed, inputSystem).comparisonText, inputSystem);
    const QString passage = toComparisonScript(passageShown, inputSystem);
    return scoreAttempt(typedText, passage, elapsedSeconds, wordMethod, preset.scoringProfile, true);
}

} // namespace lekhora::typing
