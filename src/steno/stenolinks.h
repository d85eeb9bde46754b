#pragma once

// Addresses the stenography screens lead to, and the detail line of a practice test.

#include "typing/preset.h"

#include <QString>

namespace lekhora::steno {

// "/run/" + id, with "?mode=practice" for the quick practice list.
QString runAddress(const QString& presetId, bool practice = false);
// "/dictation/" + id.
QString dictationAddress(const QString& presetId);
// speed + " WPM dictation · " + minutes + " minutes", e.g. "80 WPM dictation · 10 minutes".
QString practiceDetailLine(const typing::Preset& preset);

} // namespace lekhora::steno
