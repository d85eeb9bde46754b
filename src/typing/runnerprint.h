#pragma once

// The page the typing runner's "⬇ Download Test" prints.

#include "print/printrequest.h"
#include "typing/inputsystem.h"
#include "typing/preset.h"

#include <QString>
#include <QStringList>

namespace lekhora::typing {

// The request of the typing runner: the Preset's title; the details language, minutes of the
// length in force + " minutes", speed + " WPM required", accuracy + "% accuracy" (only when not
// 0) and the passage's word count + " words"; the passage shown in the passage font at
// max(16, passage size); for a Kruti Dev input system the compiled-in Kruti Dev font.
print::PrintRequest runnerPrintRequest(const Preset& preset, const InputSystem& inputSystem, int lengthSeconds,
                                       const QString& passageShown, const QStringList& passageFont, int passageSize);

} // namespace lekhora::typing
