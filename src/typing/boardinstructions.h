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

// The English sentences every board page shares, typing and stenography alike.
// "This is an independent practice simulation for the <fullName> <testKind> test, …".
QString simulationNotice(const QString& fullName, const QString& testKind);
// Whether the figures are researched or a reasoned baseline.
QString patternSourceNote(bool patternSourced);
// The note on the toolbar's full-screen mode.
QString fullScreenNote();

} // namespace lekhora::typing
