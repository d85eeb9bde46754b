#pragma once

// The instruction lines of an exam board's page, in English or in Hindi.

#include "typing/board.h"

#include <QString>
#include <QStringList>

namespace lekhora::typing {

// The lines shown under "<name> — <language> exam pattern & rules": the simulation notice, the
// target pattern, whether the figures are researched or estimated, the board's own notes, the
// timer rule and the full-screen note. `language` is "English" or "Hindi".
QStringList boardInstructions(const Board& board, const QString& language);

} // namespace lekhora::typing
