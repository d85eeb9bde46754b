#pragma once

// The instruction lines of a stenography board's page for one language.

#include "steno/stenoboard.h"

#include <QString>
#include <QStringList>

namespace lekhora::steno {

// In order: the simulation notice, the target pattern, whether the figures are researched or a
// baseline, the board's own notes, how the passage is delivered, the timer rule and the
// full-screen note. `language` is "English" or "Hindi" and is named in the lines as given.
QStringList boardInstructions(const StenoBoard& board, const QString& language);

} // namespace lekhora::steno
