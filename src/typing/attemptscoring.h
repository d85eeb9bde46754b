#pragma once

// Scoring a typed attempt the way the typing screens do: the typed text is prepared for its
// input system, Kruti Dev text on both sides is converted to Unicode, and the two are scored under
// the Preset's profile.

#include "typing/inputsystem.h"
#include "typing/preset.h"
#include "typing/scoring.h"

#include <QString>

namespace lekhora::typing {

// `passageShown` is the passage as the student saw it (`preparePassage`): Kruti Dev for the Kruti
// Dev input system. `typed` is the text as typed.
Score scoreTypedAttempt(const Preset& preset, const InputSystem& inputSystem, const QString& passageShown,
                        const QString& typed, double elapsedSeconds, WordMethod wordMethod);

} // namespace lekhora::typing
